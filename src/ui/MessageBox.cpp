/*
 * Shows one shared dialog for tips, yes/no questions and option lists. The static calls fetch the
 * dialog through Instance and hand their texts and callbacks to Show, which picks the one-button
 * or two-button layout and stores the callbacks. OnButtonClick later runs the callback of the
 * button that was clicked. CloseMessageBox gives up the shared reference and destroys the dialog,
 * so the next call finds or creates another.
 */
#include "src/ui/MessageBox.h"

#include "engine/log/Debug.h"
#include "engine/scene/Template.h"

namespace parkgame {

namespace {

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    // An unset reference is skipped here and in the two helpers below, so a dialog can do without
    // any of these parts.
    if (button) {
        button->gameObject()->SetActive(shown);
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

} // namespace

void MessageBox::Describe(engine::TypeBuilder<MessageBox>& t) {
    t.field("okButton", &MessageBox::okButton)
        .field("okButtonText", &MessageBox::okButtonText)
        .field("yesButton", &MessageBox::yesButton)
        .field("yesButtonText", &MessageBox::yesButtonText)
        .field("noButton", &MessageBox::noButton)
        .field("noButtonText", &MessageBox::noButtonText)
        .field("cancelButton", &MessageBox::cancelButton)
        .field("messageText", &MessageBox::messageText)
        .field("rateText", &MessageBox::rateText)
        .field("messageBoxRoot", &MessageBox::messageBoxRoot)
        .field("starRoot", &MessageBox::starRoot)
        .op("OnButtonClick", &MessageBox::OnButtonClick)
        .op("CloseMessageBox", &MessageBox::CloseMessageBox);
}

// A dialog already in the scene is preferred to a new one from the template. The result is null
// when the template can't supply one, so callers test it and then show nothing.
MessageBox* MessageBox::Instance() {
    if (!_instance) {
        _instance = engine::Objects::FindObjectOfType<MessageBox>();
    }
    if (!_instance) {
        _instance = Create();
    }
    return _instance.get();
}

MessageBox* MessageBox::Create() {
    engine::Ref<engine::GameObject> dialog = engine::Object::Instantiate(engine::Template::Load(kTemplate));
    if (!dialog) {
        engine::Debug::LogError(std::string("MessageBox -> the template ") + kTemplate + " gives no dialog");
        return nullptr;
    }
    MessageBox* box = dialog->GetComponentInChildren<MessageBox>(true);
    if (box == nullptr) {
        engine::Debug::LogError(std::string("MessageBox -> the template ") + kTemplate + " has no MessageBox");
        // Without this, each failed attempt would leave an unusable dialog object in the scene.
        // The null box is still returned.
        engine::Object::Destroy(dialog.get());
    }
    return box;
}

void MessageBox::ShowTip(const std::string& message, const std::string& ok, Action okCallBackAction) {
    if (MessageBox* box = Instance()) {
        // The empty second label selects the one-button layout, and the null close callback hides
        // the cancel button.
        box->Show(message, ok, std::move(okCallBackAction), "", nullptr, nullptr);
    }
}

void MessageBox::ShowYesNoDialog(const std::string& message, const std::string& yes, Action yesCallBackAction,
                                 const std::string& no, Action noCallBackAction) {
    if (MessageBox* box = Instance()) {
        // An empty no text turns this into a one-button dialog as well, and noCallBackAction is
        // then dropped.
        box->Show(message, yes, std::move(yesCallBackAction), no, std::move(noCallBackAction), nullptr);
    }
}

void MessageBox::ShowOptions(const std::string& message, const std::string& option1, Action option1CallBackAction,
                             const std::string& option2, Action option2CallBackAction, Action cancelCallBackAction) {
    if (MessageBox* box = Instance()) {
        // The cancel button appears only if cancelCallBackAction holds a function.
        box->Show(message, option1, std::move(option1CallBackAction), option2, std::move(option2CallBackAction),
                  std::move(cancelCallBackAction));
    }
}

void MessageBox::ShowRatepanel(const std::string& ratestring) {
    MessageBox* box = Instance();
    if (box == nullptr) {
        return;
    }
    // Only the rating label and the two roots change; the message's own labels and callbacks stay
    // as they were.
    SetLabel(box->rateText, "Show your love by giving " + ratestring + " 5 stars! Or tell us what do you think.");
    SetShown(box->messageBoxRoot, false);
    SetShown(box->starRoot, true);
}

void MessageBox::Show(const std::string& message, const std::string& yes, Action yesCallBackAction,
                      const std::string& no, Action noCallBackAction, Action closeCallBackAction) {
    SetLabel(messageText, message);
    // This test has to come before the move on the next line, after which the parameter can no
    // longer be relied on to hold the callback.
    SetShown(cancelButton, static_cast<bool>(closeCallBackAction));
    cancelAction = std::move(closeCallBackAction);
    // The label of the second button decides the layout, not its callback. With one button, the
    // yes text and callback go to the OK button.
    bool singleButton = no.empty();
    SetShown(okButton, singleButton);
    SetShown(yesButton, !singleButton);
    SetShown(noButton, !singleButton);
    if (singleButton) {
        SetLabel(okButtonText, yes);
        okAction = std::move(yesCallBackAction);
        // The callbacks of the unused layout are cleared, so those from an earlier message can't
        // run and whatever they captured is released.
        yesAction = nullptr;
        noAction = nullptr;
    } else {
        SetLabel(yesButtonText, yes);
        SetLabel(noButtonText, no);
        yesAction = std::move(yesCallBackAction);
        noAction = std::move(noCallBackAction);
        okAction = nullptr;
    }
    // Activation comes last, when labels, buttons and callbacks already belong to the new message.
    gameObject()->SetActive(true);
}

// A button that matches none of the four fields does nothing. The dialog isn't closed here; that
// takes a separate call to CloseMessageBox.
void MessageBox::OnButtonClick(engine::Button* button) {
    InvokeAction(button, okButton, okAction);
    InvokeAction(button, yesButton, yesAction);
    InvokeAction(button, noButton, noAction);
    InvokeAction(button, cancelButton, cancelAction);
}

bool MessageBox::InvokeAction(const engine::Button* clicked, const engine::Button* button, const Action& callback) {
    // The null test matters because an unset button field is null too and would otherwise match a
    // null click. An empty callback is skipped, and the result is true either way.
    if (clicked != nullptr && clicked == button && callback) {
        // A copy, so that a callback that shows the dialog again (replacing its callbacks) keeps running.
        Action run = callback;
        run();
    }
    return true;
}

void MessageBox::CloseMessageBox() {
    // Destruction waits for the end of the frame: a dialog shown again in this frame must be a new
    // one, not this one on its way out.
    if (_instance.get() == this) {
        // Closing a dialog that isn't the shared one leaves the shared reference alone.
        _instance.reset();
    }
    // Hides the dialog at once, for the part of the frame before it is destroyed.
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
}

} // namespace parkgame
