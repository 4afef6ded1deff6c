/*
 * Keeps the on/off state of one option in step with its check mark and its listeners. setIsOn and
 * Toggle store the new state first and then go through ToggleEvent, which notifies and redraws,
 * while SetToggleWithoutEvent goes straight to the redraw. The label text also becomes the
 * object's name.
 */
#include "src/ui/DropDownItemElement.h"

#include "engine/core/GameObject.h"

namespace parkgame {

void DropDownItemElement::Describe(engine::TypeBuilder<DropDownItemElement>& t) {
    t.field("checkImage", &DropDownItemElement::checkImage)
        .field("elementText", &DropDownItemElement::elementText)
        .field("toggleEvent", &DropDownItemElement::toggleEvent)
        .field("_isOn", &DropDownItemElement::_isOn)
        .op("Toggle", static_cast<void (DropDownItemElement::*)()>(&DropDownItemElement::Toggle))
        .op("ToggleEvent", &DropDownItemElement::ToggleEvent)
        .op("UpdateState", &DropDownItemElement::UpdateState);
}

engine::RectTransform* DropDownItemElement::elementRect() {
    // Looked up on first use and kept; a lookup that finds nothing is tried again on the next
    // call.
    if (!_elementRect) {
        _elementRect = engine::RectTransform::Of(transform());
    }
    return _elementRect.get();
}

engine::Vector2 DropDownItemElement::size() {
    engine::RectTransform* rect = elementRect();
    if (rect == nullptr) {
        return {0, 0};
    }
    engine::Rect area = rect->rect();
    return {area.width, area.height};
}

std::string DropDownItemElement::text() const {
    return elementText ? elementText->text() : std::string();
}

void DropDownItemElement::setText(const std::string& value) {
    if (elementText) {
        elementText->setText(value);
    }
    gameObject()->setName(value);
}

void DropDownItemElement::setIsOn(bool value) {
    // Setting the present value neither notifies nor redraws.
    if (_isOn == value) {
        return;
    }
    _isOn = value;
    ToggleEvent();
}

void DropDownItemElement::SetToggleWithoutEvent(bool value) {
    _isOn = value;
    UpdateState();
}

void DropDownItemElement::ToggleEvent() {
    // Listeners run before the redraw, so if one of them changes _isOn, the mark still ends up
    // showing the final state.
    toggleEvent.Invoke();
    UpdateState();
}

void DropDownItemElement::UpdateState() {
    if (checkImage) {
        checkImage->setEnabled(_isOn);
    }
}

void DropDownItemElement::Toggle() {
    _isOn = !_isOn;
    ToggleEvent();
}

} // namespace parkgame
