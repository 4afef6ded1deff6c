/*
 * Checks the UI helper functions: digit grouping, list clean-up and sorting, component search by
 * type name, layer masks and replacing one coordinate. The fixture's Make builds small
 * hierarchies, while Names and Owners flatten a result into one string, so a single comparison
 * covers content, order and count. The number and vector tests need no engine objects and
 * therefore do without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "src/ui/BriskenMethodLibrary/BriskenMethod.h"
#include "src/ui/BriskenMethodLibrary/ExtensionMethod.h"
#include "tests/support/EngineFixture.h"

namespace {

using parkgame::BriskenMethodLibrary::BriskenMethod;
using parkgame::BriskenMethodLibrary::ExtensionMethod;
using Objects = std::vector<engine::Ref<engine::GameObject>>;

class BriskenMethodTest : public testing_support::EngineFixture {
protected:
    static engine::Ref<engine::GameObject> Make(const std::string& name, engine::GameObject* parent = nullptr) {
        auto object = engine::GameObject::Create(name);
        if (parent != nullptr) {
            object->transform()->SetParent(parent->transform());
        }
        return object;
    }
    // A space follows each name, so the expected strings end in one. An empty or destroyed entry
    // shows as "-" instead of being dereferenced.
    static std::string Names(const Objects& objects) {
        std::string names;
        for (const auto& object : objects) {
            names += (object ? object->name() : std::string("-")) + " ";
        }
        return names;
    }
    // Entries are dereferenced unchecked, so the list must hold no null.
    static std::string Owners(const std::vector<engine::Component*>& components) {
        std::string names;
        for (const engine::Component* component : components) {
            names += component->gameObject()->name() + " ";
        }
        return names;
    }
};

TEST(ToSeparatedNumberTest, GroupsTheDigitsLeftOfThePoint) {
    struct Case {
        const char* text;
        int count;
        const char* separator;
        const char* expected;
    };
    // Groups are counted leftwards from the point: 1234567.89 gives 567, then 234, then 1. The
    // sign is not a digit, so -123 gets no separator after the minus. Decimals stay as they are,
    // and a count of zero or less returns the text unchanged.
    const Case cases[] = {
        {"1234567.89", 3, ",", "1,234,567.89"},
        {"123", 3, ",", "123"},
        {"1234", 3, ",", "1,234"},
        {"1234.5678", 3, ",", "1,234.5678"},
        {"-123", 3, ",", "-123"},
        {"-1234567", 3, ",", "-1,234,567"},
        {"-1234.5", 3, ",", "-1,234.5"},
        {"123456", 2, " ", "12 34 56"},
        {"1234", 0, ",", "1234"},
        {"1234", -3, ",", "1234"},
        {"", 3, ",", ""},
        {".5", 3, ",", ".5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BriskenMethod::ToSeparatedNumber(c.text, c.count, c.separator), c.expected)
            << c.text << " by " << c.count;
    }
}

TEST_F(BriskenMethodTest, ClearNullItemDropsDestroyedEntriesInOnePass) {
    // B and C are neighbours and are followed by a null, so a loop that erases an entry and then
    // steps on would miss one of them.
    Objects objects{Make("A"), Make("B"), Make("C"), nullptr, Make("D")};
    // Destroys at once, so the handle reads as empty without a frame being run.
    engine::Object::DestroyImmediate(objects[1].get());
    engine::Object::DestroyImmediate(objects[2].get());
    BriskenMethod::ClearNullItem(objects);
    EXPECT_EQ(Names(objects), "A D ");
    Objects gone{Make("E")};
    engine::Object::DestroyImmediate(gone[0].get());
    BriskenMethod::ClearNullItem(gone);
    EXPECT_TRUE(gone.empty());
    Objects none;
    BriskenMethod::ClearNullItem(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(BriskenMethodTest, SortByNameBothWays) {
    Objects objects{Make("b"), Make("B"), Make("a"), Make("c")};
    BriskenMethod::SortByName(objects, false);
    // The comparison is by character code, so the capital B comes before a. With true the order is
    // exactly the reverse.
    EXPECT_EQ(Names(objects), "B a b c ");
    BriskenMethod::SortByName(objects, true);
    EXPECT_EQ(Names(objects), "c b a B ");

    // Names longer than the short-string buffer.
    const std::string stem = "a name longer than any short string buffer ";
    // The names share a long stem, so only the last word decides the order.
    Objects longer{Make(stem + "zulu"), Make(stem + "alpha"), Make(stem + "mike")};
    BriskenMethod::SortByName(longer, false);
    EXPECT_EQ(Names(longer), stem + "alpha " + stem + "mike " + stem + "zulu ");
}

TEST_F(BriskenMethodTest, ComponentSearchesByTypeNameFollowTheHierarchy) {
    auto root = Make("Root");
    auto first = Make("First", root);
    auto deep = Make("Deep", first);
    auto second = Make("Second", root);
    auto closed = Make("Closed", root);
    // First gets no image, so a search starting there has to go down to Deep.
    for (auto* object : {root.get(), deep.get(), second.get(), closed.get()}) {
        object->AddComponent<engine::Image>();
    }
    closed->SetActive(false);

    // Parents come before children and a branch is finished before the next, which puts Deep ahead
    // of Second.
    EXPECT_EQ(Owners(BriskenMethod::GetComponentsInChildren(root, "Image", false)), "Root Deep Second ");
    // Graphic is a base type of Image, so a search for a base name finds derived components too.
    EXPECT_EQ(Owners(BriskenMethod::GetComponentsInChildren(root, "Graphic", true)), "Root Deep Second Closed ");
    EXPECT_EQ(BriskenMethod::GetComponentInChildren(first, "Image", false)->gameObject(), deep.get());
    EXPECT_EQ(BriskenMethod::GetComponentInChildren(closed, "Image", false), nullptr);
    EXPECT_EQ(BriskenMethod::GetComponentInChildren(closed, "Image", true)->gameObject(), closed.get());

    // First is still active itself; only its parent is off. The search must therefore go by the
    // state in the hierarchy, not by the object's own flag.
    root->SetActive(false);
    EXPECT_TRUE(BriskenMethod::GetComponentsInChildren(first, "Image", false).empty())
        << "an inactive root gives nothing, even with the type below it";
}

TEST_F(BriskenMethodTest, AnEmptyTypeNameIsReported) {
    auto root = Make("Root");
    engine::LogCapture log;
    EXPECT_TRUE(BriskenMethod::GetComponentsInChildren(root, "", true).empty());
    EXPECT_EQ(BriskenMethod::GetComponentInChildren(root, "", true), nullptr);
    // One report from each of the two functions, besides the empty result.
    EXPECT_EQ(log.Count("is NUll"), 2u);
}

TEST_F(BriskenMethodTest, LayerMaskTest) {
    auto object = Make("Car");
    object->setLayer(9);
    // Layer 9 is bit 9 of the mask, 1 << 9 = 512; the complement holds the other layers and must
    // not match.
    EXPECT_TRUE(BriskenMethod::IsInLayerMask(object, engine::LayerMask(1 << 9)));
    EXPECT_FALSE(BriskenMethod::IsInLayerMask(object, engine::LayerMask(~(1 << 9))));
    // Layer 31 is the sign bit of a 32-bit mask, and -1 has all bits set, so the test must not
    // take a negative result for no match.
    object->setLayer(31);
    EXPECT_TRUE(BriskenMethod::IsInLayerMask(object, engine::LayerMask(-1)));
    // Layer 0 has a bit of its own, so an empty mask excludes it as well.
    for (int layer : {0, 5, 31}) {
        object->setLayer(layer);
        EXPECT_FALSE(BriskenMethod::IsInLayerMask(object, engine::LayerMask(0))) << layer;
    }
}

TEST(ExtensionMethodTest, CreateWithNewYReplacesOnlyY) {
    engine::Vector3 moved = ExtensionMethod::CreateWithNewY({1, 2, 3}, -4);
    EXPECT_EQ(moved, engine::Vector3(1, -4, 3));
}

} // namespace
