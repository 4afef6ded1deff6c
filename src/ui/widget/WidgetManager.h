#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasScaler.h"
#include "src/ui/widget/CompositieWidget.h"
#include "src/ui/widget/Widget.h"
#include "src/ui/widget/WidgetDatabase.h"
#include "src/ui/widget/WidgetPushData.h"
#include "src/ui/widget/wSingleton.h"

namespace parkgame::Orvane::Widget {

// The menu scene's panel stack (the top at index 0) and every panel instance it has made. Panels
// come from the templates the panel database names and are parented under the scene's canvas.
class WidgetManager : public engine::Behaviour, public wSingleton<WidgetManager> {
    ENGINE_COMPONENT_NAMED(WidgetManager, engine::Behaviour, "Orvane.Widget.WidgetManager")
public:
    static constexpr const char* kDatabasePath = "WidgetDatabase";

    bool debugLog = false;
    engine::Ref<engine::Transform> m_parent;
    std::vector<engine::Ref<engine::CanvasScaler>> additionParent;
    std::vector<engine::Ref<Widget>> m_stack;
    std::vector<engine::Ref<Widget>> m_pooledWidgets;
    std::shared_ptr<WidgetDatabase> m_database;

    static void Describe(engine::TypeBuilder<WidgetManager>& t);

    Widget* Push(WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive, bool firstChild,
                 bool isPlayShowTween);
    Widget* Push(WidgetName compositieId, WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive,
                 bool firstChild, bool isPlayShowTween);
    Widget* Push(const WidgetPushData& data);
    Widget* SetPushOver(WidgetName id, bool lastActive, bool lastInteractive, bool firstChild);
    Widget* PushWidgets(const std::vector<WidgetName>& ids);
    Widget* PushWidgets(bool lastActive, bool isPlayShowTween, const std::vector<WidgetName>& ids);
    Widget* PushWidgets(bool lastActive, bool lastInteractive, bool firstChild, bool isPlayShowTween,
                        const std::vector<WidgetName>& ids);
    void PushWidgets(const std::vector<WidgetPushData>& requests);
    void Pop(bool isPlayShowTween);
    void Pop(WidgetName id, bool isPlayShowTween);
    void SetPopOver(WidgetName id);
    void PopAllWidgets();
    void UnWindStack();
    void UpdateWidget(WidgetName name);
    Widget* GetWidget(WidgetName name) const;
    Widget* GetWidget(int index) const;
    // None on an empty stack.
    Widget* GetTopWidget() const;
    bool CheckTopWidget(WidgetName id) const;
    bool CheckWidget(WidgetName id) const;
    int nowStackSize() const { return static_cast<int>(m_stack.size()); }
    const WidgetData* GetWidgetData(WidgetName id);
    Widget* GetPooledWidget(WidgetName name) const;
    std::shared_ptr<engine::Template> ResourceLoad(WidgetName id);
    engine::Transform* TopAvailableParent();
    void ClearNullItems();
    WidgetDatabase* Database();

    void Awake() override;

private:
    // Hides a panel leaving the stack; one that is not pooled goes for good when its hide ends.
    void Close(Widget& panel, bool isPlayHideTween);
    void Discard(Widget& panel);
    void ShowUnderTop(bool isPlayShowTween);
    void RemoveFromStack(const Widget* panel);
    Widget* MakePanel(WidgetName id, const WidgetData& record);
};

} // namespace parkgame::Orvane::Widget
