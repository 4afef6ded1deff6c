/*
 * Checks the editor helpers as they work at run time: operations run by name, a panel that offers
 * them as buttons, and marks drawn for the selected object. Commands act on components directly,
 * while buttons and marks come into being during a frame, so those tests run one before they read
 * the GUI or gizmo record.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/log/Debug.h"
#include "src/tools/editor/EditorCommands.h"
#include "src/tools/editor/EditorSelection.h"
#include "src/tools/editor/Gizmos.h"
#include "src/tools/editor/ReadOnlyAttribute.h"
#include "src/tools/editor/ToolCommandPanel.h"
#include "src/tools/selector/GameObjectSelector.h"
#include "src/tools/selector/SelectorNameCondition.h"
#include "src/tools/transform/ZomaPaintItem.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace parkgame;

class EditorTest : public testing_support::EngineFixture {};

TEST_F(EditorTest, CommandsResetAndRunOperationsByName) {
    auto tool = engine::GameObject::Create("Tool");
    auto* selector = tool->AddComponent<GameObjectSelector>();
    auto* names = tool->AddComponent<SelectorNameCondition>();
    engine::LogCapture log;
    // Resetting fills in the references a new component starts with: the selector gets one root,
    // and the name condition finds the selector on its own object. The command below depends on
    // both.
    EditorCommands::Reset(*selector);
    EditorCommands::Reset(*names);
    EXPECT_EQ(selector->roots.size(), 1u);
    EXPECT_EQ(names->targetSelector, selector);
    EXPECT_TRUE(EditorCommands::Run(*names, "CullResultWithResearch"));
    EXPECT_EQ(selector->results.size(), 1u);
    // An unknown name is reported by the return value and an error line, not by an exception.
    EXPECT_FALSE(EditorCommands::Run(*names, "NoSuchCommand"));
    EXPECT_TRUE(log.Contains("Editor: SelectorNameCondition.CullResultWithResearch on Tool"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no command NoSuchCommand"));
    EXPECT_TRUE(ReadOnlyAttribute::IsOn("TransformTrack", "tempValue"));
    EXPECT_FALSE(ReadOnlyAttribute::IsOn("TransformTrack", "trackPositionFlag"));
}

TEST_F(EditorTest, ThePanelShowsOneButtonPerObjectComponentAndOperation) {
    auto tool = engine::GameObject::Create("Tool");
    tool->AddComponent<GameObjectSelector>();
    tool->AddComponent<SelectorNameCondition>();
    auto panel = engine::GameObject::Create("Panel");
    panel->AddComponent<ToolCommandPanel>()->targets = {tool};
    Frames(1);
    std::vector<std::string> labels;
    // The record holds other kinds of drawing too, so only the buttons are collected, in drawing
    // order.
    for (const auto& drawing : engine::Gui::record()) {
        if (drawing.kind == engine::GuiDrawKind::Button) {
            labels.push_back(drawing.text);
        }
    }
    // The order is part of the check: components as they were added, then the operations of each.
    EXPECT_EQ(labels, (std::vector<std::string>{"Tool: GameObjectSelector.SearchType",
                                                "Tool: SelectorNameCondition.CullResultWithResearch",
                                                "Tool: SelectorNameCondition.CullResult"}));
}

TEST_F(EditorTest, APaintItemMarksItselfOnlyWhileSelected) {
    auto item = engine::GameObject::Create("Item");
    item->transform()->setPosition({1, 2, 3});
    item->AddComponent<ZomaPaintItem>()->offset = {0, 1, 0};
    Frames(1);
    EXPECT_TRUE(Gizmos::record().empty());
    EditorSelection::Select(item);
    Frames(1);
    ASSERT_EQ(Gizmos::record().size(), 1u);
    // The mark sits at the position plus the offset: (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
    EXPECT_EQ(Gizmos::record()[0].center, engine::Vector3(1, 3, 3));
    EXPECT_FLOAT_EQ(Gizmos::record()[0].radius, 0.1f);
    EXPECT_EQ(Gizmos::record()[0].color, engine::Color::red());
    EditorSelection::Clear();
    // The record holds the marks of the latest frame, so it takes a new frame for the old mark to
    // go.
    Frames(1);
    EXPECT_TRUE(Gizmos::record().empty());
}

} // namespace
