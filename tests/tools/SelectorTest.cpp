/*
 * Builds a small object tree for each fixture test and checks which of its objects survive the
 * selector's search and the filter components attached to it. The selector holds one shared result
 * list: a search fills it, a condition narrows it, and Names() turns it into one string so that
 * both membership and order are compared. Conditions are attached to the selector's own object and
 * Reset there, which links them to it before they are used. Other tests cover material replacement
 * on the found renderers and the static helpers for filter texts, names and hierarchy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/tools/selector/GameObjectSelector.h"
#include "src/tools/selector/MaterialReplace.h"
#include "src/tools/selector/SelectorComponentCondition.h"
#include "src/tools/selector/SelectorImageCondition.h"
#include "src/tools/selector/SelectorMeshFilterCondition.h"
#include "src/tools/selector/SelectorNameCondition.h"
#include "src/tools/selector/SelectorRendererCondition.h"
#include "src/tools/selector/SelectorTagAndLayerCondition.h"
#include "src/tools/selector/SelectorTextCondition.h"
#include "src/tools/selector/SelectorTransformCondition.h"
#include "tests/support/EngineFixture.h"

namespace {

using parkgame::GameObjectSelector;
using parkgame::SelectorCondition;
using AssetType = GameObjectSelector::AssetType;
using Materials = std::vector<std::shared_ptr<engine::Material>>;

// The materials made here share one shader, so rules can tell them apart by identity or texture
// but not by shader. The renderer test relies on this when it expects another shader to match
// nothing.
std::shared_ptr<engine::Material> MakeMaterial(const std::string& name) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    material->name = name;
    return material;
}

// The three vertices are the same for each mesh; callers vary the name and the sub-mesh count,
// which are what the mesh rules look at.
std::shared_ptr<engine::Mesh> MakeMesh(const std::string& name, int subMeshes) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->setSubMeshCount(subMeshes);
    return mesh;
}

// Eight objects:
//   Root
//   ├─ Wall ─┬─ BrickWall_01 (layer 3; materials A, B; mesh WallMesh of two sub-meshes)
//   │        └─ Door (tag Player, layer 4; material A; mesh DoorMesh)
//   ├─ Props ─┬─ Lamp (tag PlayerLamp)
//   │         └─ Crate (inactive; materials B and an empty slot)
//   └─ Hero (tag Player)
class SelectorTest : public testing_support::EngineFixture {
protected:
    // Siblings come out of a search in the order they are parented here, so moving a Make call
    // changes the expected strings of the tests. The selector sits on Root, and after its Reset a
    // plain search covers the whole tree, inactive objects included.
    void SetUp() override {
        EngineFixture::SetUp();
        root = Make("Root", nullptr);
        auto wall = Make("Wall", root);
        brick = Make("BrickWall_01", wall);
        door = Make("Door", wall);
        auto props = Make("Props", root);
        lamp = Make("Lamp", props);
        crate = Make("Crate", props);
        hero = Make("Hero", root);
        brick->setLayer(3);
        door->setLayer(4);
        door->setTag("Player");
        hero->setTag("Player");
        // This tag contains Player without being equal to it, which lets the tag test tell a
        // substring match from an exact one.
        lamp->setTag("PlayerLamp");
        crate->SetActive(false);
        AddRenderer(brick, {a, b}, MakeMesh("WallMesh", 2));
        AddRenderer(door, {a}, MakeMesh("DoorMesh", 1));
        AddRenderer(crate, {b, nullptr}, MakeMesh("CrateMesh", 1));
        selector = root->AddComponent<GameObjectSelector>();
        selector->Reset();
    }

    static engine::Ref<engine::GameObject> Make(const std::string& name, engine::GameObject* parent) {
        auto object = engine::GameObject::Create(name);
        if (parent != nullptr) {
            object->transform()->SetParent(parent->transform());
        }
        return object;
    }
    // The vector and the mesh pointer are moved on, but the materials stay shared between objects,
    // so a change to A shows on both BrickWall_01 and Door.
    static void AddRenderer(engine::GameObject* object, Materials materials, std::shared_ptr<engine::Mesh> mesh) {
        object->AddComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
        object->AddComponent<engine::MeshRenderer>()->setSharedMaterials(std::move(materials));
    }
    // AddComponent alone leaves a condition without a selector, so Reset has to run before the
    // first cull. The component lives on Root; the returned pointer only refers to it.
    template <class Condition> Condition* Attach() {
        auto* condition = root->AddComponent<Condition>();
        condition->Reset();
        return condition;
    }
    // A space follows each entry, including the last, so expected strings end in one. A destroyed
    // entry prints as a dash instead of being dereferenced, which makes a dead result left in the
    // list visible in a comparison.
    std::string Names() const {
        std::string names;
        for (const auto& result : selector->results) {
            names += (result ? result->gameObject()->name() : std::string("-")) + " ";
        }
        return names;
    }

    // Member initialisers run before SetUp, so the materials exist by the time it fills the
    // renderers.
    std::shared_ptr<engine::Material> a = MakeMaterial("A");
    std::shared_ptr<engine::Material> b = MakeMaterial("B");
    // SetUp gives this one to no renderer, so it can serve as an expected material that nothing
    // has and as the end of the replacement chain.
    std::shared_ptr<engine::Material> c = MakeMaterial("C");
    // These are Refs because a test may destroy an object while still holding it; the Ref then
    // tests as empty instead of dangling.
    engine::Ref<engine::GameObject> root, brick, door, lamp, crate, hero;
    engine::Ref<GameObjectSelector> selector;
};

// The search lists a parent before its children and finishes one branch before starting the next,
// so Wall's two children come before Props.
TEST_F(SelectorTest, SearchesEveryRootDepthFirstAndReportsMissingRoots) {
    selector->SearchType();
    EXPECT_EQ(Names(), "Root Wall BrickWall_01 Door Props Lamp Crate Hero ");

    // Crate is the one inactive object, so it is the one name that drops out.
    selector->includeInactive = false;
    selector->SearchType();
    EXPECT_EQ(Names(), "Root Wall BrickWall_01 Door Props Lamp Hero ");

    // Gone is destroyed after it was put in the list, so slot 1 holds a dead reference when the
    // search runs. The error names that zero-based index, and the search goes on to Hero instead
    // of stopping. Door and Hero have no children, so each adds one name.
    auto gone = engine::GameObject::Create("Gone");
    selector->roots = {door->transform(), gone->transform(), hero->transform()};
    engine::Object::DestroyImmediate(gone);
    engine::LogCapture log;
    selector->SearchType();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Null Root Item Elemnt At Index1"));
    EXPECT_EQ(Names(), "Door Hero ");
}

// Keywords match as substrings regardless of case, and one match in a list is enough. With wall as
// the parent word, BrickWall_01 and Door stay, Wall goes because its own parent is Root, and Root
// stays because it has no parent to test.
TEST_F(SelectorTest, NameRulesIgnoreCaseAndLetParentlessResultsStay) {
    auto* names = Attach<parkgame::SelectorNameCondition>();
    struct Case {
        std::vector<std::string> parents, except, expect;
        const char* expected;
    };
    // In the last row BrickWall_01 has Root as a grandparent but is dropped, because the rule
    // looks at the direct parent, which is Wall. The excluded word then removes Lamp even though
    // its parent Props matches.
    const Case cases[] = {
        {{}, {}, {}, "Root Wall BrickWall_01 Door Props Lamp Crate Hero "},
        {{}, {""}, {"wall"}, "Wall BrickWall_01 "},
        {{"wall"}, {}, {}, "Root BrickWall_01 Door "},
        {{}, {"o"}, {}, "Wall BrickWall_01 Lamp Crate "},
        {{"PROPS", "root"}, {"lamp"}, {}, "Root Wall Props Crate Hero "},
    };
    // One component serves all rows, so its three lists are overwritten each time. The cull also
    // repeats the search first; without that, a row would start from the names the previous row
    // left.
    for (const Case& test : cases) {
        names->parentKeyWords = test.parents;
        names->selfExceptWords = test.except;
        names->selfExpectWords = test.expect;
        names->CullResultWithResearch();
        EXPECT_EQ(Names(), test.expected);
    }
}

// Unlike object names, tags are compared with case. Excluding player removes nothing because the
// tags spell it Player, while expecting Player also keeps Lamp through PlayerLamp. Exclusion wins
// over expectation, so the third row loses Lamp again.
TEST_F(SelectorTest, TagRulesAreCaseSensitiveSubstringsAndEmptyMasksChangeNothing) {
    auto* tags = Attach<parkgame::SelectorTagAndLayerCondition>();
    struct Case {
        std::vector<std::string> except, expect;
        int exceptLayers, expectLayers;
        const char* expected;
    };
    // Layers are bit masks with one bit per layer number: 1 << 3 selects BrickWall_01 and 1 << 4
    // selects Door. A mask of 0 switches its rule off; taken literally, an expected mask of 0
    // would empty the list.
    const Case cases[] = {
        {{"player"}, {}, 0, 0, "Root Wall BrickWall_01 Door Props Lamp Crate Hero "},
        {{}, {"Player"}, 0, 0, "Door Lamp Hero "},
        {{"Lamp"}, {"Player"}, 0, 0, "Door Hero "},
        {{}, {}, 1 << 3, 0, "Root Wall Door Props Lamp Crate Hero "},
        {{}, {}, 0, (1 << 3) | (1 << 4), "BrickWall_01 Door "},
    };
    for (const Case& test : cases) {
        tags->exceptTags = test.except;
        tags->expectTags = test.expect;
        tags->exceptLayers = test.exceptLayers;
        tags->expectLayers = test.expectLayers;
        tags->CullResultWithResearch();
        EXPECT_EQ(Names(), test.expected);
    }
}

TEST_F(SelectorTest, RendererRulesCountSlotsAndMatchMaterialsShadersAndTextures) {
    auto* renderers = Attach<parkgame::SelectorRendererCondition>();
    // The rows below assume a search that finds renderers, which limits the starting set to
    // BrickWall_01, Door and Crate, so the test stops here if the type is wrong.
    ASSERT_EQ(selector->targetTypeName, "Renderer");
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    // BrickWall_01 and Door share A, so this one call gives both a texture to match. Crate has no
    // A and falls out of the texture row.
    a->setMainTexture(texture);
    struct Case {
        bool single, multi;
        Materials except, expect;
        std::vector<std::shared_ptr<engine::Texture>> expectTextures;
        const char* expected;
    };
    // The counting rules count slots, filled or not: Crate holds B and an empty slot, so it is
    // multi. Asking for single and multi together filters no more than asking for neither. A null
    // in the excluded list matches an empty slot. In the row that excludes A and expects B or C,
    // BrickWall_01 goes for its A despite having B, and Crate stays with B alone, so one expected
    // material is enough.
    const Case cases[] = {
        {false, false, {}, {}, {}, "BrickWall_01 Door Crate "},
        {true, true, {}, {}, {}, "BrickWall_01 Door Crate "},
        {true, false, {}, {}, {}, "Door "},
        {false, true, {}, {}, {}, "BrickWall_01 Crate "},
        {false, false, {nullptr}, {}, {}, "BrickWall_01 Door "},
        {false, false, {}, {a}, {}, "BrickWall_01 Door "},
        {false, false, {a}, {b, c}, {}, "Crate "},
        {false, false, {}, {}, {texture}, "BrickWall_01 Door "},
    };
    for (const Case& test : cases) {
        renderers->requireSingleMatetrial = test.single;
        renderers->requireMultiMatetrial = test.multi;
        renderers->exceptMaterials = test.except;
        renderers->expectMaterials = test.expect;
        renderers->expectTextures = test.expectTextures;
        renderers->CullResultWithResearch();
        EXPECT_EQ(Names(), test.expected);
    }
    // The last row leaves its texture rule set. Clearing it makes the shader the only possible
    // reason for the empty result.
    renderers->expectTextures.clear();
    renderers->expectShaders = {engine::Shader::Find("Unlit/Color")};
    renderers->CullResultWithResearch();
    EXPECT_EQ(Names(), "");
}

TEST_F(SelectorTest, MeshAndComponentRules) {
    auto* meshes = Attach<parkgame::SelectorMeshFilterCondition>();
    ASSERT_EQ(selector->targetTypeName, "MeshFilter");
    meshes->requireMultiSubMesh = true;
    meshes->CullResultWithResearch();
    EXPECT_EQ(Names(), "BrickWall_01 ");
    meshes->requireMultiSubMesh = false;
    // Mesh names are compared with case. WallMesh and CrateMesh contain Mesh but not mesh, so the
    // excluded word mesh leaves them in, while DoorMesh goes because of Door.
    meshes->selfExpectWords = {"Mesh"};
    meshes->selfExceptWords = {"mesh", "Door"};
    meshes->CullResultWithResearch();
    EXPECT_EQ(Names(), "BrickWall_01 Crate ");

    // Attaching a second condition switches the shared selector to Transform, which widens the
    // search from the three mesh filters to all eight objects.
    auto* components = Attach<parkgame::SelectorComponentCondition>();
    ASSERT_EQ(selector->targetTypeName, "Transform");
    // The objects carry MeshRenderer, so the name of the base type has to match derived components
    // too. Switching expectComponent off inverts the choice: the three names here and the five
    // below make up the whole tree.
    components->targetComponentName = "Renderer";
    components->expectComponent = true;
    components->CullResultWithResearch();
    EXPECT_EQ(Names(), "BrickWall_01 Door Crate ");
    components->expectComponent = false;
    components->CullResultWithResearch();
    EXPECT_EQ(Names(), "Root Wall Props Lamp Hero ");
}

TEST_F(SelectorTest, TransformRulesCompareByFlagAndDropDestroyedResults) {
    auto* transforms = Attach<parkgame::SelectorTransformCondition>();
    brick->transform()->setLocalPosition({0, -1, 0});
    door->transform()->setLocalPosition({0, 1, 0});
    hero->transform()->setLocalScale({1, 1, 3});
    hero->transform()->setEulerAngles({0, 0, 90});
    struct Case {
        int flag;
        const char* expected;
    };
    // The flag picks the comparison: -1 keeps smaller values, 0 equal ones, 1 larger ones, and 2
    // keeps nothing. No target value has been set yet, and the rows fit a default of 0, with
    // BrickWall_01 at -1 and Door at 1.
    const Case positionY[] = {
        {-1, "BrickWall_01 "},
        {0, "Root Wall Props Lamp Crate Hero "},
        {1, "Door "},
        {2, ""},
    };
    // Each row searches again first, so that it starts from the full tree and not from what the
    // previous cull left.
    for (const Case& test : positionY) {
        selector->SearchType();
        transforms->flag = test.flag;
        transforms->CullTranformLocalPositionY();
        EXPECT_EQ(Names(), test.expected) << test.flag;
    }
    selector->SearchType();
    transforms->flag = 1;
    // Only Hero's z scale of 3 is above 2. The flag stays at 1 for the rotation check, where only
    // Hero's 90 degrees is above 45.
    transforms->targetValue = 2;
    transforms->CullTranformLocalScaleZ();
    EXPECT_EQ(Names(), "Hero ");
    selector->SearchType();
    transforms->targetValue = 45;
    transforms->CullTranformLocalRotationZ();
    EXPECT_EQ(Names(), "Hero ");

    selector->SearchType();
    // Lamp is destroyed after the search, so the results still hold a dead reference to it. Its x
    // scale of 1 would have matched, so its absence shows that the cull drops dead entries.
    engine::Object::DestroyImmediate(lamp);
    transforms->flag = 0;
    transforms->targetValue = 1;
    transforms->CullTranformLocalScaleX();
    EXPECT_EQ(Names(), "Root Wall BrickWall_01 Door Props Crate Hero ");
    EXPECT_TRUE(parkgame::SelectorTransformCondition::CompareFloat(1, 1, 0));
    // The two values are equal, but a flag of 3 selects no comparison, so the answer is false.
    EXPECT_FALSE(parkgame::SelectorTransformCondition::CompareFloat(1, 1, 3));
}

// The list is edited in place. Root stands at 0 and 2 and Door at 1 and 4; keeping the later ones
// leaves positions 2, 3 and 4. Keeping the first ones would give Root, Door, Hero instead.
TEST_F(SelectorTest, DuplicatesKeepTheirLastOccurrence) {
    std::vector<engine::Ref<engine::GameObject>> list = {root, door, root, hero, door};
    SelectorCondition::CullDuplicateItems(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], root);
    EXPECT_EQ(list[1], hero);
    EXPECT_EQ(list[2], door);
}

// Root does carry a selector, but this condition is added without Reset and so is not linked to
// it. Both culls then have to return quietly instead of using the empty reference.
TEST_F(SelectorTest, ConditionsWithoutASelectorDoNothing) {
    auto* names = root->AddComponent<parkgame::SelectorNameCondition>();
    names->selfExpectWords = {"nothing"};
    names->CullResultWithResearch();
    names->CullResult();
    EXPECT_FALSE(names->targetSelector);
}

// Pairs are applied one after the other to the same slots, so replacements chain: A becomes B
// through the first pair, and that B becomes C through the second. An empty slot stays empty.
TEST_F(SelectorTest, ReplacesMaterialPairsInOrderOnRenderersOnly) {
    auto* renderers = Attach<parkgame::SelectorRendererCondition>();
    auto* replace = root->AddComponent<parkgame::MaterialReplace>();
    replace->Reset();
    // The replacer picks up the renderer condition from its own object, so that condition has to
    // be attached before this Reset.
    ASSERT_EQ(replace->selector, renderers);
    renderers->CullResultWithResearch();
    // Hero has no renderer; this extra result checks that Replace passes over such entries.
    selector->results.emplace_back(hero->transform());
    // The third old material has no partner in the shorter list, so only two pairs are applied and
    // C is left as it is.
    replace->oldMaterials = {a, b, c};
    replace->newMaterials = {b, c};
    replace->Replace();
    EXPECT_EQ(brick->GetComponent<engine::Renderer>()->sharedMaterials(), (Materials{c, c}));
    EXPECT_EQ(door->GetComponent<engine::Renderer>()->sharedMaterials(), (Materials{c}));
    EXPECT_EQ(crate->GetComponent<engine::Renderer>()->sharedMaterials(), (Materials{c, nullptr}));
}

TEST_F(SelectorTest, ImageAndTextRulesCompareSpritesFontsAndStyles) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    auto sprite = engine::Sprite::Create(texture, {0, 0, 4, 4});
    // Both sprites are cut from one texture, so keeping Door while dropping Lamp shows that the
    // sprite itself is compared, not its texture.
    auto other = engine::Sprite::Create(texture, {0, 0, 2, 2});
    door->AddComponent<engine::Image>()->setSprite(sprite);
    // This image has no sprite, which is what a null entry in a sprite list matches: excluding
    // null drops Hero, and expecting null keeps it.
    hero->AddComponent<engine::Image>();
    lamp->AddComponent<engine::Image>()->setSprite(other);
    auto* images = Attach<parkgame::SelectorImageCondition>();
    ASSERT_EQ(selector->targetTypeName, "Image");
    images->exceptSprites = {nullptr};
    images->CullResultWithResearch();
    EXPECT_EQ(Names(), "Door Lamp ");
    images->exceptSprites.clear();
    images->expectSprites = {sprite, nullptr};
    images->CullResultWithResearch();
    EXPECT_EQ(Names(), "Door Hero ");

    auto font = std::make_shared<engine::Font>();
    auto* bold = crate->AddComponent<engine::Text>();
    bold->fontStyle = engine::FontStyle::Bold;
    bold->font = font;
    // This text keeps its default font and style, so it fails the expected font and is removed
    // again when Normal is excluded.
    brick->AddComponent<engine::Text>();
    auto* texts = Attach<parkgame::SelectorTextCondition>();
    ASSERT_EQ(selector->targetTypeName, "Text");
    texts->expectFonts = {font};
    texts->CullResultWithResearch();
    EXPECT_EQ(Names(), "Crate ");
    texts->expectFonts.clear();
    texts->exceptFontsStyle = {engine::FontStyle::Normal};
    texts->CullResultWithResearch();
    EXPECT_EQ(Names(), "Crate ");
    // Hero has no text component. The style cull removes Crate, which is Bold and not Italic, but
    // keeps an entry that has no style to compare.
    selector->results.emplace_back(hero->transform());
    texts->exceptFontsStyle.clear();
    texts->CullObjectByExpectFontStyle({engine::FontStyle::Italic});
    EXPECT_EQ(Names(), "Hero ");
}

TEST(SelectorFilterTest, FilterTextsAndSubAssetKinds) {
    // The enum overload gives the text without a trailing space, while the type and string
    // overloads end in one, so their results differ in an exact comparison.
    EXPECT_EQ(GameObjectSelector::GetFilterStr(AssetType::All), "t:object");
    EXPECT_EQ(GameObjectSelector::GetFilterStr(AssetType::Material), "t:Material");
    EXPECT_EQ(GameObjectSelector::GetFilterStr<engine::Material>(), "t:Material ");
    EXPECT_EQ(GameObjectSelector::GetFilterStr<engine::Texture2D>(), "t:Texture2D ");
    // GameObject and Behaviour are not filtered by their own names but as Template and Script.
    EXPECT_EQ(GameObjectSelector::GetFilterStr<engine::GameObject>(), "t:Template ");
    EXPECT_EQ(GameObjectSelector::GetFilterStr<engine::Behaviour>(), "t:Script ");
    EXPECT_EQ(GameObjectSelector::GetFilterStr<engine::Transform>(), "t:Transform ");
    EXPECT_EQ(GameObjectSelector::GetFilterStr("NoStop"), "t:NoStop ");
    // The kinds are walked by number, so inserting or reordering enumerators can make this loop
    // fail.
    for (int kind = 0; kind <= 16; ++kind) {
        const bool sub = kind == 7 || kind == 11 || kind == 14;
        EXPECT_EQ(GameObjectSelector::IsSubAssetType(static_cast<AssetType>(kind)), sub) << kind;
    }
    EXPECT_TRUE(GameObjectSelector::IsSubAssetType<engine::Mesh>());
    EXPECT_TRUE(GameObjectSelector::IsSubAssetType<engine::Sprite>());
    EXPECT_FALSE(GameObjectSelector::IsSubAssetType<engine::Material>());
    EXPECT_FALSE(GameObjectSelector::IsSubAssetType<engine::Transform>());
}

TEST_F(SelectorTest, NumberedNamesAndHierarchyHelpers) {
    for (int child = 0; child < 12; ++child) {
        Make("Child", lamp);
    }
    // Lamp has 12 children. A number after the last colon is replaced, even with a space before
    // it. Other text, or nothing after the colon, counts as part of the name, so Rock:x becomes
    // Rock:x:12 and A:5: becomes A:5::12.
    const std::pair<const char*, const char*> renames[] = {
        {"Rock:3", "Rock:12"},  {"Rock", "Rock:12"}, {"Rock:x", "Rock:x:12"},
        {"Rock: 7", "Rock:12"}, {"A:5:", "A:5::12"},
    };
    for (const auto& [before, after] : renames) {
        lamp->setName(before);
        GameObjectSelector::RenameWithChildCount(lamp);
        EXPECT_EQ(lamp->name(), after);
    }
    // The result is the position of the colon that starts the count, or -1 when the name does not
    // end in a count.
    EXPECT_EQ(GameObjectSelector::indexOfCountId("A:5"), 1);
    EXPECT_EQ(GameObjectSelector::indexOfCountId("A:5:"), -1);
    EXPECT_EQ(GameObjectSelector::indexOfCountId("A"), -1);

    const engine::Transform* wall = brick->transform()->parent();
    // The second argument picks the first child with 0 and the last with 1; without children the
    // result is null.
    EXPECT_EQ(GameObjectSelector::FirstOrLastChildren(root->transform(), 0), wall->gameObject());
    EXPECT_EQ(GameObjectSelector::FirstOrLastChildren(root->transform(), 1), hero.get());
    EXPECT_EQ(GameObjectSelector::FirstOrLastChildren(hero->transform(), 0), nullptr);
    // Door and the brick also share Root, but the nearest common ancestor is returned. A transform
    // paired with itself gives itself.
    EXPECT_EQ(GameObjectSelector::GetRootParent(door->transform(), brick->transform()), wall);
    EXPECT_EQ(GameObjectSelector::GetRootParent(brick->transform(), brick->transform()), brick->transform());
    // Wall's parent is Root, two levels above the brick, so the check climbs past the direct
    // parent.
    EXPECT_TRUE(GameObjectSelector::IsParentContain({wall->parent()}, brick->transform()));
    EXPECT_FALSE(GameObjectSelector::IsParentContain({hero->transform()}, brick->transform()));
    // Each axis is compared on its own, so a result can mix both inputs: the minimum takes 1 and
    // -2 from the first and 0 from the second.
    EXPECT_EQ(GameObjectSelector::CheckMinPosiiton({1, 5, -2}, {3, 0, 0}), engine::Vector3(1, 0, -2));
    EXPECT_EQ(GameObjectSelector::CheckMaxPosiiton({1, 5, -2}, {3, 0, 0}), engine::Vector3(3, 5, 0));
}

} // namespace
