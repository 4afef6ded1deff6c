#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "src/ui/widget/IWidget.h"
#include "src/ui/widget/UITween.h"

namespace parkgame::Orvane::Widget {

using WidgetEvent = engine::Event<>;

// A panel of the widget stack, made by the widget manager from its template. It shows and hides
// itself with its own tween and the tweens of its list.
class Widget : public engine::Behaviour, public IWidget {
    ENGINE_COMPONENT_NAMED(Widget, engine::Behaviour, "Orvane.Widget.Widget")
public:
    WidgetName m_id = WidgetName::None;
    bool m_isActive = false;
    bool m_isPool = false;
    bool m_isDialog = false;
    engine::Ref<UITween> m_tween;
    UITween::Tweens uiTweenList;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    WidgetEvent OnShow;
    WidgetEvent OnHide;

    static void Describe(engine::TypeBuilder<Widget>& t);

    WidgetName Id() const override { return m_id; }
    void setId(WidgetName id) override { m_id = id; }
    bool IsActive() const override { return m_isActive; }
    void setIsActive(bool active) override { m_isActive = active; }
    bool IsPoolOnLoad() const override { return m_isPool; }
    void setIsPoolOnLoad(bool pool) override { m_isPool = pool; }
    bool IsDialogWidget() const { return m_isDialog; }
    // The panel's own tween, taken from its object on first use.
    UITween* UITweens();
    // The object's canvas group; a panel without one is reported at every request.
    engine::CanvasGroup* CanvasGroup();

    void Show(bool IsPlayTween) override;
    void Hide(bool IsPlayTween) override;
    void SetShow() { Show(false); }
    void SetHide() { Hide(false); }
    void Init() override {}
    void UpdateWidget() override {}
    void DestroyWidget() override;
    // Whether its canvas group takes input; true without one.
    bool Interactable();
    void SetInteractable(bool interactable);

    void Awake() override;
};

} // namespace parkgame::Orvane::Widget
