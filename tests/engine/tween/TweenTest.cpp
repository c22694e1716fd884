/*
 * Covers single tweens on a hand-advanced manager: easing, delay, loops, relative and From starts,
 * killing, stale handles, callbacks that change tweens, destroyed targets and pool growth. Each
 * test starts tweens on local values, steps time by exact amounts and compares the values with
 * results that can be worked out by hand. Tweens hold the address of the value they write, so
 * values must not move while their tweens run. Most handles are kept only to ask IsActive or to
 * call Kill.
 */
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/log/LogCapture.h"
#include "engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::TweenFixture;
using tween_test::Value;

namespace {

using TweenTest = TweenFixture;

// OutQuad is 1 - (1 - t)², so at a quarter of the way to 10 the value is 10 x (1 - 0.5625) =
// 4.375, and at half way 7.5.
TEST_F(TweenTest, EasesOutQuadUnlessToldOtherwise) {
    Value a;
    int completions = 0;
    const Tween tween = a.To(10.0f, 1.0f).OnComplete([&] { ++completions; });
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.Current, 4.375f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.Current, 7.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.Current, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);

    // The new default applies to tweens made from here on, and an explicit ease still wins over
    // it: InQuad gives 0.5² = 0.25 where the linear default gives 0.5.
    tweens.SetDefaultEase(Ease::Linear);
    Value b;
    b.To(1.0f, 1.0f);
    Value c;
    c.To(1.0f, 1.0f).SetEase(Ease::InQuad);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.Current, 0.5f);
    EXPECT_FLOAT_EQ(c.Current, 0.25f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Value a;
    const Tween tween = a.To(10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    a.Current = 6.0f;  // moved by someone else during the delay
    // The delay ends exactly here, so 6 is taken as the start. Half a second later the tween is
    // half way from 6 to 10, at 8; a start read at creation would give 5.
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.Current, 6.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.Current, 8.0f);
    EXPECT_TRUE(tween.IsActive());

    Value b;
    b.To(3.0f, 0.0f);
    Step(0.01f);
    EXPECT_FLOAT_EQ(b.Current, 3.0f) << "a zero-length tween jumps to its end";
}

// The sample times are the same for all cases; only the final value and the end time depend on
// type and count.
struct LoopCase {
    const char* Name;
    LoopType Type;
    int Loops;
    float At[4];  // values at 0.5, 1.5, 2.5 s and at the end
    float End;    // when it ends
};

TEST_F(TweenTest, LoopTypes) {
    // Incremental adds the distance of each finished loop, so 1.5 s reads 1.5. Yoyo ends at its
    // start after an even number of loops and at its target after an odd number.
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, 3, {0.5f, 0.5f, 0.5f, 1.0f}, 3.0f},
        {"yoyo", LoopType::Yoyo, 4, {0.5f, 0.5f, 0.5f, 0.0f}, 4.0f},
        {"yoyo odd", LoopType::Yoyo, 3, {0.5f, 0.5f, 0.5f, 1.0f}, 3.0f},
        {"incremental", LoopType::Incremental, 3, {0.5f, 1.5f, 2.5f, 3.0f}, 3.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Value v;
        const Tween tween = v.To(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.Loops, c.Type);
        Step(0.5f);
        EXPECT_NEAR(v.Current, c.At[0], 1e-5f);
        Step(1.0f);
        EXPECT_NEAR(v.Current, c.At[1], 1e-5f);
        Step(1.0f);
        EXPECT_NEAR(v.Current, c.At[2], 1e-5f);
        // Stops 0.01 s before the end to show that the tween is still alive, then the last short
        // step must finish it.
        Step(c.End - 2.5f - 0.01f);
        EXPECT_TRUE(tween.IsActive());
        Step(0.01f);
        EXPECT_NEAR(v.Current, c.At[3], 1e-5f);
        EXPECT_FALSE(tween.IsActive());
    }
    // Yoyo plays its way back: at 1.25 s the yoyo is a quarter back down.
    Value yoyo;
    yoyo.To(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Step(1.25f);
    EXPECT_NEAR(yoyo.Current, 0.75f, 1e-5f);
}

// A playing tween with nothing but a write to do takes the frame loop's short way; a callback set
// on it while it plays still runs from the next frame on, and its loops still end.
TEST_F(TweenTest, UpdateCallbackSetWhilePlayingRunsFromTheNextFrame) {
    Value v;
    int updates = 0;
    const Tween tween = v.To(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2);
    Step(0.25f, 2);
    EXPECT_NEAR(v.Current, 0.5f, 1e-5f);
    // Set in the middle of the first loop, at 0.5 s, with no restart: the two frames already
    // played are not counted.
    tween.OnUpdate([&] { ++updates; });
    Step(0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_NEAR(v.Current, 0.75f, 1e-5f);
    // Crosses the loop boundary from 0.75 to 1.25 s. The update callback runs once for the frame,
    // not once for each loop touched.
    Step(0.5f);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(v.Current, 0.25f, 1e-5f) << "second loop";
    // Goes past the end at 2 s; the finishing frame still calls the update callback.
    Step(1.0f);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, FrameCrossingSeveralLoopsRunsEachOne) {
    Value v;
    int steps = 0;
    int completions = 0;
    const Tween tween = v.To(1.0f, 0.25f)
                            .SetEase(Ease::Linear)
                            .SetLoops(5, LoopType::Incremental)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completions; });
    // 0.6 s holds two full loops of 0.25 s and 0.4 of a third, so two step callbacks run and the
    // value is 2 + 0.4.
    Step(0.6f);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(v.Current, 2.4f, 1e-5f);
    // Far more time than is left. The three remaining loops each report, and the surplus is
    // dropped so that the value stops at 5.
    Step(10.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(v.Current, 5.0f);
    EXPECT_FALSE(tween.IsActive());
}

// The tutorial hand: t grows by 1 every 0.25 s for as long as the match runs.
TEST_F(TweenTest, EndlessIncrementalLoopAndItsKill) {
    Value t;
    int updates = 0;
    bool completed = false;
    const Tween tween = t.To(1.0f, 0.25f)
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Incremental)
                            .OnUpdate([&] { ++updates; })
                            .OnComplete([&] { completed = true; });
    // Sixty frames add up to one second, which is four loops of 0.25 s.
    Step(1.0f / 60.0f, 60);
    EXPECT_NEAR(t.Current, 4.0f, 1e-3f);
    EXPECT_EQ(updates, 60);
    // One frame spans 400 more loops: 4 + 400 = 404. The tolerance is wider because a float is
    // coarser at this size.
    Step(100.0f);
    EXPECT_NEAR(t.Current, 404.0f, 1e-2f);
    EXPECT_TRUE(tween.IsActive());

    tween.Kill(true);
    EXPECT_NEAR(t.Current, 404.0f, 1e-2f) << "an endless tween has no end to jump to";
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeAndFromStarts) {
    Value relative{2.0f};
    // The end is the start plus the given value: 2 + 3 = 5.
    relative.To(3.0f, 1.0f).SetRelative();
    Value from{10.0f};
    from.To(4.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(from.Current, 4.0f) << "From jumps to the given value at once";
    Value relativeFrom{10.0f};
    // The given -4 is an offset from the current 10, so the tween starts at 6 and returns to 10.
    // SetRelative comes before From here, because From writes the start value at once.
    relativeFrom.To(-4.0f, 1.0f).SetEase(Ease::Linear).SetRelative().From();
    EXPECT_FLOAT_EQ(relativeFrom.Current, 6.0f);

    // Half way between 4 and 10 is 7, and between 6 and 10 is 8.
    Step(0.5f);
    EXPECT_FLOAT_EQ(from.Current, 7.0f);
    EXPECT_FLOAT_EQ(relativeFrom.Current, 8.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(relative.Current, 5.0f);
    EXPECT_FLOAT_EQ(from.Current, 10.0f);
    EXPECT_FLOAT_EQ(relativeFrom.Current, 10.0f);
}

// The final true of DelayedCall does for a timed call what SetUpdate(true) does for a tween: it
// follows real time.
TEST_F(TweenTest, TimeScaleZeroFreezesOnlyScaledTweens) {
    Value scaled;
    Value real;
    scaled.To(1.0f, 1.0f).SetEase(Ease::Linear);
    real.To(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    int scaledCalls = 0;
    int realCalls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(
        0.5f, [&] { ++realCalls; }, true);

    // Half a second of real time in 30 frames, with no scaled time passing at all.
    for (int i = 0; i < 30; ++i) tweens.Update(0.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(scaled.Current, 0.0f);
    EXPECT_NEAR(real.Current, 0.5f, 1e-5f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);

    // Now scaled time moves too, and the scaled pair catches up. The real-time call has already
    // run and must not run again.
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(scaled.Current, 0.5f, 1e-5f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    Value kept;
    Value finished;
    Value delayed{1.0f};
    Value yoyo;
    int completions = 0;
    const Tween keptTween = kept.To(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    bool activeInCallback = true;
    // Needs a name before the tween exists, since the completion callback looks at its own handle.
    Tween finishedTween;
    finishedTween = finished.To(1.0f, 1.0f).OnComplete([&] {
        ++completions;
        activeInCallback = finishedTween.IsActive();
    });
    // Still waiting when it is killed at 0.5 s. Completion must read the start of 1 at that point
    // and add the relative 5, giving 6.
    const Tween delayedTween = delayed.To(5.0f, 1.0f).SetDelay(2.0f).SetRelative();
    const Tween yoyoTween = yoyo.To(1.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    Step(0.5f);

    keptTween.Kill();
    finishedTween.Kill(true);
    delayedTween.Kill(true);
    yoyoTween.Kill(true);
    EXPECT_FLOAT_EQ(kept.Current, 0.5f);
    EXPECT_FLOAT_EQ(finished.Current, 1.0f);
    EXPECT_FLOAT_EQ(delayed.Current, 6.0f) << "a tween still in its delay reads its start and ends";
    EXPECT_FLOAT_EQ(yoyo.Current, 0.0f) << "an even yoyo ends where it started";
    EXPECT_EQ(completions, 1);
    // The tween already counts as ended while its own completion callback runs.
    EXPECT_FALSE(activeInCallback);

    // More time must not move a tween that was stopped without completion.
    Step(1.0f);
    EXPECT_FLOAT_EQ(kept.Current, 0.5f);
    finishedTween.Kill(true);
    EXPECT_EQ(completions, 1) << "a second kill does nothing";
}

TEST_F(TweenTest, StaleHandlesStayInert) {
    Value a;
    const Tween first = a.To(1.0f, 0.1f);
    Step(0.1f);
    ASSERT_FALSE(first.IsActive());

    // The next tween takes the recycled slot; the old handle must not reach it.
    Value b;
    int completions = 0;
    const Tween second = b.To(1.0f, 1.0f).OnComplete([&] { ++completions; });
    first.Kill(true);
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tween().IsActive());
    // An empty handle accepts calls and does nothing.
    Tween().Kill(true);

    Tween orphan;
    {
        // Lives only in this scope, so the tween's manager is gone while its handle is still held.
        TweenManager other;
        TweenManager::SetCurrent(&other);
        orphan = b.To(2.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    // The current manager was the one just destroyed, so the fixture's must be put back before
    // more tweens are started.
    TweenManager::SetCurrent(&tweens);
    EXPECT_FALSE(orphan.IsActive()) << "a handle outliving its manager is inert";
    orphan.Kill(true);
}

TEST_F(TweenTest, CallbacksMayStartKillAndCompleteTweens) {
    Value selfKilled;
    Tween selfKilledTween;
    // The value is written before the update callback runs, so the first frame's 0.1 stays
    // although the tween ends there.
    selfKilledTween =
        selfKilled.To(1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { selfKilledTween.Kill(); });

    Value selfCompleted;
    int selfCompletions = 0;
    Tween selfCompletedTween;
    // Completing from the update callback jumps to the end and must run OnComplete exactly once,
    // even though the manager is still busy with this tween.
    selfCompletedTween =
        selfCompleted.To(1.0f, 1.0f).OnUpdate([&] { selfCompletedTween.Kill(true); }).OnComplete([&] {
            ++selfCompletions;
        });

    // A chain: each completion starts the next tween and completes a bystander.
    Value chained;
    Value bystander;
    const Tween bystanderTween = bystander.To(1.0f, 10.0f);
    Tween next;
    chained.To(1.0f, 0.1f).OnComplete([&] {
        bystanderTween.Kill(true);
        // Adds a tween while the manager is updating. It goes from 1 to 2 and takes no time from
        // the current frame, so 0.5 s later it reads 1.5.
        next = chained.To(2.0f, 1.0f).SetEase(Ease::Linear);
    });

    Step(0.1f);
    EXPECT_NEAR(selfKilled.Current, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(selfCompleted.Current, 1.0f);
    EXPECT_EQ(selfCompletions, 1);
    EXPECT_FLOAT_EQ(bystander.Current, 1.0f);
    EXPECT_FLOAT_EQ(chained.Current, 1.0f) << "a tween started in a callback waits for the next update";
    EXPECT_TRUE(next.IsActive());

    Step(0.5f);
    EXPECT_NEAR(selfKilled.Current, 0.1f, 1e-5f);
    EXPECT_NEAR(chained.Current, 1.5f, 1e-5f);
    // Only the chained tween is left; the other four have completed or been killed.
    EXPECT_EQ(tweens.ActiveTweenCount(), 1);
}

struct Sprite : Object {
    glm::vec4 Color{1.0f};
};

// Reaches the color through an Object reference, so the cast requires that the target really is a
// Sprite.
constexpr TweenProperty<glm::vec4> SPRITE_COLOR{
    [](const Object& o) { return static_cast<const Sprite&>(o).Color; },
    [](Object& o, const glm::vec4& c) { static_cast<Sprite&>(o).Color = c; }};

TEST_F(TweenTest, ObjectTargetsStopOnceDestroyed) {
    auto sprite = std::make_unique<Sprite>();
    int completions = 0;
    const Tween fade =
        Tweens::To(*sprite, SPRITE_COLOR, glm::vec4(1, 0, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    // The second sprite is destroyed while its tween is still in the delay, before a start value
    // has been read.
    auto late = std::make_unique<Sprite>();
    const Tween delayed = Tweens::To(*late, SPRITE_COLOR, glm::vec4(0), 1.0f).SetDelay(1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(sprite->Color.g, 0.5f);
    EXPECT_FLOAT_EQ(sprite->Color.a, 0.5f);

    sprite.reset();
    late.reset();
    // Together these steps pass the end of the first tween and of the second one's delay. Neither
    // may touch its freed sprite or report completion.
    Step(0.25f);
    Step(1.0f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, FullPoolGrowsWithAWarning) {
    LogCapture log;
    // Given its full size at once: growing the vector later would move the values away from the
    // addresses held by their tweens.
    std::vector<Value> values(TweenManager::DEFAULT_TWEEN_CAPACITY + 1);
    // Fills the pool exactly, which must not warn yet; one more tween doubles it and logs a single
    // warning.
    for (int i = 0; i < TweenManager::DEFAULT_TWEEN_CAPACITY; ++i) values[i].To(1.0f, 1.0f);
    EXPECT_TRUE(log.Entries().empty());
    values.back().To(1.0f, 1.0f).SetEase(Ease::Linear);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
    EXPECT_EQ(tweens.TweenCapacity(), 2 * TweenManager::DEFAULT_TWEEN_CAPACITY);

    Step(0.5f);
    // Tweens from before the growth must keep playing: the first shows OutQuad's 0.75 at half
    // time, and the one that caused the growth shows its linear 0.5.
    EXPECT_FLOAT_EQ(values.front().Current, 0.75f);
    EXPECT_FLOAT_EQ(values.back().Current, 0.5f);

    tweens.SetCapacity(1000, 100);
    EXPECT_EQ(tweens.TweenCapacity(), 1000);
    EXPECT_EQ(tweens.SequenceCapacity(), 100);
    EXPECT_EQ(log.Entries().size(), 1u) << "sizing up front does not warn";
}

}  // namespace
