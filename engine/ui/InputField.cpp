/*
 * Keeps an edited string within its character limit, shows it and reports changes. Both setters go
 * through Set, which cuts the text, stores it, refreshes the display and only then notifies. Focus
 * begins with a left click, a selection or a direct call, and ends with a deselection, a disable
 * or a direct call; ending it reports the final text once.
 */
#include "engine/ui/InputField.h"

namespace engine {

namespace {

// Keeps whole UTF-8 characters.
std::string Limit(std::string text, int characters) {
    if (characters <= 0) {
        return text;
    }
    int counted = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have 10 as their top bits, so only the other bytes start a
        // character.
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // The cut falls where the first surplus character starts: "aéb" is four bytes, and a limit
        // of 2 stops at index 3, keeping both bytes of "é".
        if (starts && ++counted > characters) {
            text.resize(i);
            break;
        }
    }
    return text;
}

} // namespace

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.field("text", &InputField::text_)
        .field("characterLimit", &InputField::characterLimit)
        .field("readOnly", &InputField::readOnly)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit);
    t.op("setText", &InputField::setText)
        .op("ActivateInputField", &InputField::ActivateInputField)
        .op("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::Set(std::string text, bool notify) {
    text = Limit(std::move(text), characterLimit);
    // Compared after the cut, so input that only adds characters past the limit counts as no
    // change.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    ShowText();
    if (notify) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::ShowText() {
    if (textComponent) {
        textComponent->setText(text_);
    }
    if (placeholder) {
        placeholder->setEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || readOnly) {
        return;
    }
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the listeners run, so one that calls DeactivateInputField again returns at
    // once instead of ending the edit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        ActivateInputField();
    }
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
    // The described "text" field writes the member directly, bypassing Set, so the limit and the
    // display are brought up to date here, without onValueChanged.
    text_ = Limit(std::move(text_), characterLimit);
    ShowText();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace engine
