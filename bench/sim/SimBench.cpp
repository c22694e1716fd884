#include <sched.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "sim/Match.h"
#include "sim/QuietLog.h"
#include "sim/RunFolder.h"
#include "sim/Simulator.h"

namespace {

constexpr uint32_t RUN_SEED = 7;

std::filesystem::path BenchPrefs() {
    return sim::Match::ScratchFolder() / "starduel-sim-bench.json";
}

sim::MatchSetup RandomMatch(int index) {
    sim::MatchSetup setup;
    setup.Seed = sim::Simulator::MatchSeed(RUN_SEED, index);
    return setup;
}

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
double StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1));
    return 0.0;
}

// Whole matches of random ships and weapons, computer against computer, engine set-up included.
void BM_SimulatedSecondsPerWallSecond(benchmark::State& state) {
    const sim::QuietLog quiet;
    int index = 0;
    double simulated = 0.0;
    for (auto _ : state) {
        const sim::MatchRecord record = sim::Match::Play(RandomMatch(index++), BenchPrefs());
        simulated += record.Seconds;
        benchmark::DoNotOptimize(record);
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["mean_match_s"] = simulated / static_cast<double>(index);
}
BENCHMARK(BM_SimulatedSecondsPerWallSecond)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Building a match and tearing it down, no frame played: the fixed cost every simulated match
// pays on top of its frames.
void BM_MatchSetUp(benchmark::State& state) {
    const sim::QuietLog quiet;
    int index = 0;
    for (auto _ : state) {
        const sim::Match match(RandomMatch(index++), BenchPrefs());
        benchmark::DoNotOptimize(match.Frames());
    }
}
BENCHMARK(BM_MatchSetUp)->Unit(benchmark::kMicrosecond);

template <class F>
double WallSeconds(F&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A sweep played by one process on one core, then by eight workers, in the same run: x_faster is
// the speed-up of the dealing. Run it pinned to eight distinct cores (taskset -c 0-7
// starduel_bench --benchmark_filter=EightJobs); the one-job half pins itself to the first of them.
void BM_EightJobsAgainstOne(benchmark::State& state) {
    constexpr int JOBS = 8;
    const sim::QuietLog quiet;
    std::string error;
    const std::unique_ptr<sim::RunFolder> folder = sim::RunFolder::Create(error);
    cpu_set_t allowed;
    if (!folder || sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        state.SkipWithError(folder ? "cannot read the processor affinity" : error.c_str());
        return;
    }
    cpu_set_t first;
    CPU_ZERO(&first);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &first);
            break;
        }
    sim::SimulateOptions options;
    options.Matches = static_cast<int>(state.range(0));
    options.Seed = 5;
    const std::vector<sim::Pairing> pairings(1);
    const auto play = [&](int jobs) {
        options.Jobs = jobs;
        sim::Simulator::PlayAll(options, pairings, {0, options.Matches}, *folder,
                                [](const sim::MatchRecord& record) { benchmark::DoNotOptimize(record); });
    };
    double one = 0.0;
    double eight = 0.0;
    for (auto _ : state) {
        sched_setaffinity(0, sizeof first, &first);
        one += WallSeconds([&] { play(1); });
        sched_setaffinity(0, sizeof allowed, &allowed);
        eight += WallSeconds([&] { play(JOBS); });
    }
    state.counters["one_job_s"] = one / static_cast<double>(state.iterations());
    state.counters["eight_jobs_s"] = eight / static_cast<double>(state.iterations());
    state.counters["x_faster"] = one / eight;
    state.counters["cores"] = CPU_COUNT(&allowed);
}
BENCHMARK(BM_EightJobsAgainstOne)->Arg(400)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// One headless frame of a crowded match: the two heaviest ships with the sprays of the two most
// expensive weapons, measured after the first seconds fill the field.
void BM_BusyMatchFrame(benchmark::State& state) {
    const sim::QuietLog quiet;
    sim::MatchSetup setup;
    setup.Bottom = {"Leviathan", "Vortex Spinner", "Scatter Storm"};
    setup.Top = {"Leviathan", "Vortex Spinner", "Scatter Storm"};
    setup.MaxSeconds = 1e9f;
    constexpr int WARM_FRAMES = 300;
    int seed = 0;
    auto fresh = [&] {
        setup.Seed = sim::Simulator::MatchSeed(RUN_SEED, seed++);
        auto match = std::make_unique<sim::Match>(setup, BenchPrefs());
        for (int i = 0; i < WARM_FRAMES && !match->Finished(); ++i) match->Step();
        return match;
    };
    std::unique_ptr<sim::Match> match = fresh();
    for (auto _ : state) {
        if (match->Finished()) {
            state.PauseTiming();
            match.reset();
            match = fresh();
            state.ResumeTiming();
        }
        match->Step();
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyMatchFrame)->Unit(benchmark::kMicrosecond);

// A 1,000-match run in one process: resident memory before, after the first 100 (warm) and at
// the end, and the peak. Flat means the last two match.
void BM_ThousandMatchMemory(benchmark::State& state) {
    const sim::QuietLog quiet;
    for (auto _ : state) {
        const double before = StatusKb("VmRSS");
        double warm = 0.0;
        for (int i = 0; i < 1000; ++i) {
            benchmark::DoNotOptimize(sim::Match::Play(RandomMatch(i), BenchPrefs()));
            if (i == 99) warm = StatusKb("VmRSS");
        }
        state.counters["rss_before_kb"] = before;
        state.counters["rss_after_100_kb"] = warm;
        state.counters["rss_after_1000_kb"] = StatusKb("VmRSS");
        state.counters["peak_rss_kb"] = StatusKb("VmHWM");
    }
}
BENCHMARK(BM_ThousandMatchMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
