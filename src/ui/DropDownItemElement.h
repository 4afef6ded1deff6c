#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace parkgame {

// One option of a drop-down list (and the box that shows its selection): a text, a check mark and a
// toggle event.
class DropDownItemElement : public engine::Behaviour {
    ENGINE_COMPONENT(DropDownItemElement, engine::Behaviour)
public:
    engine::Ref<engine::Image> checkImage;
    engine::Ref<engine::Text> elementText;
    engine::Ref<engine::RectTransform> _elementRect;
    engine::Event<> toggleEvent;
    bool _isOn = true;

    static void Describe(engine::TypeBuilder<DropDownItemElement>& t);

    engine::RectTransform* elementRect();
    // The width and height of its rectangle.
    engine::Vector2 size();
    std::string text() const;
    // Also renames the element's object to the text.
    void setText(const std::string& value);
    bool isOn() const { return _isOn; }
    void setIsOn(bool value);
    void SetToggleWithoutEvent(bool value);
    void ToggleEvent();
    void UpdateState();
    void Toggle();
    void Toggle(bool value) { setIsOn(value); }
    bool Equals(const std::string& value) const { return text() == value; }
    bool Equals(const DropDownItemElement& other) const { return text() == other.text(); }
};

} // namespace parkgame
