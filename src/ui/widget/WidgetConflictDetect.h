/*
 * Declares a component that polls the panel stack in Update and pushes a two-way state onto lists
 * of objects, with one scale and one position per state shared by all items of a list.
 */
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/widget/WidgetName.h"

namespace parkgame {

// Switches objects on or off, and sets scales and positions, by whether any listed panel is on top
// (or, without `requireTopWidget`, open anywhere in the stack).
class WidgetConflictDetect : public engine::Behaviour {
    ENGINE_COMPONENT(WidgetConflictDetect, engine::Behaviour)
public:
    bool stateFlag = false;
    // The state last applied through CheckState or the SetState without arguments; the overload
    // taking a flag leaves it untouched.
    bool preStateFlag = true;
    std::vector<engine::Ref<engine::GameObject>> setActiveItems;
    std::vector<engine::Ref<engine::GameObject>> setInverseActiveItems;
    std::vector<engine::Ref<engine::RectTransform>> scaleItems;
    // The defaults are equal for both states, so listed items are set to scale one and do not
    // change between states until the values are authored.
    engine::Vector3 availableStateScale{1, 1, 1};
    engine::Vector3 unAvailableStateScale{1, 1, 1};
    std::vector<engine::Ref<engine::RectTransform>> positionItems;
    engine::Vector3 availableStatePosition{0, 0, 0};
    engine::Vector3 unAvailableStatePosition{0, 0, 0};
    bool requireTopWidget = true;
    std::vector<Orvane::Widget::WidgetName> conflictWidgets;

    static void Describe(engine::TypeBuilder<WidgetConflictDetect>& t);

    bool CheckAvailable() const;
    void CheckState();
    void SetState(bool flag);
    void SetState();
    void SetScale(engine::Vector3 scale);
    void SetPosition(engine::Vector3 position);
    static bool CheckWidgetContainInList(const std::vector<Orvane::Widget::WidgetName>& ids, bool requireTopWidget);
    static bool CheckIsTargetWidgetState(Orvane::Widget::WidgetName id, bool requireTopWidget);

    void Start() override;
    void Update() override { CheckState(); }
};

} // namespace parkgame
