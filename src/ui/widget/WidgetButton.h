#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "src/ui/widget/ThreeStateButton.h"
#include "src/ui/widget/WidgetPushData.h"

namespace parkgame {

// Opens its panel a moment after a press, or closes it when it is already on top, and shows on a
// state button whether its panel is on top.
class WidgetButton : public engine::Behaviour {
    ENGINE_COMPONENT(WidgetButton, engine::Behaviour)
public:
    bool togglePushAndPopClick = true;
    float actionDelayTime = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<ThreeStateButton> widgetStateItem;
    Orvane::Widget::WidgetPushData widgetData{Orvane::Widget::WidgetName::DailyPanel, true, false, false, false, true};

    static void Describe(engine::TypeBuilder<WidgetButton>& t);

    // After the delay in real time; nothing when the button is gone by then.
    void OnButtonClickWithDelay();
    void OnButtonClick();
    void OnPushClick();
    void OnPopClick();
    // Whether the scene's manager has the panel on top.
    static bool CheckTopWidget(Orvane::Widget::WidgetName id);

    void Start() override;
    void Update() override;
};

} // namespace parkgame
