/*
 * Checks the static calls that open a dialog by filling in the texts, visible buttons and
 * callbacks of one shared MessageBox. A test opens a form, takes the dialog from Instance and
 * invokes a button's click event, and callbacks made by Record write into heard what was called
 * and in which order. A dialog stays open until it is closed, so a second call refills the same
 * one, while a call after closing makes a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "src/ui/MessageBox.h"
#include "tests/support/EngineFixture.h"

namespace {

using parkgame::MessageBox;

// The shipped "MessageBox" template; buttons are pressed through their scene-bound click events.
class MessageBoxTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set after the base SetUp so that this root is the one in force and the template is
        // loaded from the source tree.
        engine::Resources::SetRoot(std::string(PARK_SOURCE_DIR) + "/data/resources");
    }
    // The callback keeps a pointer to the test object, so it may run only while that object lives.
    MessageBox::Action Record(const std::string& what) {
        return [this, what] { heard.push_back(what); };
    }
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }
    // Invoke fires the event directly and does not ask whether the button is visible, which lets a
    // test click a hidden one.
    static void Click(const engine::Ref<engine::Button>& button) { button->onClick.Invoke(); }

    std::vector<std::string> heard;
};

TEST_F(MessageBoxTest, EachFormShowsItsButtonsAndEachButtonCallsBackWhatWasHandedToIt) {
    struct Case {
        const char* form;
        bool ok, yes, no, cancel;
        std::vector<std::string> clicks;
    };
    const std::vector<Case> cases = {
        {"tip", true, false, false, false, {"ok"}},
        {"yes/no", false, true, true, false, {"yes", "no"}},
        {"options", false, true, true, true, {"option1", "option2", "cancel"}},
    };
    for (const Case& c : cases) {
        // From the second pass on the previous form is still open, so a form is also checked for
        // hiding buttons that another one left visible; only the record has to be emptied.
        heard.clear();
        std::string form = c.form;
        if (form == "tip") {
            MessageBox::ShowTip("Time Out!", "OK", Record("ok"));
        } else if (form == "yes/no") {
            MessageBox::ShowYesNoDialog("Buy?", "Yes", Record("yes"), "No", Record("no"));
        } else {
            MessageBox::ShowOptions("Pick", "One", Record("option1"), "Two", Record("option2"), Record("cancel"));
        }
        MessageBox* box = MessageBox::Instance();
        ASSERT_NE(box, nullptr) << c.form;
        EXPECT_EQ(Shown(box->okButton), c.ok) << c.form;
        EXPECT_EQ(Shown(box->yesButton), c.yes) << c.form;
        EXPECT_EQ(Shown(box->noButton), c.no) << c.form;
        EXPECT_EQ(Shown(box->cancelButton), c.cancel) << c.form;
        // The order of this list is the order in which clicks are heard, so it has to agree with
        // the clicks in the cases.
        for (const auto& button : {box->okButton, box->yesButton, box->noButton, box->cancelButton}) {
            if (Shown(button)) {
                Click(button);
            }
        }
        EXPECT_EQ(heard, c.clicks) << c.form;
        EXPECT_TRUE(box->gameObject()->activeInHierarchy()) << c.form << ": a click alone leaves the dialog open";
    }
}

TEST_F(MessageBoxTest, TheOpenDialogIsReusedWithNewTextsAndCallbacks) {
    MessageBox::ShowYesNoDialog("Buy?", "Yes", Record("buy"), "No", Record("keep"));
    MessageBox* first = MessageBox::Instance();
    MessageBox::ShowTip("Not enough coins", "OK", Record("ok"));
    EXPECT_EQ(MessageBox::Instance(), first);
    EXPECT_EQ(first->messageText->text(), "Not enough coins");
    EXPECT_EQ(first->okButtonText->text(), "OK");
    // The yes button is hidden by now, but its event can still fire; had the "buy" callback been
    // kept, heard would begin with it.
    Click(first->yesButton);
    Click(first->okButton);
    EXPECT_EQ(heard, std::vector<std::string>{"ok"}) << "the single-button form clears the yes callback";
    EXPECT_EQ(engine::Objects::FindObjectsOfType<MessageBox>().size(), 1u);
}

TEST_F(MessageBoxTest, AButtonWithoutACallbackDoesNothing) {
    MessageBox::ShowTip("Saved", "OK", nullptr);
    MessageBox* box = MessageBox::Instance();
    Click(box->okButton);
    // A frame is run so that a close put off to the end of the frame would show.
    Frames(1);
    EXPECT_TRUE(box->gameObject()->activeInHierarchy());
}

TEST_F(MessageBoxTest, ACallbackThatClosesAndOpensAgainGetsANewDialog) {
    MessageBox::ShowYesNoDialog("Rate us?", "Yes", nullptr, "No", [this] {
        // Closing and reopening happen inside the click of the dialog being closed, so ShowTip
        // must not take that dialog for an open one.
        MessageBox::Instance()->CloseMessageBox();
        MessageBox::ShowTip("Thanks", "OK", Record("ok"));
    });
    // A Ref tests false once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<MessageBox> first = MessageBox::Instance();
    Click(first->noButton);
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_NE(MessageBox::Instance(), nullptr);
    EXPECT_EQ(MessageBox::Instance()->messageText->text(), "Thanks");
    EXPECT_TRUE(MessageBox::Instance()->gameObject()->activeInHierarchy());
}

TEST_F(MessageBoxTest, TheStarPanelReplacesTheMessage) {
    MessageBox::ShowYesNoDialog(
        "Are you enjoying Party Bus ?", "Yes", [] { MessageBox::ShowRatepanel("Party Bus"); }, "No", nullptr);
    MessageBox* box = MessageBox::Instance();
    // The yes callback runs ShowRatepanel while this dialog's click is in progress; the same box
    // then swaps its message root for the star root.
    Click(box->yesButton);
    EXPECT_EQ(box->rateText->text(), "Show your love by giving Party Bus 5 stars! Or tell us what do you think.");
    EXPECT_FALSE(box->messageBoxRoot->activeSelf());
    EXPECT_TRUE(box->starRoot->activeSelf());
}

TEST_F(MessageBoxTest, AMissingTemplateIsReportedAndShowsNothing) {
    // No template is written under this folder, so loading fails and Instance has to stay null.
    engine::Resources::SetRoot(folder_ / "resources");
    engine::LogCapture log;
    MessageBox::ShowTip("Time Out!", "OK", Record("ok"));
    EXPECT_EQ(MessageBox::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MessageBox -> the template MessageBox gives no dialog"));
}

} // namespace
