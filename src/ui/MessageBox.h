#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace parkgame {

// The game's generic dialog: a message with one button, with two, or with two options and a
// cancel button, each button calling back what the caller handed in; it can also turn into the
// star-rating panel. A click only runs the callback: the dialog stays open until a callback closes
// it with Instance()->CloseMessageBox(). Every show reuses the open dialog and replaces its texts
// and callbacks.
class MessageBox : public engine::Behaviour {
    ENGINE_COMPONENT(MessageBox, engine::Behaviour)
public:
    using Action = std::function<void()>;

    // The resource template a new dialog is made from.
    static constexpr const char* kTemplate = "MessageBox";

    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> okButtonText;
    Action okAction;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Text> yesButtonText;
    Action yesAction;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::Text> noButtonText;
    Action noAction;
    engine::Ref<engine::Button> cancelButton;
    Action cancelAction;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> rateText;
    engine::Ref<engine::GameObject> messageBoxRoot;
    engine::Ref<engine::GameObject> starRoot;

    static inline engine::Ref<MessageBox> _instance;

    static void Describe(engine::TypeBuilder<MessageBox>& t);

    // The open dialog, else the first one on an active object, else a new one from the template;
    // null, reported, when the template gives no dialog.
    static MessageBox* Instance();
    static void ShowTip(const std::string& message, const std::string& ok, Action okCallBackAction);
    static void ShowYesNoDialog(const std::string& message, const std::string& yes, Action yesCallBackAction,
                                const std::string& no, Action noCallBackAction);
    static void ShowOptions(const std::string& message, const std::string& option1, Action option1CallBackAction,
                            const std::string& option2, Action option2CallBackAction, Action cancelCallBackAction);
    static void ShowRatepanel(const std::string& ratestring);

    // One button labelled `yes` when `no` is empty, else the yes and no buttons; the cancel button
    // only with a close callback.
    void Show(const std::string& message, const std::string& yes, Action yesCallBackAction, const std::string& no,
              Action noCallBackAction, Action closeCallBackAction);
    // Bound to the dialog's buttons, each passing itself.
    void OnButtonClick(engine::Button* button);
    // Runs the callback when the clicked button is that button and the callback exists.
    static bool InvokeAction(const engine::Button* clicked, const engine::Button* button, const Action& callback);
    void CloseMessageBox();

private:
    static MessageBox* Create();
};

} // namespace parkgame
