/*
 * Builds a small level select screen in code over level records written as JSON, then checks what
 * the list maker, the pager and the icons make of them. Levels() produces the records and Build()
 * stores them before it creates the screen, then runs two frames so that icons, backgrounds and
 * page numbers exist when a test reads them. The pointers maker_, pager_ and pages_ belong to the
 * latest Build(), so a test that wants a second screen tears the fixture down and sets it up again
 * first. The last test adds a coin label and follows the user's money.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Engine.h"
#include "engine/ui/Text.h"
#include "src/game/Coins.h"
#include "src/game/LevelIcon.h"
#include "src/game/LevelListMaker.h"
#include "src/game/LevelSelect.h"
#include "src/game/Main.h"
#include "src/shell/Loading.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/GameDataFixture.h"

namespace {

using parkgame::LevelIcon;
using parkgame::LevelListMaker;

// Level records level1..levelN, the first `unlocked` of them open, level 2 with two stars.
std::string Levels(int count, int unlocked, int nowlevel) {
    // The outer object stays open after the user record and each level brings its own leading
    // comma, so a count of 0 still closes into valid JSON.
    std::string text = R"({"UserData": {"_gdeSchema": "UserData", "money": 500, "nowlevel": )" +
                       std::to_string(nowlevel) + R"(, "nowcar": "car1"})";
    for (int level = 1; level <= count; ++level) {
        // Levels(5, 2, 1) gives level1 and level2 a true isunlcok and level3 to level5 a false
        // one. The field names are data keys, so their spelling has to stay as it is.
        text += ", \"level" + std::to_string(level) + R"(": {"_gdeSchema": "LevelData", "isunlcok": )" +
                (level <= unlocked ? "true" : "false") + R"(, "nowStars": )" + (level == 2 ? "2" : "0") +
                R"(, "hp": 100, "money": 20, "Time": 120.0, "g3st": 54.0, "g2st": 30.0, "g1st": 0.0, "best": 0.0})";
    }
    return text + "}";
}

class LevelSelectTest : public parkgame::testing::GameDataFixture {
protected:
    // The screen: pages with an icon template and a page template, the pager and the list maker.
    void Build(int count, int unlocked, int nowlevel, bool useYDir = false) {
        WriteData(Levels(count, unlocked, nowlevel));
        auto root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        engine::RectTransform* pages = Rect("Pages", root->transform());
        engine::RectTransform* background = Rect("Page", pages);
        engine::RectTransform* icon = Rect("Level", pages);
        auto* level = icon->gameObject()->AddComponent<LevelIcon>();
        level->levelText = Rect("Number", icon)->gameObject()->AddComponent<engine::Text>();
        level->lockimage = Rect("Lock", icon)->gameObject()->AddComponent<engine::Image>();
        level->star = Rect("Stars", icon)->gameObject()->AddComponent<engine::Image>();
        for (int star = 0; star < 3; ++star) {
            level->stars.push_back(Rect("Star", level->star->transform())->gameObject()->AddComponent<engine::Image>());
        }
        auto screen = engine::GameObject::Create("LevelSelect");
        // The object is inactive while its components get their fields. On an active object a
        // component could start before copyLevel, pagebg, rectTransfrom or maker is set; switching
        // it on at the end lets them start fully wired.
        screen->SetActive(false);
        maker_ = screen->AddComponent<LevelListMaker>();
        maker_->copyLevel = icon->gameObject();
        maker_->pagebg = background->gameObject();
        // Columns step 200 to the right and rows 200 downwards, hence the negative y. The
        // placement test computes its expected positions from these two values.
        maker_->tileXDistance = 200;
        maker_->tileYDistance = -200;
        maker_->useYDir = useYDir;
        pager_ = screen->AddComponent<parkgame::SelectType1>();
        pager_->rectTransfrom = pages;
        auto* select = screen->AddComponent<parkgame::LevelSelect>();
        select->maker = maker_;
        select->pageSelect = pager_;
        screen->SetActive(true);
        pages_ = pages;
        Frames(2);
    }
    engine::RectTransform* Rect(const std::string& name, engine::Transform* parent) {
        auto object = engine::GameObject::Create(name);
        engine::RectTransform* rect = engine::RectTransform::Require(*object);
        rect->SetParent(parent, false);
        return rect;
    }
    // The index counts from 0, so Icon(1) is level 2. A list that is too short makes at() throw
    // instead of reading past the end.
    LevelIcon* Icon(int index) const { return maker_->list.at(index)->GetComponent<LevelIcon>(); }
    // Counts direct children by name prefix. "Level" matches a leftover template as well as the
    // "Level_" icons, so equal counts for both prefixes prove that the template is gone.
    int Children(const std::string& prefix) const {
        int count = 0;
        for (int index = 0; index < pages_->childCount(); ++index) {
            count += pages_->GetChild(index)->gameObject()->name().starts_with(prefix) ? 1 : 0;
        }
        return count;
    }

    LevelListMaker* maker_ = nullptr;
    parkgame::SelectType1* pager_ = nullptr;
    engine::RectTransform* pages_ = nullptr;
};

TEST_F(LevelSelectTest, PagesIconsAndBackgroundsFollowTheRecords) {
    struct Case {
        int levels, nowlevel, pages, page, icons, backgrounds;
    };
    // The expected values follow from ten icons to a page. 40 levels fill 4 pages; level 25 is on
    // page (25 - 1) / 10 = 2 counted from 0, level 11 on page 1 and level 10 still on page 0.
    // Level 99 lies beyond the last record, so the page stops at 3. A single page gets no
    // background, while 11 levels need two pages and two backgrounds.
    for (const Case c : {Case{40, 25, 4, 2, 40, 4}, Case{40, 11, 4, 1, 40, 4}, Case{40, 10, 4, 0, 40, 4},
                         Case{40, 99, 4, 3, 40, 4}, Case{1, 1, 1, 0, 1, 0}, Case{11, 1, 2, 0, 11, 2}}) {
        // gtest has already called SetUp() for this test, so each round first ends the one before
        // it. gtest's own TearDown() ends the last round, which keeps the calls paired.
        TearDown();
        SetUp();
        Build(c.levels, 3, c.nowlevel);
        EXPECT_EQ(pager_->maxPage, c.pages) << c.levels << " levels at " << c.nowlevel;
        EXPECT_EQ(pager_->nowPage, c.page) << c.levels << " levels at " << c.nowlevel;
        EXPECT_EQ(static_cast<int>(maker_->list.size()), c.icons);
        EXPECT_EQ(Children("Level_"), c.icons);
        EXPECT_EQ(Children("Page_"), c.backgrounds) << c.levels << " levels";
        EXPECT_EQ(Children("Level"), c.icons) << "the templates are gone";
        EXPECT_EQ(Icon(c.icons - 1)->level, c.icons);
    }
}

TEST_F(LevelSelectTest, IconsArePlacedByPageRowAndColumn) {
    Build(40, 3, 1);
    // Rows hold five icons: index 6 = 1 * 5 + 1, so row 1 and column 1, one step along each axis.
    ui_test::ExpectNear(engine::RectTransform::Of(maker_->list[6]->transform())->anchoredPosition(), {200, -200},
                        "second row, second column");
    // Index 27 is entry 7 of the third page: two page widths of 1280, then column 2 (400) and row
    // 1 (-200).
    ui_test::ExpectNear(engine::RectTransform::Of(maker_->list[27]->transform())->anchoredPosition(),
                        {1280 * 2 + 400, -200}, "third page");
    EXPECT_EQ(pages_->GetChild(0)->gameObject()->name(), "Page_3") << "backgrounds are drawn behind";
    TearDown();
    SetUp();
    Build(40, 3, 1, true);
    // With useYDir the page offset goes into y with a positive sign: x keeps the column's 400 and
    // y is 2560 - 200 = 2360.
    ui_test::ExpectNear(engine::RectTransform::Of(maker_->list[27]->transform())->anchoredPosition(),
                        {400, 1280 * 2 - 200}, "pages along y");
}

TEST_F(LevelSelectTest, NoLevelRecordMakesNoIcon) {
    // The capture has to exist before Build(), because the error is logged while the screen
    // starts.
    engine::LogCapture log;
    Build(0, 0, 1);
    EXPECT_TRUE(maker_->list.empty());
    EXPECT_EQ(pager_->maxPage, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no level"));
}

TEST_F(LevelSelectTest, IconsShowLocksAndStars) {
    Build(5, 2, 1);
    LevelIcon* second = Icon(1);
    EXPECT_FALSE(second->islock);
    EXPECT_EQ(second->starCount, 2);
    EXPECT_EQ(second->levelText->text(), "2");
    EXPECT_FALSE(second->lockimage->gameObject()->activeSelf());
    EXPECT_TRUE(second->stars[1]->gameObject()->activeSelf());
    EXPECT_FALSE(second->stars[2]->gameObject()->activeSelf()) << "an unearned star is hidden";
    LevelIcon* third = Icon(2);
    EXPECT_TRUE(third->islock);
    EXPECT_TRUE(third->lockimage->gameObject()->activeSelf());
    EXPECT_FALSE(third->levelText->gameObject()->activeSelf());
    // A locked icon hides its stars by scaling their parent to 0, so this reads the scale and not
    // the active flag.
    EXPECT_EQ(third->star->transform()->localScale().x, 0);

    // With hideDarkStar off, an unearned star gets the darkStar sprite instead of being hidden.
    // The sprites arrive after the icon was first drawn, so SetUnLock() runs again to apply them.
    second->hideDarkStar = false;
    second->lightStar = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect(0, 0, 4, 4));
    second->darkStar = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect(0, 0, 4, 4));
    second->SetUnLock();
    EXPECT_EQ(second->stars[1]->sprite(), second->lightStar);
    EXPECT_EQ(second->stars[2]->sprite(), second->darkStar);
}

TEST_F(LevelSelectTest, ALockedIconOnlyClicksAnUnlockedOnePlaysItsLevel) {
    Build(5, 2, 1);
    // loadName is static and may hold a name from an earlier load; once emptied, it shows whether
    // the click on the locked icon asked for a scene.
    parkgame::Loading::loadName.clear();
    Icon(2)->OnClick();
    EXPECT_EQ(parkgame::Main::Sington()->GetUserData()->nowlevel(), 1);
    EXPECT_EQ(parkgame::Loading::loadName, "");
    Icon(1)->OnClick();
    EXPECT_EQ(parkgame::Main::Sington()->GetUserData()->nowlevel(), 2);
    EXPECT_EQ(engine::Prefs::GetInt("UserData_nowlevel", 0), 2) << "saved at once";
    EXPECT_EQ(parkgame::Loading::loadName, "ingame");
    Icon(1)->OnClick();
    EXPECT_EQ(engine::Prefs::GetInt("PlayLevell2", 0), 2) << "counted per level";
}

TEST_F(LevelSelectTest, TheCoinLabelFollowsTheCoinsWithinHalfASecond) {
    Build(1, 1, 1);
    auto* coins = engine::GameObject::Create("Coins")->AddComponent<parkgame::Coins>();
    coins->text = coins->gameObject()->AddComponent<engine::Text>();
    // The first text comes from the 500 coins that Levels() writes into the user record.
    Frames(3);
    EXPECT_EQ(coins->text->text(), "500");
    parkgame::Main::Sington()->GetUserData()->setMoney(740);
    engine::Engine::RunSeconds(0.5);
    EXPECT_EQ(coins->text->text(), "740");
}

} // namespace
