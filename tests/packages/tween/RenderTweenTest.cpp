/*
 * Checks tweens that write colours to a sprite renderer and to a shared material, alone and inside
 * a looping sequence. The expected colours are worked out by hand from the ease, and alpha is
 * blended like the other channels.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "packages/tween/RenderTweens.h"
#include "packages/tween/Sequence.h"
#include "tests/packages/tween/TweenFixture.h"

namespace {

using tween_testing::TweenFixture;
using RenderTweenTest = TweenFixture;

TEST_F(RenderTweenTest, SpriteColourAndAlpha) {
    auto object = engine::GameObject::Create("Logo");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->color = {1, 0, 0, 1};
    tween::ChangeColor(renderer, {0, 0, 1, 1}, 1).SetEase(tween::Ease::Linear);
    Seconds(0.5);
    EXPECT_EQ(renderer->color, engine::Color(0.5f, 0, 0.5f, 1));
    // The colour tween is only halfway. Left running, it would go on to blue and disturb the fade,
    // which should change alpha alone.
    tween::Kill(renderer);
    tween::Fade(renderer, 0, 1).SetEase(tween::Ease::Linear);
    Seconds(0.5);
    EXPECT_EQ(renderer->color, engine::Color(0.5f, 0, 0.5f, 0.5f));
}

// Scaling a colour by 0.5 scales its alpha too, so the first target is (0.5, 0, 0, 0.5).
TEST_F(RenderTweenTest, MaterialColourLoopsInASequence) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    material->setColor(engine::Color::white());
    tween::Sequence s = tween::NewSequence();
    s.Append(tween::ChangeColor(material, engine::Color::red() * 0.5f, 0.5f))
        .Append(tween::ChangeColor(material, engine::Color::green() * 0.5f, 0.5f))
        .SetLoops(tween::endlessLoops, tween::LoopType::Restart)
        .SetTarget(material.get());
    Seconds(0.5);
    EXPECT_EQ(material->color(), engine::Color(0.5f, 0, 0, 0.5f));
    // A quarter second into the second loop, halfway through the first tween with out-quad: from
    // white again.
    Seconds(0.75);
    // Out-quad at half time is 0.75, so red goes from 1 towards 0.5 and reaches 1 - 0.5 * 0.75 =
    // 0.625, while green reaches 0.25.
    EXPECT_EQ(material->color(), engine::Color(0.625f, 0.25f, 0.25f, 0.625f));
    // The sequence counts as one, whatever it holds.
    EXPECT_EQ(tween::Kill(material.get()), 1);
}

} // namespace
