/*
 * Compares the watched consoles, texts and dialog with what was logged last, late in every frame,
 * and logs only the differences. What was logged is remembered by index, so entries must keep
 * their places in the public lists while the scene runs.
 */
#include "src/tools/demo/DemoScreenReport.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "src/ui/MessageBox.h"

namespace parkgame {

void DemoScreenReport::LateUpdate() {
    ReportConsoles();
    ReportTexts();
    if (reportDialog) {
        ReportDialog();
    }
}

void DemoScreenReport::ReportConsoles() {
    // Added entries start at 0, so a console that joins later is logged from its first message.
    consoleLines_.resize(consoles.size(), 0);
    for (std::size_t index = 0; index < consoles.size(); ++index) {
        const ScrollableText* console = consoles[index].get();
        if (console == nullptr) {
            continue;
        }
        // A cleared console starts over.
        std::size_t& reported = consoleLines_[index];
        if (console->messages.size() < reported) {
            reported = 0;
        }
        for (; reported < console->messages.size(); ++reported) {
            engine::Debug::Log("Demo: console " + console->messages[reported]);
        }
    }
}

void DemoScreenReport::ReportTexts() {
    shownTexts_.resize(texts.size());
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const engine::Text* text = texts[index].get();
        // Remembered texts start empty, so a text that is blank at first stays unlogged until it
        // is filled.
        if (text == nullptr || text->text() == shownTexts_[index]) {
            continue;
        }
        shownTexts_[index] = text->text();
        engine::Debug::Log("Demo: " + text->gameObject()->name() + " reads \"" + text->text() + "\"");
    }
}

void DemoScreenReport::ReportDialog() {
    const MessageBox* box = MessageBox::_instance.get();
    const bool open = box != nullptr && box->gameObject()->activeInHierarchy();
    // A missing box, an inactive one and an empty message all give the empty string and so count
    // as closed.
    std::string message = open && box->messageText ? box->messageText->text() : std::string();
    if (message == dialog_) {
        return;
    }
    engine::Debug::Log(message.empty() ? std::string("Demo: the dialog closed") : "Demo: dialog \"" + message + "\"");
    dialog_ = std::move(message);
}

} // namespace parkgame
