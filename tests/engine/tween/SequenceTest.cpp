/*
 * Plays sequences of tweens, intervals and callbacks on a manager advanced by hand, and checks
 * when each part runs and what value it leaves. Timing tests use Run, which moves a clock in 2 ms
 * frames that probes and callbacks record; the others use the inherited Step with coarse frames
 * and compare exact values. A sequence is built first and starts playing with the next update,
 * after which its timeline is fixed. Kill, loops, delay and real time then act on the sequence as
 * a whole.
 */
#include <algorithm>

#include "engine/log/LogCapture.h"
#include "engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::TweenFixture;
using tween_test::Value;

namespace {

// Steps the manager in small frames and keeps the elapsed time, so callbacks and setters can
// record when they ran.
class SequenceTest : public TweenFixture {
protected:
    static constexpr float FRAME = 0.002f;

    // The half added before the cast rounds to the nearest frame count, so 1.3 / 0.002 gives 650
    // even if the float quotient falls just short. The clock moves before the update, so callbacks
    // see the time at the end of their frame.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / FRAME + 0.5f); i < n; ++i) {
            clock += FRAME;
            tweens.Update(FRAME, FRAME);
        }
    }

    // Moved by Run alone. Step leaves it as it is, so a test that reads times must not mix the
    // two.
    float clock = 0.0f;
};

// A value that remembers when it was first and last written.
struct Probe {
    // Borrowed from the fixture. The tween's getter and setter capture this probe's address, so
    // the probe must stay in place while its tween can run.
    const float* Clock;
    float Current = 0.0f;
    // -1 means not yet written, which no real time can be.
    float FirstWrite = -1.0f;
    float LastWrite = -1.0f;

    Tween To(float end, float duration) {
        return Tweens::To([this] { return Current; },
                          [this](float v) {
                              if (FirstWrite < 0.0f) FirstWrite = *Clock;
                              LastWrite = *Clock;
                              Current = v;
                          },
                          end, duration);
    }
};

// The reward fly-in with three icons and no delay: every icon scatters for 0.3 s, then they fly
// off one after another, each a little faster than the last.
TEST_F(SequenceTest, RewardFlyInTimeline) {
    constexpr int ICONS = 3;
    Probe scatter[ICONS] = {{&clock}, {&clock}, {&clock}};
    Probe flight[ICONS] = {{&clock}, {&clock}, {&clock}};
    float ticks[ICONS] = {-1.0f, -1.0f, -1.0f};
    float landings[ICONS] = {-1.0f, -1.0f, -1.0f};
    float finalCall = -1.0f;

    const Sequence sequence = Tweens::Sequence();
    // The loop builds take-offs at 0.3, 0.4 and 0.495 s with flights of 0.7, 0.68 and 0.66 s, so
    // the landings fall at 1.0, 1.08 and 1.155 s.
    float stagger = 0.0f;
    for (int k = 0; k < ICONS; ++k) {
        sequence.Insert(0.0f, scatter[k].To(1.0f, 0.3f).SetEase(Ease::OutQuad));
        const float flightTime = std::max(0.1f, 0.7f - 0.02f * static_cast<float>(k));
        const float takeOff = 0.3f + stagger;
        // Placed at the landing time before the flight itself is inserted: positions are absolute,
        // so items may go in beyond the current end and in any order.
        sequence.InsertCallback(takeOff + flightTime, [this, &ticks, k] { ticks[k] = clock; });
        sequence.Insert(
            takeOff, flight[k].To(1.0f, flightTime).SetEase(Ease::OutQuad).OnComplete([this, &landings, k] {
                landings[k] = clock;
            }));
        stagger += std::max(0.0f, 0.1f - 0.005f * static_cast<float>(k));
    }
    // Appending places it at the end of the timeline so far, which is the last landing at 1.155 s.
    sequence.AppendCallback([this, &finalCall] { finalCall = clock; });
    EXPECT_NEAR(sequence.Duration(), 1.155f, 1e-5f);

    Run(1.3f);
    const float expectedTakeOffs[ICONS] = {0.3f, 0.4f, 0.495f};
    const float expectedLandings[ICONS] = {1.0f, 1.08f, 1.155f};
    // An event is seen in the frame that reaches its time, up to one frame late. The extra half
    // frame absorbs float error in the summed clock.
    constexpr float WITHIN_A_FRAME = FRAME * 1.5f;
    for (int k = 0; k < ICONS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(scatter[k].FirstWrite, FRAME, WITHIN_A_FRAME);
        EXPECT_NEAR(scatter[k].LastWrite, 0.3f, WITHIN_A_FRAME);
        EXPECT_NEAR(flight[k].FirstWrite, expectedTakeOffs[k], WITHIN_A_FRAME);
        EXPECT_NEAR(landings[k], expectedLandings[k], WITHIN_A_FRAME);
        EXPECT_NEAR(ticks[k], expectedLandings[k], WITHIN_A_FRAME);
        EXPECT_FLOAT_EQ(flight[k].Current, 1.0f);
    }
    // The last landing and the final callback may share a frame and so record the same clock
    // value, hence greater or equal.
    EXPECT_GE(finalCall, landings[ICONS - 1]);
    EXPECT_NEAR(finalCall, 1.155f, WITHIN_A_FRAME);
    EXPECT_FALSE(sequence.IsActive());
}

// Two appended steps of 0.5 s, each followed by a zero interval, after a 0.2 s delay.
TEST_F(SequenceTest, TwoStepAnimationPlaysOneStepAfterTheOther) {
    Probe scale{&clock};
    // Starts visible at 1, so the second step has somewhere to fade from.
    Probe fade{&clock, 1.0f};
    float completed = -1.0f;
    const Sequence sequence = Tweens::Sequence()
                                  .Append(scale.To(1.0f, 0.5f).SetEase(Ease::OutBack))
                                  .AppendInterval(0.0f)
                                  .Append(fade.To(0.0f, 0.5f))
                                  .AppendInterval(0.0f)
                                  .SetLoops(1)
                                  .SetDelay(0.2f)
                                  .OnComplete([this, &completed] { completed = clock; });
    // The delay is not part of the length: two steps of 0.5 s make 1.0 s, yet completion comes at
    // 0.2 + 1.0 = 1.2 s. The zero intervals add nothing.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

    Run(1.5f);
    EXPECT_NEAR(scale.FirstWrite, 0.2f, FRAME * 1.5f);
    EXPECT_NEAR(scale.LastWrite, 0.7f, FRAME * 1.5f);
    EXPECT_NEAR(fade.FirstWrite, 0.7f, FRAME * 1.5f);
    EXPECT_NEAR(completed, 1.2f, FRAME * 1.5f);
    EXPECT_FLOAT_EQ(scale.Current, 1.0f);
    EXPECT_FLOAT_EQ(fade.Current, 0.0f);
}

// A callback alone can lengthen a timeline: inserted at 0.5 s it puts the end there, so the 1 s
// interval appended next ends at 1.5 s. The nested tween takes 0.2 + 0.3 + 2 x 0.25 = 1.0 s.
TEST_F(SequenceTest, LengthFollowsTheInsertionRules) {
    float textShown = -1.0f;
    float textFinal = -1.0f;
    const Sequence textOnly = Tweens::Sequence()
                                  .InsertCallback(0.5f, [this, &textShown] { textShown = clock; })
                                  .AppendInterval(1.0f)
                                  .AppendCallback([this, &textFinal] { textFinal = clock; });
    float emptyFinal = -1.0f;
    const Sequence empty =
        Tweens::Sequence().AppendInterval(1.0f).AppendCallback([this, &emptyFinal] { emptyFinal = clock; });
    Probe delayed{&clock};
    const Sequence nested =
        Tweens::Sequence().Insert(0.2f, delayed.To(1.0f, 0.25f).SetDelay(0.3f).SetLoops(2));
    EXPECT_FLOAT_EQ(textOnly.Duration(), 1.5f);
    EXPECT_FLOAT_EQ(empty.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(nested.Duration(), 1.0f) << "insertion time + delay + duration x loops";

    Run(2.0f);
    EXPECT_NEAR(textShown, 0.5f, FRAME * 1.5f);
    EXPECT_NEAR(textFinal, 1.5f, FRAME * 1.5f);
    EXPECT_NEAR(emptyFinal, 1.0f, FRAME * 1.5f);
    // The nested delay counts from the insertion time: 0.2 + 0.3 = 0.5 s.
    EXPECT_NEAR(delayed.FirstWrite, 0.5f, FRAME * 1.5f);
    EXPECT_NEAR(delayed.LastWrite, 1.0f, FRAME * 1.5f);
}

TEST_F(SequenceTest, AppendedMovesChain) {
    Value v;
    Tweens::Sequence()
        .Append(v.To(10.0f, 1.0f).SetEase(Ease::Linear))
        .Append(v.To(20.0f, 1.0f).SetEase(Ease::Linear));
    // At 1.5 s the second move is half way from 10 to 20. Had it read its start when it was
    // created, it would go from 0 and be at 10 now.
    Step(0.25f, 6);
    EXPECT_NEAR(v.Current, 15.0f, 1e-4f) << "the second move starts where the first ended";
}

TEST_F(SequenceTest, LoopsRepeatTheWholeTimeline) {
    Value a;
    Value b;
    int steps = 0;
    int completions = 0;
    const Sequence restart = Tweens::Sequence()
                                 .Append(a.To(1.0f, 1.0f).SetEase(Ease::Linear))
                                 .Append(b.To(1.0f, 1.0f).SetEase(Ease::Linear))
                                 .SetLoops(2)
                                 .OnStepComplete([&] { ++steps; })
                                 .OnComplete([&] { ++completions; });
    Value pulse;
    const Sequence yoyo =
        Tweens::Sequence().Append(pulse.To(1.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(-1, LoopType::Yoyo);

    // 1.5 s in: the first step is done, the second is half way, and the yoyo is half way back.
    Step(0.5f, 3);
    EXPECT_NEAR(a.Current, 1.0f, 1e-5f);
    EXPECT_NEAR(b.Current, 0.5f, 1e-5f);
    EXPECT_NEAR(pulse.Current, 0.5f, 1e-5f) << "yoyo on its way back";
    // 2.5 s in: the restarted timeline is 0.5 s into its second round, so the second step has not
    // begun again and must show its start value.
    Step(0.5f, 2);
    EXPECT_NEAR(a.Current, 0.5f, 1e-5f);
    EXPECT_NEAR(b.Current, 0.0f, 1e-5f) << "a restart puts later steps back to their start";
    EXPECT_NEAR(pulse.Current, 0.5f, 1e-5f);
    // 4 s in, two rounds of 2 s are over. The step callback ran once per round, not once per
    // nested tween.
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(a.Current, 1.0f);
    EXPECT_FLOAT_EQ(b.Current, 1.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(restart.IsActive());

    Step(0.25f);  // 4.25 s: forward again
    EXPECT_NEAR(pulse.Current, 0.25f, 1e-4f);
    // A very long frame must not end an endless sequence.
    Step(100.0f);
    EXPECT_TRUE(yoyo.IsActive());
}

// Completing by Kill(true) moves each nested tween to its end and runs its OnComplete, then the
// sequence's own, but leaves out callbacks placed on the timeline. Plain Kill stops everything
// where it stands.
TEST_F(SequenceTest, KillWithCompletionSkipsInsertedCallbacks) {
    Value a;
    Value b{5.0f};
    int nestedCompletions = 0;
    int inserted = 0;
    int completions = 0;
    // The handle is kept so that the nested tween can be addressed directly later on.
    const Tween first = a.To(1.0f, 1.0f).OnComplete([&] { ++nestedCompletions; });
    const Sequence sequence = Tweens::Sequence()
                                  .Append(first)
                                  .InsertCallback(0.5f, [&] { ++inserted; })
                                  .Append(b.To(2.0f, 1.0f).OnComplete([&] { ++nestedCompletions; }))
                                  .AppendCallback([&] { ++inserted; })
                                  .OnComplete([&] { ++completions; });
    Value c;
    const Sequence stopped =
        Tweens::Sequence().Append(c.To(1.0f, 1.0f).SetEase(Ease::Linear)).OnComplete([&] { ++completions; });
    Step(0.25f);

    // Has no effect: the tween now belongs to the sequence and ends along with it below.
    first.Kill();
    EXPECT_TRUE(first.IsActive()) << "a nested tween is controlled through its sequence";
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(a.Current, 1.0f);
    EXPECT_FLOAT_EQ(b.Current, 2.0f) << "a step never reached still reads its start and ends";
    EXPECT_EQ(nestedCompletions, 2);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(first.IsActive());

    // Stopped after 0.25 s of a linear move to 1, so the value stays at 0.25 and the completion
    // count does not rise.
    stopped.Kill();
    Step(1.0f);
    EXPECT_FLOAT_EQ(c.Current, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, CallbacksMayEndTheirOwnSequence) {
    Value a;
    int late = 0;
    int completions = 0;
    // Declared before it is assigned because the callback captures the handle by reference and
    // needs it filled by the time it runs.
    Sequence selfCompleting;
    selfCompleting = Tweens::Sequence()
                         .Append(a.To(1.0f, 1.0f))
                         .InsertCallback(0.5f, [&] { selfCompleting.Kill(true); })
                         .InsertCallback(0.6f, [&] { ++late; })
                         .OnComplete([&] { ++completions; });

    // A nested tween's completion kills its sequence and starts another one.
    Value b;
    Value c;
    Sequence first;
    Sequence second;
    first = Tweens::Sequence()
                .Append(b.To(1.0f, 0.5f).OnComplete([&] {
                    // Killing the running sequence from inside its own nested callback must stop
                    // the later step to 2, so the value stays at 1. The new sequence is created
                    // while the manager is in the middle of an update.
                    first.Kill();
                    second = Tweens::Sequence().Append(c.To(1.0f, 0.5f).SetEase(Ease::Linear));
                }))
                .Append(b.To(2.0f, 0.5f));

    // Both callbacks fall at 0.5 s, in the second frame. The new sequence has not moved yet: it
    // takes its first time from the next update.
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(a.Current, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(late, 0);
    EXPECT_FALSE(selfCompleting.IsActive());
    EXPECT_FLOAT_EQ(b.Current, 1.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(c.Current, 0.0f);

    Step(0.25f);
    EXPECT_FLOAT_EQ(b.Current, 1.0f);
    EXPECT_NEAR(c.Current, 0.5f, 1e-5f);
    // Only the sequence started in the callback is left, half way through its 0.5 s.
    EXPECT_EQ(tweens.ActiveSequenceCount(), 1);
}

TEST_F(SequenceTest, RealTimeSequencePlaysAtTimeScaleZero) {
    Value scaled;
    Value real;
    Tweens::Sequence().Append(scaled.To(1.0f, 1.0f).SetEase(Ease::Linear));
    Tweens::Sequence().Append(real.To(1.0f, 1.0f).SetEase(Ease::Linear)).SetUpdate(true);
    // The first argument is scaled time and the second real time, so this is a half-second frame
    // with time frozen.
    tweens.Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(scaled.Current, 0.0f);
    EXPECT_NEAR(real.Current, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, DelayRunsOnceBeforeTheFirstLoop) {
    Value v;
    const Sequence sequence = Tweens::Sequence().Append(v.To(1.0f, 1.0f)).SetLoops(2).SetDelay(0.5f);
    // The whole run is 0.5 + 2 x 1.0 = 2.5 s, or ten frames. After nine it must still play and
    // after ten be over; a delay repeated for each loop would make it 3 s.
    Step(0.25f, 9);
    EXPECT_TRUE(sequence.IsActive());
    Step(0.25f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, TimelineLocksOnceItPlays) {
    LogCapture log;
    Value a;
    Value b;
    Value c;
    const Sequence sequence = Tweens::Sequence().Append(a.To(1.0f, 1.0f));
    const Tween played = b.To(1.0f, 2.0f).SetEase(Ease::Linear);
    Step(0.5f);

    // Both calls are refused and logged, as the sequence has already played. The refused tween
    // stays alive on its own: 0.5 s into its 1 s move to 2 it reads 1.
    sequence.Append(c.To(2.0f, 1.0f).SetEase(Ease::Linear)).AppendInterval(1.0f);
    // The opposite case, and the third log entry: a new sequence refuses a tween that has already
    // played by itself.
    Tweens::Sequence().Append(played);
    EXPECT_EQ(log.Entries().size(), 3u);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    Step(0.5f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_NEAR(b.Current, 0.5f, 1e-5f) << "a refused tween keeps playing on its own";
    EXPECT_NEAR(c.Current, 1.0f, 1e-5f);
}

}  // namespace
