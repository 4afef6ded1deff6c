/*
 * Checks the static helpers of UnlockTypePanel without building a working panel. The unlock type
 * questions are asked twice for each table row, once with the key and once with a record that
 * carries it, and both forms must agree. The toggle helpers are run on lists, spans and single
 * pointers, including null and destroyed entries, because callers may pass lists with gaps. The
 * list helpers work on plain vectors and need no engine objects.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/game/UnlockTypePanel.h"
#include "tests/game/GameDataFixture.h"

namespace parkgame::testing {
namespace {

using Panel = UnlockTypePanel;

// A record that has an unlock type, without the game data behind it.
struct WithType : IGDEPropertyUnlockType {
    std::shared_ptr<GDEUnlockTypeData> type;
    const std::shared_ptr<GDEUnlockTypeData>& unlockType() const override { return type; }
    void setUnlockType(const std::shared_ptr<GDEUnlockTypeData>& value) override { type = value; }
};

// One row gives a key and the expected answers. The two "only" columns are true when that way is
// offered and the other is not, so a key that offers both has false in both.
struct TypeCase {
    const char* key;
    bool coin;
    bool watch;
    bool onlyCoin;
    bool onlyWatch;
};

class UnlockTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(UnlockTypeTest, KeyOffersTheWaysItNames) {
    const TypeCase& row = GetParam();
    EXPECT_EQ(Panel::CoinUnlockAvailable(row.key), row.coin);
    EXPECT_EQ(Panel::WatchUnlockAvailable(row.key), row.watch);
    EXPECT_EQ(Panel::OnlyCoinUnlockAvailable(row.key), row.onlyCoin);
    EXPECT_EQ(Panel::OnlyWatchUnlockAvailable(row.key), row.onlyWatch);

    WithType car;
    // A row with an empty key leaves the record's type null, which also runs the record forms on a
    // record without a type.
    if (*row.key != '\0') {
        car.type = std::make_shared<GDEUnlockTypeData>();
        car.type->Key = row.key;
    }
    EXPECT_EQ(Panel::CoinUnlockAvailable(&car), row.coin) << "the record form reads the record's key";
    EXPECT_EQ(Panel::WatchUnlockAvailable(&car), row.watch);
    EXPECT_EQ(Panel::OnlyCoinUnlockAvailable(&car), row.onlyCoin);
    EXPECT_EQ(Panel::OnlyWatchUnlockAvailable(&car), row.onlyWatch);
}

INSTANTIATE_TEST_SUITE_P(Keys, UnlockTypeTest,
                         ::testing::Values(TypeCase{"CoinAndWatchAd", true, true, false, false},
                                           TypeCase{"Coin", true, false, true, false},
                                           TypeCase{"WatchAd", false, true, false, true},
                                           TypeCase{"", true, true, false, false},
                                           TypeCase{"Gift", false, false, false, false}));

// Takes the engine set-up from GameDataFixture, since the helpers act on real game objects.
class ToggleHelpersTest : public GameDataFixture {};

TEST_F(ToggleHelpersTest, ObjectFormsSetOnlyWhatDiffersAndSkipWhatIsMissing) {
    auto on = engine::GameObject::Create("On");
    auto off = engine::GameObject::Create("Off");
    off->SetActive(false);
    auto gone = engine::GameObject::Create("Gone");
    Panel::ObjectList list{on, off, gone};
    // The list was filled first, so it now holds a reference to a destroyed object. Each list call
    // below has to step over it and still reach the others.
    engine::Object::DestroyImmediate(gone);

    // The cast selects the overload, as a bare nullptr would fit several pointer types.
    Panel::ToggleOjectActive(static_cast<const Panel::ObjectList*>(nullptr), false);
    EXPECT_TRUE(on->activeSelf()) << "a missing list does nothing";

    Panel::ToggleOjectActive(&list, false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    // The span form takes the state first and the objects second, the reverse of the list form.
    Panel::ToggleOjectActive(true, std::span<const engine::Ref<engine::GameObject>>(list));
    EXPECT_TRUE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    Panel::ToggleOjectActive(static_cast<engine::GameObject*>(nullptr), true);
    Panel::ToggleOjectActive(off.get(), false);
    EXPECT_FALSE(off->activeSelf());
}

TEST_F(ToggleHelpersTest, ComponentAndButtonFormsActOnTheirObjects) {
    auto first = engine::GameObject::Create("First");
    auto second = engine::GameObject::Create("Second");
    // The trailing null stands for a button that was not assigned, and the list calls must skip
    // it.
    std::vector<engine::Ref<engine::Button>> buttons{first->AddComponent<engine::Button>(),
                                                     second->AddComponent<engine::Button>(), nullptr};

    // Toggling a button's activity acts on the object that owns it, so the checks read the
    // objects. ToggleButtonInteractable further down changes the button itself and leaves its
    // object's activity alone.
    Panel::ToggleOjectActive(&buttons, false);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    Panel::ToggleOjectActive(true, std::span<const engine::Ref<engine::Button>>(buttons));
    EXPECT_TRUE(second->activeSelf());
    Panel::ToggleOjectActive(buttons[0].get(), false);
    EXPECT_FALSE(first->activeSelf());

    Panel::ToggleButtonInteractable(&buttons, false);
    EXPECT_FALSE(buttons[0]->interactable());
    EXPECT_FALSE(buttons[1]->interactable());
    Panel::ToggleButtonInteractable(static_cast<const Panel::ButtonList*>(nullptr), true);
    Panel::ToggleButtonInteractable(buttons[1].get(), true);
    EXPECT_TRUE(buttons[1]->interactable());
}

TEST(UnlockTypePanelListsTest, AddListAndRemoveRanger) {
    std::vector<int> show{1};
    std::vector<int> hide;
    const std::vector<int> items{2, 3, 2};
    // The flag picks the target: true appends to the first list, false to the second. Existing
    // entries stay in front and duplicates are kept, so {1} becomes {1, 2, 3, 2}.
    Panel::AddList<int>(show, hide, items, true);
    Panel::AddList<int>(show, hide, items, false);
    EXPECT_EQ(show, (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(hide, (std::vector<int>{2, 3, 2}));

    const std::vector<int> removed{2, 9};
    // From {1, 2, 3, 2}, the item 2 takes out the first match and leaves {1, 3, 2}. The 9 is not
    // found and changes nothing.
    Panel::RemoveRanger<int>(show, removed);
    EXPECT_EQ(show, (std::vector<int>{1, 3, 2})) << "each item removes one entry; a missing one nothing";
}

} // namespace
} // namespace parkgame::testing
