#pragma once

#include <gtest/gtest.h>

#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "packages/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace tween_testing {

// A fresh engine whose frames last a quarter of a second, so that times add up exactly.
class TweenFixture : public testing_support::EngineFixture {
protected:
    static constexpr double frame = 0.25;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Time::setFrameLength(frame);
    }
    void TearDown() override {
        engine::Time::setFrameLength(1.0 / 60.0);
        EngineFixture::TearDown();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / frame + 0.5)); }
};

// A float that tweens read and write.
struct Value {
    float value = 0;
    tween::Tween To(float end, float duration) {
        return tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

} // namespace tween_testing
