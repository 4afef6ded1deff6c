/*
 * Completes levels through the rate prompt's handler, answers the message box it opens, and checks
 * when the prompt comes, what an answer leaves behind and whether the rate page opens. The fixture
 * makes the hub before it asks for the handler. Progress is kept in the preferences, which outlast
 * an engine reset, so a restart is played by resetting the engine and fetching the handler again.
 * Two tests stand apart: one for the hover effect of the star panel, one for the text form of the
 * id list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Engine.h"
#include "engine/ui/Image.h"
#include "src/services/RatemeLevelHandler.h"
#include "src/services/SDKManager.h"
#include "src/services/StarButton.h"
#include "src/services/StarHandler.h"
#include "src/ui/MessageBox.h"
#include "tests/services/ServicesFixture.h"

namespace parkgame::testing {
namespace {

// How each answer of the prompt is given.
enum class Answer { No, Never, Maybe, Star };

class RatemeTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Start();
    }
    // ASSERT_NE leaves only this helper, not the test that called it. The frame at the end lets
    // the new objects start before a level is reported.
    void Start() {
        SDKManager::Instance();
        handler = RatemeLevelHandler::GetInstance();
        ASSERT_NE(handler, nullptr);
        Frames(1);
    }
    // The preferences are left alone, so the new run finds the ids and answers of the old one.
    // Start has to fetch the handler again, since the old pointer belongs to the run that was
    // reset. The prompts and callbacks collected so far stay too.
    void Restart() {
        engine::Engine::Reset();
        Start();
    }
    // Null stands for both a box that was never made and one that is inactive after an answer.
    static MessageBox* OpenBox() {
        MessageBox* box = MessageBox::_instance.get();
        return box != nullptr && box->gameObject()->activeSelf() ? box : nullptr;
    }
    // Completes the level and answers a prompt if one opens; true when one did.
    bool Complete(int level, Answer answer = Answer::No) {
        handler->CompleteLevel("level" + std::to_string(level), [this] { ++callbacks; });
        MessageBox* box = OpenBox();
        if (box == nullptr) {
            return false;
        }
        prompts.push_back(level);
        if (answer == Answer::No) {
            box->noAction();
        } else {
            box->yesAction();
            EXPECT_TRUE(box->starRoot->activeSelf()) << "yes turns the box into the star panel";
            Frames(1);
            auto* stars = box->starRoot->GetComponent<StarHandler>();
            if (answer == Answer::Never) {
                stars->NeverClicked();
            } else if (answer == Answer::Maybe) {
                stars->MaybeClicked();
            } else {
                stars->StarClicked();
            }
        }
        Frames(1);
        EXPECT_EQ(OpenBox(), nullptr) << "every answer closes the box";
        return true;
    }
    void CompleteLevels(int from, int to, Answer answer = Answer::No) {
        for (int level = from; level <= to; ++level) {
            Complete(level, answer);
        }
    }

    RatemeLevelHandler* handler = nullptr;
    std::vector<int> prompts;
    int callbacks = 0;
};

TEST_F(RatemeTest, PromptsEveryThreeNewLevelsTwiceARunAndAgainAfterARestart) {
    CompleteLevels(1, 9);
    // Levels 7, 8 and 9 make a third group of three, but two prompts have already opened in this
    // run, so 9 opens none.
    EXPECT_EQ(prompts, (std::vector<int>{3, 6}));
    EXPECT_EQ(callbacks, 9) << "each report's callback runs once";
    EXPECT_EQ(engine::Prefs::GetString("Rateme_nowLevel"),
              "level1,level2,level3,level4,level5,level6,level7,level8,level9");

    Restart();
    prompts.clear();
    // Level 2 is already stored, so the list stays at nine ids. The prompt still opens, because
    // the one due after level 9 was held back only by the limit of the earlier run.
    EXPECT_TRUE(Complete(2)) << "three ids came since the last prompt; the count starts again";
    EXPECT_EQ(RatemeLevelHandler::PlayedLevelCount(), 9);
}

TEST_F(RatemeTest, ARepeatedLevelAddsOneId) {
    Complete(3);
    Complete(3);
    EXPECT_EQ(RatemeLevelHandler::PlayedLevelCount(), 1);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(RatemeTest, NeverEndsThePromptForGood) {
    CompleteLevels(1, 3, Answer::Never);
    EXPECT_EQ(prompts, (std::vector<int>{3}));
    EXPECT_EQ(callbacks, 3);
    Restart();
    CompleteLevels(4, 9);
    EXPECT_EQ(prompts, (std::vector<int>{3}));
}

TEST_F(RatemeTest, MaybeLaterLeavesThePromptForThreeMoreLevels) {
    CompleteLevels(1, 6, Answer::Maybe);
    EXPECT_EQ(prompts, (std::vector<int>{3, 6}));
    EXPECT_EQ(callbacks, 6);
}

TEST_F(RatemeTest, AStarOpensTheRatePage) {
    CompleteLevels(1, 3, Answer::Star);
    EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
    EXPECT_TRUE(SDKManager::Instance()->IsRatemeDisabled());
}

TEST_F(RatemeTest, TheOneStagePromptClosesOnBothAnswers) {
    handler->hasTwoLevel = false;
    // With hasTwoLevel off, yes opens the rate page at once, with no star panel in between. The
    // first two reports pass a null callback, which the handler has to accept.
    handler->CompleteLevel("a", nullptr);
    handler->CompleteLevel("b", nullptr);
    handler->CompleteLevel("c", [this] { ++callbacks; });
    ASSERT_NE(OpenBox(), nullptr);
    OpenBox()->yesAction();
    Frames(1);
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
}

TEST_F(RatemeTest, ResetForgetsTheIdsInTheStoreAndInTheHandler) {
    CompleteLevels(1, 2);
    handler->ResetPreferenceKeys();
    EXPECT_TRUE(handler->nowLevelIds.empty());
    EXPECT_FALSE(engine::Prefs::HasKey("Rateme_nowLevel"));
    // Two ids are expected, not four: a handler that still held levels 1 and 2 would write them
    // back with the next completion.
    CompleteLevels(3, 4);
    EXPECT_EQ(RatemeLevelHandler::PlayedLevelCount(), 2);
}

TEST_F(RatemeTest, HoveringLightsTheStarsUpToTheOneUnderThePointer) {
    MessageBox::ShowYesNoDialog("?", "Yes", nullptr, "No", nullptr);
    MessageBox::ShowRatepanel("Park Game");
    Frames(1);
    auto* stars = MessageBox::_instance->starRoot->GetComponent<StarHandler>();
    ASSERT_NE(stars, nullptr);
    auto star = [&stars](int index) { return stars->StarRoot->transform()->GetChild(index)->gameObject(); };
    EXPECT_EQ(star(2)->GetComponent<StarButton>()->ID, 2);
    stars->HoverStar(2);
    for (int index = 0; index < 5; ++index) {
        // Hovering star 2 selects indices 0, 1 and 2 and leaves 3 and 4 unselected.
        EXPECT_EQ(star(index)->GetComponent<engine::Image>()->sprite() == stars->SelectedSprite, index <= 2) << index;
    }
    stars->HoverExitStar(2);
    EXPECT_EQ(star(0)->GetComponent<engine::Image>()->sprite(), stars->UnselectedSprite);
}

TEST(RatemeListsTest, TextsAndLists) {
    // The entry put in first shows that String2List replaces the contents rather than appending.
    // The empty piece before a leading comma is dropped.
    std::vector<std::string> list{"x"};
    RatemeLevelHandler::String2List(list, "");
    EXPECT_TRUE(list.empty());
    RatemeLevelHandler::String2List(list, ",level1,level2");
    EXPECT_EQ(list, (std::vector<std::string>{"level1", "level2"}));
    EXPECT_EQ(RatemeLevelHandler::List2String({}), "");
    EXPECT_EQ(RatemeLevelHandler::List2String(list), "level1,level2");
}

} // namespace
} // namespace parkgame::testing
