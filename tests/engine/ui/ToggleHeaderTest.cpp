// The toggle's header comes first and alone: code that uses toggles includes nothing else for them.
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using ToggleHeaderTest = testing_support::EngineFixture;

TEST_F(ToggleHeaderTest, StandsOnItsOwn) {
    auto object = engine::GameObject::Create("Switch");
    auto* toggle = object->AddComponent<engine::Toggle>();
    EXPECT_EQ(toggle->group(), nullptr);
}

} // namespace
