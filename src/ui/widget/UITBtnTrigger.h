/*
 * Declares a component that listens for pointer down, up and click but reacts to just one of them,
 * chosen by type. That event plays the tweens named in ids, in the direction given by useShow.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/EventHandlers.h"

namespace parkgame::Orvane::Widget {

// The numbers are written out, so reordering the list does not change them.
enum class UITweenButtonEventType : std::int32_t { OnClick = 0, OnUp = 1, OnDown = 2 };

// Shows or hides the tweens of its names on a pointer event.
class UITBtnTrigger : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
    ENGINE_COMPONENT_NAMED(UITBtnTrigger, engine::Behaviour, "Orvane.Widget.UITBtnTrigger")
public:
    UITweenButtonEventType type = UITweenButtonEventType::OnClick;
    bool useShow = true;
    std::vector<std::string> ids{""};

    static void Describe(engine::TypeBuilder<UITBtnTrigger>& t);

    void Trigger();
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

} // namespace parkgame::Orvane::Widget

// Stands outside the namespace, hence the full names. A new event type needs a pair here as well
// as a handler that tests for it.
ENGINE_ENUM_NAMES(parkgame::Orvane::Widget::UITweenButtonEventType,
                  {parkgame::Orvane::Widget::UITweenButtonEventType::OnClick, "OnClick"},
                  {parkgame::Orvane::Widget::UITweenButtonEventType::OnUp, "OnUp"},
                  {parkgame::Orvane::Widget::UITweenButtonEventType::OnDown, "OnDown"})
