#pragma once
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

// A manager of the test's own, current for the test, advanced by hand.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { engine::TweenManager::SetCurrent(&tweens); }

    // `frames` updates of `seconds` each, scaled and unscaled alike.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Update(seconds, seconds);
    }

    engine::TweenManager tweens;
};

// A float the tweens write to through a getter and setter.
struct Value {
    float Current = 0.0f;

    auto Getter() {
        return [this] { return Current; };
    }
    auto Setter() {
        return [this](float v) { Current = v; };
    }
    engine::Tween To(float end, float duration) {
        return engine::Tweens::To(Getter(), Setter(), end, duration);
    }
};

}  // namespace tween_test
