/*
 * Opens sample message boxes whose buttons carry callbacks made by Answer; each callback opens a
 * second box, a tip naming the choice, through ShowAnswer.
 */
#include "src/tools/sdktest/MessageBoxDemo.h"

#include "src/ui/MessageBox.h"

namespace parkgame {

namespace {

// The dialog only runs callbacks; the tip's button has to close it.
void ShowAnswer(const std::string& message) {
    MessageBox::ShowTip(message, "Get it", [] {
        // The box is looked up when the button is clicked, not when the tip is opened, so a box
        // that has gone by then is skipped.
        if (MessageBox* box = MessageBox::_instance.get()) {
            box->CloseMessageBox();
        }
    });
}

// The callback owns its copy of the text, because it runs after the method that opened the dialog
// has returned.
MessageBox::Action Answer(std::string message) {
    return [message = std::move(message)] { ShowAnswer(message); };
}

} // namespace

void MessageBoxDemo::Describe(engine::TypeBuilder<MessageBoxDemo>& t) {
    t.op("ShowMessage", &MessageBoxDemo::ShowMessage)
        .op("ShowOkTip", &MessageBoxDemo::ShowOkTip)
        .op("ShowYesNo", &MessageBoxDemo::ShowYesNo)
        .op("ShowOption", &MessageBoxDemo::ShowOption);
}

void MessageBoxDemo::ShowOkTip() {
    MessageBox::ShowTip("this is a tip!", "Get it", Answer("You click Ok"));
}

void MessageBoxDemo::ShowYesNo() {
    MessageBox::ShowYesNoDialog("Do you want to have a test!", "Yes", Answer("You click Yes"), "No",
                                Answer("You click No"));
}

void MessageBoxDemo::ShowOption() {
    // The third answer belongs to neither button; it is the one for giving up the choice.
    MessageBox::ShowOptions("Which one would you choose?", "Die", Answer("You choose Die"), "Live",
                            Answer("You choose Live"), Answer("You just give up!"));
}

void MessageBoxDemo::ShowMessage(const std::string& message) {
    ShowAnswer(message);
}

} // namespace parkgame
