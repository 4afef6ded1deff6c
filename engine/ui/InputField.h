#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// An editable text. Headless there is no keyboard: while the field is focused (after a click or a
// selection) its text comes through setText, as an on-screen keyboard would deliver it. It shows in
// `textComponent`, and the placeholder shows while it is empty. `onValueChanged` follows every
// change; `onEndEdit` comes when the field loses focus.
class InputField : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(InputField, Selectable)
public:
    static void Describe(TypeBuilder<InputField>& t);

    const std::string& text() const { return text_; }
    void setText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    // Characters at most; 0 is no limit.
    int characterLimit = 0;
    bool readOnly = false;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void ShowText();

    std::string text_;
    bool focused_ = false;
};

} // namespace engine
