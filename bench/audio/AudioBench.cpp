#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "AllocationCounter.h"
#include "engine/audio/Audio.h"
#include "game/GameSounds.h"

namespace {

using game::GameSounds;

constexpr auto FRAME = std::chrono::microseconds(16667);
constexpr int WARM_FRAMES = 30;

double CpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// SDL's dummy driver mixes on its own thread in real time, as a sound card would, without one.
void UseDummyDriver() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

struct LoadedBank {
    engine::Audio Audio{true};
    std::array<engine::SoundId, GameSounds::CUE_COUNT> Sounds{};
    engine::TrackId Match;

    LoadedBank() {
        for (std::size_t cue = 0; cue < GameSounds::CUE_COUNT; ++cue)
            Sounds[cue] = Audio.AddSound(GameSounds::Recipe(GameSounds::Cue(cue)));
        Match = Audio.AddTrack(GameSounds::Loop(GameSounds::Track::Match));
    }

    void Play(GameSounds::Cue cue) {
        Audio.Play(Sounds[static_cast<std::size_t>(cue)], GameSounds::VariationOf(cue));
    }

    // A busy moment of a match: both ships firing, shots landing, now and then a ship hit hard.
    void Frame(int frame) {
        Play(GameSounds::Cue::ShotBolt);
        if (frame % 2 == 0) Play(GameSounds::Cue::ShotFlak);
        if (frame % 5 == 0) Play(GameSounds::Cue::Hit);
        if (frame % 30 == 0) Play(GameSounds::Cue::PlayerHit);
        if (frame % 120 == 0) Play(GameSounds::Cue::Explosion);
    }
};

// The whole cost of sound for a frame at 60 frames a second: the plays on the game's thread and
// the mixing of 16 effect channels and the music on the mixer's thread, in processor time, with
// the frames paced in real time so the mixer has a frame's worth of audio to mix each time.
void BM_AudioMatchFrame(benchmark::State& state) {
    UseDummyDriver();
    LoadedBank bank;
    if (bank.Audio.IsSilent()) {
        state.SkipWithError("no dummy audio device");
        return;
    }
    bank.Audio.PlayMusic(bank.Match);
    auto next = std::chrono::steady_clock::now();
    int frame = 0;
    for (; frame < WARM_FRAMES; ++frame) {
        bank.Frame(frame);
        std::this_thread::sleep_until(next += FRAME);
    }

    double playMs = 0.0;
    const double processStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        const double start = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        bank.Frame(frame++);
        playMs += CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - start;
        std::this_thread::sleep_until(next += FRAME);
    }
    const auto allocated = static_cast<double>(allocations.Count());
    const double processMs = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = processMs / frames;
    state.counters["play_ms_per_frame"] = playMs / frames;
    state.counters["allocs_per_frame"] = allocated / frames;
}
BENCHMARK(BM_AudioMatchFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up: synthesizing the bank, every cue in all its pitches and both loops.
void BM_AudioLoadBank(benchmark::State& state) {
    UseDummyDriver();
    for (auto _ : state) {
        LoadedBank bank;
        bank.Audio.AddTrack(GameSounds::Loop(GameSounds::Track::Menu));
        benchmark::DoNotOptimize(bank.Sounds);
    }
}
BENCHMARK(BM_AudioLoadBank)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
