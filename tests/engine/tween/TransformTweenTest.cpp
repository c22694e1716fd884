/*
 * Runs the transform tweens on real scene objects: movement, punches, rotation modes and what
 * happens when the target is destroyed. The fixture has an engine for the scene but makes its own
 * TweenManager current, so tweens advance only through Step, while Frames runs the engine.
 * Expected values are read back from the transform in the middle of a tween and at its end.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Tweens on real transforms, advanced by hand next to an engine that owns the scene.
class TransformTweenTest : public testing_support::EngineFixture {
protected:
    // The base fixture is constructed first, so the engine already exists when this manager takes
    // over as the current one.
    TransformTweenTest() { TweenManager::SetCurrent(&tweens); }
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Update(seconds, seconds);
    }

    // Local z angle in (-180, 180].
    static float AngleZ(const Transform& t) {
        // Brings an angle such as 350 to -10, so that expected values near zero can be written
        // with their sign.
        const float z = t.LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    TweenManager tweens;
    // Created after the base fixture, since it needs the engine's scene. The scene owns the object
    // and this is only a reference.
    Transform& label = GameObject::Create("Label").transform();
};

// The opponent's name falls through the slot: from y = 100 to -100 in 0.15 s.
TEST_F(TransformTweenTest, LocalMoveYLeavesXAndZ) {
    label.SetLocalPosition({3, 100, 2});
    const Tween fall = Tweens::LocalMoveY(label, -100.0f, 0.15f);
    // Half the time under the default OutQuad covers three quarters of the way: 100 - 0.75 x 200 =
    // -50.
    Step(0.075f);
    EXPECT_NEAR(label.LocalPosition().y, -50.0f, 1e-3f);
    Step(0.075f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(label.LocalPosition(), glm::vec3(3, -100, 2), 1e-4f)));
    EXPECT_FALSE(fall.IsActive());
}

TEST_F(TransformTweenTest, PunchesMatchTheirSamples) {
    label.SetLocalScale({1, 1, 1});
    Tweens::PunchScale(label, {0.1f, 0.1f, 0.1f}, 0.3f, 1, 1.0f).SetEase(Ease::InBounce);  // ease ignored
    Transform& icon = GameObject::Create("Icon").transform();
    Tweens::PunchRotation(icon, {0, 0, 10}, 0.15f, 20, 1.0f);

    const float times[] = {0.025f, 0.05f, 0.075f, 0.1f, 0.15f, 0.2f, 0.3f};
    // The scale rises to its peak at 0.1 s and then settles until 0.3 s, each part easing out by
    // itself: half way up is 1 + 0.75 x 0.1 = 1.075, half way down 1.1 - 0.75 x 0.1 = 1.025.
    const float scales[] = {-1, 1.075f, -1, 1.1f, -1, 1.025f, 1.0f};  // -1: no sample
    // Swings to 10 at 0.025 s and to -6.6667 at 0.075 s. Half way between them, eased out, is 10 -
    // 0.75 x 16.6667 = -2.5. The punch is over at 0.15 s, so later entries are skipped.
    const float angles[] = {10.0f, -2.5f, -6.6667f, -1, 0.0f, -1, -1};
    float now = 0.0f;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(times[i]);
        // The times are absolute, so each step covers only the gap since the previous sample.
        Step(times[i] - now);
        now = times[i];
        if (scales[i] > 0) {
            EXPECT_NEAR(label.LocalScale().x, scales[i], 1e-3f);
        }
        if (angles[i] != -1) {
            EXPECT_NEAR(AngleZ(icon), angles[i], 1e-2f);
        }
    }
    EXPECT_TRUE(glm::all(glm::epsilonEqual(label.LocalScale(), glm::vec3(1), 1e-5f)));
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

TEST_F(TransformTweenTest, RotationModes) {
    Transform& full = GameObject::Create("Full").transform();
    Transform& shortest = GameObject::Create("Shortest").transform();
    Transform& slerped = GameObject::Create("Slerped").transform();
    Transform& spinner = GameObject::Create("Spinner").transform();
    // From 350 to 10 is -340 degrees in full but only +20 by the shortest way. Half way, that
    // gives 350 - 170 = 180 against 350 + 10 = 360, which reads as 0.
    for (Transform* t : {&full, &shortest, &slerped}) t->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(full, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Tweens::Rotate(shortest, {0, 0, 10}, 1.0f, RotateMode::Shortest).SetEase(Ease::Linear);
    Tweens::RotateQuaternion(slerped, Transform::Euler({0, 0, 10}), 1.0f).SetEase(Ease::Linear);
    // The loading spinner: -360 degrees every 0.5 s on top of its rotation, forever.
    const Tween spin =
        Tweens::LocalRotate(spinner, {0, 0, -360}, 0.5f).SetRelative().SetEase(Ease::Linear).SetLoops(-1);

    // A quarter second is half a turn of the spinner: -180, which AngleZ reports as 180.
    Step(0.125f, 2);
    EXPECT_NEAR(AngleZ(spinner), 180.0f, 1e-2f);
    Step(0.125f, 2);
    EXPECT_NEAR(AngleZ(full), 180.0f, 1e-2f) << "the full difference goes the long way round";
    EXPECT_NEAR(AngleZ(shortest), 0.0f, 1e-2f);
    EXPECT_NEAR(AngleZ(slerped), 0.0f, 1e-2f);
    Step(0.125f);
    EXPECT_NEAR(AngleZ(spinner), -90.0f, 1e-2f) << "each turn starts over from the same angle";
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TransformTweenTest, DestroyedObjectStopsItsTween) {
    GameObject& icon = GameObject::Create("Icon");
    int completions = 0;
    const Tween move = Tweens::Move(icon.transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Step(0.5f);
    GameObject::Destroy(icon);
    // Gives the engine a frame to carry out the destruction before the tween is updated again.
    Frames(1);
    // Long enough to pass the tween's end, so a completion would be counted here if the lost
    // target did not stop it.
    Step(1.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completions, 0);
}

}  // namespace
