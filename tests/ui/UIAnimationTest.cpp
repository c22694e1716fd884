#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/AnimatedProperties.h"
#include "ui/AnimationType.h"
#include "ui/TweenCapacitySetter.h"
#include "ui/UIAnimation.h"

using engine::Ease;
using engine::LoopType;
using ui::AnimatedProperties;
using ui::AnimationType;
using ui::UIAnimation;

namespace {

// Frames of 10 ms on the manual clock, counted, so listeners can note when they ran.
class UIAnimationTest : public testing_support::EngineFixture {
protected:
    static constexpr float FRAME = 0.01f;
    static constexpr float TOLERANCE = 1e-3f;

    // An object that wakes only when Play is called, so the fields are set before its first
    // enabling, as a scene builder sets them.
    UIAnimation& Make(bool isUi) {
        engine::GameObject& object = engine::GameObject::Create(isUi ? "Panel" : "Sprite");
        object.SetActive(false);
        if (isUi) engine::RectTransform::Of(object);
        UIAnimation& animation = object.AddComponent<UIAnimation>();
        animation.OnStart.Subscribe(this, [this] { starts.push_back(now); });
        animation.OnComplete.Subscribe(this, [this] { completions.push_back(now); });
        return animation;
    }
    static void Play(UIAnimation& animation) { animation.gameObject().SetActive(true); }
    static void Stop(UIAnimation& animation) { animation.gameObject().SetActive(false); }

    // Runs frames until `seconds` have passed since the test began.
    void RunUntil(float seconds) {
        while (now + FRAME / 2.0f < seconds) {
            now += FRAME;
            Frames(1, FRAME);
        }
    }
    int ActiveSequences() { return engine.Tweens().ActiveSequenceCount(); }

    static AnimatedProperties Scale(float from, float to) {
        AnimatedProperties step;
        step.AnimationType = AnimationType::Scale;
        step.EaseType = Ease::Linear;
        step.ScaleStart = glm::vec3(from);
        step.ScaleEnd = glm::vec3(to);
        return step;
    }
    static AnimatedProperties Fade(float from, float to) {
        AnimatedProperties step;
        step.AnimationType = AnimationType::Fade;
        step.EaseType = Ease::Linear;
        step.FadeStart = from;
        step.FadeEnd = to;
        return step;
    }
    static float ScaleOf(const UIAnimation& animation) { return animation.transform().LocalScale().x; }

    float now = 0.0f;
    std::vector<float> starts;
    std::vector<float> completions;
};

// The wait for OnComplete is a routine, which starts counting from the frame after the one it was
// started in: it fires within a frame after its time.
void ExpectFiredOnceAt(const std::vector<float>& times, float seconds) {
    ASSERT_EQ(times.size(), 1u);
    EXPECT_GE(times[0], seconds - 1e-4f);
    EXPECT_LE(times[0], seconds + 0.01f + 1e-4f);
}

TEST_F(UIAnimationTest, TwoStepsPlayOneAfterTheOtherAndCompleteAfterTheFirst) {
    UIAnimation& animation = Make(true);
    engine::CanvasGroup& group = animation.gameObject().AddComponent<engine::CanvasGroup>();
    animation.Delay = 0.2f;
    animation.Duration = 0.5f;
    AnimatedProperties fade = Fade(0.0f, 1.0f);
    fade.LoopDelay = 0.1f;
    animation.Animations = {Scale(0.5f, 1.5f), fade};
    Play(animation);

    // Every start value is set at once, before the delay.
    EXPECT_EQ(starts, std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(ScaleOf(animation), 0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);

    RunUntil(0.2f);
    EXPECT_NEAR(ScaleOf(animation), 0.5f, TOLERANCE);
    RunUntil(0.45f);
    EXPECT_NEAR(ScaleOf(animation), 1.0f, TOLERANCE);
    RunUntil(0.7f);
    EXPECT_NEAR(ScaleOf(animation), 1.5f, TOLERANCE);
    EXPECT_NEAR(group.Alpha(), 0.0f, TOLERANCE);
    RunUntil(0.95f);
    EXPECT_NEAR(group.Alpha(), 0.5f, TOLERANCE);
    RunUntil(1.2f);
    EXPECT_NEAR(group.Alpha(), 1.0f, TOLERANCE);
    // The trailing interval still belongs to the sequence.
    EXPECT_EQ(ActiveSequences(), 1);
    RunUntil(1.31f);
    EXPECT_EQ(ActiveSequences(), 0);

    ExpectFiredOnceAt(completions, 0.7f);
}

TEST_F(UIAnimationTest, AYoyoForeverPulsesOnAndCompletesOnce) {
    UIAnimation& animation = Make(true);
    animation.Duration = 0.5f;
    AnimatedProperties pulse = Scale(1.0f, 2.0f);
    pulse.LoopCount = -1;
    pulse.LoopType = LoopType::Yoyo;
    animation.Animations = {pulse};
    Play(animation);

    for (int loop = 1; loop <= 8; ++loop) {
        RunUntil(0.5f * static_cast<float>(loop));
        EXPECT_NEAR(ScaleOf(animation), loop % 2 == 1 ? 2.0f : 1.0f, TOLERANCE) << "loop " << loop;
    }
    EXPECT_EQ(ActiveSequences(), 1);
    ExpectFiredOnceAt(completions, 0.5f);
}

// The loops repeat the whole sequence and the last entry's setting is the one that applies.
TEST_F(UIAnimationTest, TheLastEntrysLoopsApplyToTheWholeSequence) {
    struct Case {
        int FirstLoops;
        int LastLoops;
        bool PlaysAgain;
    };
    for (const Case& c : {Case{3, 1, false}, Case{1, 3, true}}) {
        SCOPED_TRACE(c.FirstLoops);
        UIAnimation& animation = Make(false);
        animation.Duration = 0.25f;
        AnimatedProperties grow = Scale(1.0f, 2.0f);
        grow.LoopCount = c.FirstLoops;
        AnimatedProperties move;
        move.AnimationType = AnimationType::Position;
        move.PositionEnd = {1.0f, 0.0f, 0.0f};
        move.LoopCount = c.LastLoops;
        animation.Animations = {grow, move};
        Play(animation);

        // One pass is both steps, 0.5 s; a second one starts the growth over.
        RunUntil(now + 0.6f);
        EXPECT_EQ(ActiveSequences(), c.PlaysAgain ? 1 : 0);
        EXPECT_NEAR(ScaleOf(animation), c.PlaysAgain ? 1.4f : 2.0f, TOLERANCE);
        engine::GameObject::Destroy(animation.gameObject());
        RunUntil(now + 1.0f);
    }
}

// Disabling, or ForceDisable on an object that stays active, stops the run where it is; the
// next enabling starts over from the start values, and only its own OnComplete fires.
TEST_F(UIAnimationTest, StoppingFreezesTheElementAndARestartBeginsAfresh) {
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "ForceDisable" : "disable");
        const float begin = now;
        completions.clear();
        UIAnimation& animation = Make(true);
        animation.Duration = 0.5f;
        animation.Animations = {Scale(0.0f, 1.0f)};
        Play(animation);

        RunUntil(begin + 0.1f);
        if (force)
            animation.ForceDisable();
        else
            Stop(animation);
        const float frozen = ScaleOf(animation);
        EXPECT_NEAR(frozen, 0.2f, 0.02f + TOLERANCE);
        RunUntil(begin + 1.0f);
        EXPECT_TRUE(completions.empty());
        EXPECT_FLOAT_EQ(ScaleOf(animation), frozen);

        if (force) Stop(animation);
        Play(animation);
        EXPECT_FLOAT_EQ(ScaleOf(animation), 0.0f);
        RunUntil(begin + 1.55f);
        EXPECT_FLOAT_EQ(ScaleOf(animation), 1.0f);
        ExpectFiredOnceAt(completions, begin + 1.5f);
        engine::GameObject::Destroy(animation.gameObject());
    }
}

// An enabling during a run restarts it: the first run's OnComplete never comes.
TEST_F(UIAnimationTest, ReenablingDuringARunDropsTheFirstCompletion) {
    UIAnimation& animation = Make(true);
    animation.Duration = 0.5f;
    animation.Animations = {Scale(0.0f, 1.0f)};
    Play(animation);
    RunUntil(0.3f);
    Stop(animation);
    Play(animation);
    RunUntil(1.0f);
    EXPECT_EQ(starts.size(), 2u);
    ExpectFiredOnceAt(completions, 0.8f);
}

// In real time the sequence plays through a frozen game, while OnComplete waits for game time.
TEST_F(UIAnimationTest, RealTimeSequencesPlayAtTimeScaleZero) {
    for (const bool realTime : {true, false}) {
        SCOPED_TRACE(realTime);
        completions.clear();
        engine.GetTime().SetTimeScale(0.0f);
        UIAnimation& animation = Make(true);
        animation.Duration = 0.5f;
        animation.IgnoreTimeScale = realTime;
        animation.Animations = {Scale(0.0f, 1.0f)};
        Play(animation);

        RunUntil(now + 1.0f);
        EXPECT_FLOAT_EQ(ScaleOf(animation), realTime ? 1.0f : 0.0f);
        EXPECT_TRUE(completions.empty());

        engine.GetTime().SetTimeScale(1.0f);
        const float resumed = now;
        RunUntil(now + 0.6f);
        ExpectFiredOnceAt(completions, resumed + 0.5f);
        EXPECT_FLOAT_EQ(ScaleOf(animation), 1.0f);
        engine::GameObject::Destroy(animation.gameObject());
    }
}

// A UI element moves in its plane by its anchored position; any other object moves in 3D.
TEST_F(UIAnimationTest, APositionStepMovesAnchoredOrLocalPosition) {
    for (const bool isUi : {true, false}) {
        SCOPED_TRACE(isUi);
        UIAnimation& animation = Make(isUi);
        animation.transform().SetLocalPosition({0.0f, 0.0f, 7.0f});
        animation.Duration = 0.5f;
        AnimatedProperties move;
        move.AnimationType = AnimationType::Position;
        move.PositionStart = {1.0f, 2.0f, 3.0f};
        move.PositionEnd = {10.0f, 20.0f, 30.0f};
        animation.Animations = {move};
        Play(animation);

        const float startZ = isUi ? 7.0f : 3.0f;
        const float endZ = isUi ? 7.0f : 30.0f;
        EXPECT_EQ(animation.transform().LocalPosition(), glm::vec3(1.0f, 2.0f, startZ));
        RunUntil(now + 0.55f);
        EXPECT_EQ(animation.transform().LocalPosition(), glm::vec3(10.0f, 20.0f, endZ));
        if (isUi) {
            const glm::vec2 anchored = engine::RectTransform::Of(animation.gameObject()).AnchoredPosition();
            EXPECT_EQ(anchored, glm::vec2(10.0f, 20.0f));
        }
        engine::GameObject::Destroy(animation.gameObject());
    }
}

// Each kind reads its own start and end fields: the start value is there at once, the end value
// (the start again, for a punch) once the step is over.
TEST_F(UIAnimationTest, EachStepTypeSetsItsStartAndReachesItsEnd) {
    enum class Read { Scale, Position, Euler };
    struct Case {
        AnimationType Type;
        Read Reads;
        glm::vec3 Start;
        glm::vec3 End;
        glm::vec3 Punch;  // for the punches
    };
    const glm::vec3 punch{0.0f, 0.0f, 5.0f};
    const Case cases[] = {
        {AnimationType::Scale, Read::Scale, {0.5f, 0.5f, 0.5f}, {2.0f, 2.0f, 2.0f}, {}},
        {AnimationType::Rotate, Read::Euler, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 80.0f}, {}},
        {AnimationType::PunchScale, Read::Scale, {2.0f, 2.0f, 2.0f}, {2.0f, 2.0f, 2.0f}, punch},
        {AnimationType::PunchRotation, Read::Euler, {0.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 30.0f}, punch},
        {AnimationType::PunchPosition, Read::Position, {4.0f, 5.0f, 6.0f}, {4.0f, 5.0f, 6.0f}, punch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        UIAnimation& animation = Make(false);
        animation.Duration = 0.3f;
        AnimatedProperties step;
        step.AnimationType = c.Type;
        step.ScaleStart = step.PunchScaleStart = step.PositionStart = step.PunchPositionStart =
            step.StartRotation = step.PunchRotationStart = glm::vec3(-9.0f);
        step.ScaleEnd = step.PositionEnd = step.EndRotation = glm::vec3(-9.0f);
        switch (c.Type) {
            case AnimationType::Scale:
                step.ScaleStart = c.Start;
                step.ScaleEnd = c.End;
                break;
            case AnimationType::Rotate:
                step.StartRotation = c.Start;
                step.EndRotation = c.End;
                break;
            case AnimationType::PunchScale:
                step.PunchScaleStart = c.Start;
                step.PunchScaleEnd = c.Punch;
                break;
            case AnimationType::PunchRotation:
                step.PunchRotationStart = c.Start;
                step.PunchRotationEnd = c.Punch;
                break;
            default:
                step.PunchPositionStart = c.Start;
                step.PunchPositionEnd = c.Punch;
                break;
        }
        animation.Animations = {step};
        const engine::Transform& t = animation.transform();
        const auto read = [&] {
            return c.Reads == Read::Scale      ? t.LocalScale()
                   : c.Reads == Read::Position ? t.LocalPosition()
                                               : t.EulerAngles();
        };
        Play(animation);
        EXPECT_NEAR(glm::distance(read(), c.Start), 0.0f, 1e-2f);
        RunUntil(now + 0.05f);
        EXPECT_GT(glm::distance(read(), c.Start), 0.0f);
        RunUntil(now + 0.3f);
        EXPECT_NEAR(glm::distance(read(), c.End), 0.0f, 1e-2f);
        engine::GameObject::Destroy(animation.gameObject());
    }
}

// With an image and a canvas group, the group's fade is the step (after the delay) and the image's
// runs on its own at once; an image alone fades as the step.
TEST_F(UIAnimationTest, AFadeStepPrefersTheCanvasGroup) {
    UIAnimation& both = Make(true);
    engine::Image& bothImage = both.gameObject().AddComponent<engine::Image>();
    bothImage.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    engine::CanvasGroup& group = both.gameObject().AddComponent<engine::CanvasGroup>();
    UIAnimation& alone = Make(true);
    engine::Image& aloneImage = alone.gameObject().AddComponent<engine::Image>();
    UIAnimation& neither = Make(true);
    for (UIAnimation* animation : {&both, &alone, &neither}) {
        animation->Delay = 0.5f;
        animation->Duration = 0.5f;
        animation->Animations = {Fade(0.25f, 1.0f)};
        Play(*animation);
    }
    EXPECT_EQ(bothImage.Color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(aloneImage.Alpha(), 0.25f);

    RunUntil(0.25f);
    EXPECT_GT(bothImage.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(aloneImage.Alpha(), 0.25f);
    RunUntil(1.05f);
    EXPECT_FLOAT_EQ(bothImage.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(aloneImage.Alpha(), 1.0f);
    // The step without a target still waits and completes.
    EXPECT_EQ(completions.size(), 3u);
}

TEST_F(UIAnimationTest, TheCapacitySetterGrowsThePoolsBeforeItsFirstFrame) {
    engine::GameObject& object = engine::GameObject::Create("Loader");
    object.SetActive(false);
    ui::TweenCapacitySetter& setter = object.AddComponent<ui::TweenCapacitySetter>();
    EXPECT_EQ(setter.TweenersCapacity, 200);
    EXPECT_EQ(setter.SequencesCapacity, 50);
    setter.TweenersCapacity = 500;
    setter.SequencesCapacity = 120;
    object.SetActive(true);
    EXPECT_LT(engine.Tweens().TweenCapacity(), 500);
    Frames(1, FRAME);
    EXPECT_GE(engine.Tweens().TweenCapacity(), 500);
    EXPECT_GE(engine.Tweens().SequenceCapacity(), 120);
}

}  // namespace
