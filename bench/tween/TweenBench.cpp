#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include <glm/glm.hpp>

#include "AllocationCounter.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/tween/detail/TweenExtra.h"

using namespace engine;

namespace {

constexpr int TWEENS = 10000;
constexpr int FRAMES = 600;
constexpr float FRAME = 1.0f / 60.0f;

double ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Processor time of `body` on this thread, in nanoseconds: on a busy machine, time spent waiting
// for a core is not the code's. Counters computed from it print as plain numbers, which the rate
// counters' inverted form does not.
template <class F>
double Nanoseconds(F&& body) {
    const double start = ThreadNanoseconds();
    body();
    return ThreadNanoseconds() - start;
}

// 0 -> 1 over 1 s with OutQuad, looping so that all of them stay active for the 600 frames.
void StartFloatTweens(std::vector<float>& values) {
    for (float& value : values) {
        float* target = &value;
        Tweens::To([target] { return *target; }, [target](float v) { *target = v; }, 1.0f, 1.0f)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1);
    }
}

// The floor the tween update is held to: the same looping OutQuad floats as plain records
// advanced inline, with nothing of a tween library around them (no handles, callbacks, loops
// other than restart, or targets that may go away).
struct PlainTween {
    float* Target;
    float Start;
    float Change;
    float Elapsed;
    float Duration;
};

std::vector<PlainTween> PlainTweens(std::vector<float>& values) {
    std::vector<PlainTween> plain;
    for (float& value : values) plain.push_back({&value, 0.0f, 1.0f, 0.0f, 1.0f});
    return plain;
}

void AdvancePlain(std::vector<PlainTween>& plain, float delta) {
    for (PlainTween& tween : plain) {
        tween.Elapsed += delta;
        if (tween.Elapsed >= tween.Duration) tween.Elapsed -= tween.Duration;
        const float t = tween.Elapsed / tween.Duration;
        *tween.Target = tween.Start + tween.Change * (t * (2.0f - t));
    }
}

// The tween update and its floor, frame runs of each taking turns in every iteration, so that the
// ratio (x_floor) is taken under the same conditions.
void BM_TweenFloatUpdate(benchmark::State& state) {
    TweenManager tweens;
    TweenManager::SetCurrent(&tweens);
    tweens.SetCapacity(TWEENS, TweenManager::DEFAULT_SEQUENCE_CAPACITY);
    std::vector<float> values(TWEENS);
    StartFloatTweens(values);  // warm the pool once
    tweens.KillAll();
    bench::AllocationScope startAllocations;
    StartFloatTweens(values);
    const size_t allocationsPerStart = startAllocations.Count();

    std::vector<float> plainValues(TWEENS);
    std::vector<PlainTween> plain = PlainTweens(plainValues);
    size_t updateAllocations = 0;
    double nanoseconds = 0.0;
    double floorNanoseconds = 0.0;
    for (auto _ : state) {
        bench::AllocationScope allocations;
        nanoseconds += Nanoseconds([&] {
            for (int frame = 0; frame < FRAMES; ++frame) tweens.Update(FRAME, FRAME);
        });
        updateAllocations += allocations.Count();
        floorNanoseconds += Nanoseconds([&] {
            for (int frame = 0; frame < FRAMES; ++frame) {
                AdvancePlain(plain, FRAME);
                benchmark::ClobberMemory();
            }
        });
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(plainValues.data());
        benchmark::ClobberMemory();
    }
    const double updates = static_cast<double>(state.iterations()) * TWEENS * FRAMES;
    state.counters["ns_per_update"] = nanoseconds / updates;
    state.counters["floor_ns_per_update"] = floorNanoseconds / updates;
    state.counters["x_floor"] = nanoseconds / floorNanoseconds;
    state.counters["bytes_per_tween"] = sizeof(detail::TweenCore);
    state.counters["cold_bytes_per_tween"] = sizeof(detail::TweenExtra);
    state.counters["allocs_start_10k"] = static_cast<double>(allocationsPerStart);
    state.counters["allocs_update"] = static_cast<double>(updateAllocations);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenFloatUpdate)->Unit(benchmark::kMillisecond);

// Starting a tween with a completion callback from a warm pool, and killing it again.
void BM_TweenStartAndKill(benchmark::State& state) {
    TweenManager tweens;
    TweenManager::SetCurrent(&tweens);
    tweens.SetCapacity(TWEENS, TweenManager::DEFAULT_SEQUENCE_CAPACITY);
    std::vector<float> values(TWEENS);
    int completions = 0;
    auto startAll = [&] {
        for (float& value : values) {
            float* target = &value;
            Tweens::To([target] { return *target; }, [target](float v) { *target = v; }, 1.0f, 0.3f)
                .SetDelay(0.1f)
                .OnComplete([&completions] { ++completions; });
        }
    };
    startAll();
    tweens.KillAll();
    size_t allocations = 0;
    double nanoseconds = 0.0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        nanoseconds += Nanoseconds([&] {
            startAll();
            tweens.KillAll();
        });
        allocations += scope.Count();
    }
    state.counters["ns_per_start_and_kill"] =
        nanoseconds / (static_cast<double>(state.iterations()) * TWEENS);
    state.counters["allocs"] = static_cast<double>(allocations);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenStartAndKill)->Unit(benchmark::kMillisecond);

// The reward fly-in with 70 icons in one sequence: scatter, staggered flights, a tick per
// landing and a final callback; built, then played to its end at 60 frames a second.
struct Icon {
    glm::vec2 Anchored{0.0f};
    glm::vec3 World{0.0f};
    bool Landed = false;
};

Sequence BuildBurst(std::vector<Icon>& icons, int& ticks, bool& finished) {
    const Sequence sequence = Tweens::Sequence();
    float stagger = 0.0f;
    for (int k = 0; k < static_cast<int>(icons.size()); ++k) {
        Icon* icon = &icons[k];
        icon->Landed = false;
        sequence.Insert(
            0.0f, Tweens::To([icon] { return icon->Anchored; }, [icon](glm::vec2 v) { icon->Anchored = v; },
                             icon->Anchored + glm::vec2(30.0f, -20.0f), 0.3f)
                      .SetEase(Ease::OutQuad));
        const float flight = std::max(0.1f, 0.7f - 0.02f * static_cast<float>(k));
        const float takeOff = 0.3f + stagger;
        sequence.InsertCallback(takeOff + flight, [&ticks] { ++ticks; });
        sequence.Insert(takeOff,
                        Tweens::To([icon] { return icon->World; }, [icon](glm::vec3 v) { icon->World = v; },
                                   glm::vec3(400.0f, 900.0f, 0.0f), flight)
                            .SetEase(Ease::OutQuad)
                            .OnComplete([icon] { icon->Landed = true; }));
        stagger += std::max(0.0f, 0.1f - 0.005f * static_cast<float>(k));
    }
    sequence.AppendCallback([&finished] { finished = true; });
    return sequence;
}

void BM_TweenRewardBurst70(benchmark::State& state) {
    TweenManager tweens;
    TweenManager::SetCurrent(&tweens);
    std::vector<Icon> icons(70);
    int ticks = 0;
    bool finished = false;
    BuildBurst(icons, ticks, finished).Kill();  // warm the sequence's timeline storage
    tweens.Update(FRAME, FRAME);

    size_t frames = 0;
    size_t allocations = 0;
    double buildNanoseconds = 0.0;
    double playNanoseconds = 0.0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        Sequence sequence;
        buildNanoseconds += Nanoseconds([&] { sequence = BuildBurst(icons, ticks, finished); });
        finished = false;
        playNanoseconds += Nanoseconds([&] {
            while (sequence.IsActive()) {
                tweens.Update(FRAME, FRAME);
                ++frames;
            }
        });
        allocations += scope.Count();
    }
    state.counters["us_per_frame"] = playNanoseconds * 1e-3 / static_cast<double>(frames);
    state.counters["us_build"] = buildNanoseconds * 1e-3 / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["allocs_per_burst"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenRewardBurst70)->Unit(benchmark::kMicrosecond);

}  // namespace
