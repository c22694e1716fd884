#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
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

// The processor clock of the mixer's thread (SDL names it "SDLAudioP..."), found among the
// process's threads; Linux gives any thread's clock from its id.
std::optional<clockid_t> MixerThreadClock() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.rfind("SDLAudioP", 0) != 0) continue;
        const auto tid = static_cast<clockid_t>(std::stol(task.path().filename().string()));
        constexpr clockid_t PER_THREAD_SCHEDULER_CLOCK = 6;
        return static_cast<clockid_t>((~tid) * 8) | PER_THREAD_SCHEDULER_CLOCK;
    }
    return std::nullopt;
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

    // A busy match: both ships on the fastest weapon (a salvo every 0.25 s), a shot landing
    // every few frames, the player hit now and then, a ship blowing up every four seconds.
    void BusyFrame(int frame) {
        if (frame % 15 == 0) Play(GameSounds::Cue::ShotPellet);
        if (frame % 15 == 7) Play(GameSounds::Cue::ShotFlak);
        if (frame % 12 == 3) Play(GameSounds::Cue::Hit);
        if (frame % 45 == 20) Play(GameSounds::Cue::PlayerHit);
        if (frame % 240 == 100) Play(GameSounds::Cue::Explosion);
    }

    // Far past any match: a sound started every frame and most channels sounding at once.
    void BarrageFrame(int frame) {
        Play(GameSounds::Cue::ShotBolt);
        if (frame % 2 == 0) Play(GameSounds::Cue::ShotFlak);
        if (frame % 5 == 0) Play(GameSounds::Cue::Hit);
        if (frame % 30 == 0) Play(GameSounds::Cue::PlayerHit);
        if (frame % 120 == 0) Play(GameSounds::Cue::Explosion);
    }

    void Frame(bool barrage, int frame) {
        if (barrage)
            BarrageFrame(frame);
        else
            BusyFrame(frame);
    }
};

// The whole cost of sound for a frame at 60 frames a second: the plays on the game's thread and
// the mixing of the effect channels and the music on the mixer's thread, in processor time of
// those two threads, with the frames paced in real time so the mixer has a frame's worth of audio
// to mix each time. Argument: 0 a busy match, 1 a barrage.
void BM_AudioMatchFrame(benchmark::State& state) {
    const bool barrage = state.range(0) == 1;
    UseDummyDriver();
    LoadedBank bank;
    if (bank.Audio.IsSilent()) {
        state.SkipWithError("no dummy audio device");
        return;
    }
    bank.Audio.PlayMusic(bank.Match);
    const std::optional<clockid_t> mixerClock = MixerThreadClock();
    if (!mixerClock) {
        state.SkipWithError("no mixer thread");
        return;
    }
    auto next = std::chrono::steady_clock::now();
    int frame = 0;
    for (; frame < WARM_FRAMES; ++frame) {
        bank.Frame(barrage, frame);
        std::this_thread::sleep_until(next += FRAME);
    }

    double playMs = 0.0;
    const double mixStart = CpuMilliseconds(*mixerClock);
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        const double start = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        bank.Frame(barrage, frame++);
        playMs += CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - start;
        std::this_thread::sleep_until(next += FRAME);
    }
    const auto allocated = static_cast<double>(allocations.Count());
    const double mixMs = CpuMilliseconds(*mixerClock) - mixStart;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = (playMs + mixMs) / frames;
    state.counters["play_ms_per_frame"] = playMs / frames;
    state.counters["mix_ms_per_frame"] = mixMs / frames;
    state.counters["allocs_per_frame"] = allocated / frames;
}
BENCHMARK(BM_AudioMatchFrame)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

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
