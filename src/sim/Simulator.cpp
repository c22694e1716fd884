#include "sim/Simulator.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <ostream>

#include "sim/Match.h"
#include "sim/QuietLog.h"
#include "sim/Report.h"
#include "sim/RunFolder.h"
#include "sim/Tally.h"

namespace sim {

namespace {

// Matches first, first + stride, ... of the run, each record handed to `deliver` until it returns
// false.
void PlayShare(const SimulateOptions& options, const std::vector<Pairing>& pairings, int first, int stride,
               const std::filesystem::path& prefs, auto&& deliver) {
    const int64_t count = Simulator::MatchCount(options, pairings);
    for (int64_t i = first; i < count; i += stride) {
        const int index = static_cast<int>(i);
        MatchRecord record = Match::Play(Simulator::Setup(options, pairings, index), prefs);
        record.Index = index;
        if (!deliver(record)) return;
    }
}

// Repeats `transfer` (a read or a write of at most n bytes at a pointer) until `size` bytes have
// moved; false on an error or the end of the pipe.
template <class Byte, class Transfer>
bool TransferAll(Byte* bytes, size_t size, Transfer transfer) {
    while (size > 0) {
        const ssize_t moved = transfer(bytes, size);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) return false;
        bytes += moved;
        size -= static_cast<size_t>(moved);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    return TransferAll(static_cast<const char*>(data), size,
                       [fd](const char* bytes, size_t n) { return write(fd, bytes, n); });
}

bool ReadAll(int fd, void* data, size_t size) {
    return TransferAll(static_cast<char*>(data), size,
                       [fd](char* bytes, size_t n) { return read(fd, bytes, n); });
}

[[noreturn]] void RunWorker(const SimulateOptions& options, const std::vector<Pairing>& pairings,
                            const RunFolder& folder, int first, int stride, int fd) {
    bool ok = true;
    PlayShare(options, pairings, first, stride, folder.StoreOfThisProcess(), [&](const MatchRecord& record) {
        ok = WriteAll(fd, &record, sizeof record);
        return ok;
    });
    close(fd);
    _exit(ok ? 0 : 1);  // no exit handlers: they belong to the parent
}

struct Worker {
    pid_t Pid = -1;
    int Fd = -1;
};

// Takes the records in match order: worker j plays matches j, j + jobs, ... A worker that runs
// ahead fills its pipe and waits there, so nothing piles up in this process.
bool Collect(const std::vector<Worker>& workers, int64_t count, const Simulator::RecordSink& sink) {
    for (int64_t i = 0; i < count; ++i) {
        MatchRecord record;
        const Worker& worker = workers[static_cast<size_t>(i % static_cast<int64_t>(workers.size()))];
        if (!ReadAll(worker.Fd, &record, sizeof record) || record.Index != i) return false;
        sink(record);
    }
    return true;
}

// After a failure the other workers are killed rather than left to play on.
bool Stop(const std::vector<Worker>& workers, bool ok) {
    for (const Worker& w : workers) {
        close(w.Fd);
        if (!ok) kill(w.Pid, SIGKILL);
    }
    for (const Worker& w : workers) {
        int status = 0;
        while (waitpid(w.Pid, &status, 0) < 0 && errno == EINTR) {
        }
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

SideSetup ParseSide(const std::string& ship, const std::string& weapons) {
    SideSetup side;
    side.Ship = ship;
    if (weapons == SideSetup::RANDOM) return side;
    const size_t comma = weapons.find(',');
    side.WeaponA = weapons.substr(0, comma);
    side.WeaponB = comma == std::string::npos ? side.WeaponA : weapons.substr(comma + 1);
    return side;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string CheckSide(const SideSetup& side, const CatalogueNames& catalogue) {
    if (side.Ship != SideSetup::RANDOM && !catalogue.HasShip(side.Ship))
        return "no ship named \"" + side.Ship + "\" (ships: " + Joined(catalogue.Ships) + ")";
    for (const std::string* weapon : {&side.WeaponA, &side.WeaponB}) {
        if (*weapon == SideSetup::RANDOM || catalogue.HasWeapon(*weapon)) continue;
        std::vector<std::string> weapons;
        for (const CatalogueNames::Weapon& w : catalogue.Weapons) weapons.push_back(w.Name);
        return "no weapon named \"" + *weapon + "\" (weapons: " + Joined(weapons) + ")";
    }
    return {};
}

std::vector<Pairing> ShipMatrix(const CatalogueNames& catalogue) {
    const std::vector<std::string> best = catalogue.BestWeapons();
    std::vector<Pairing> pairings;
    if (best.empty()) return pairings;
    for (const std::string& bottom : catalogue.Ships)
        for (const std::string& top : catalogue.Ships)
            pairings.push_back({{bottom, best.front(), best.back()}, {top, best.front(), best.back()}});
    return pairings;
}

std::vector<Pairing> WeaponMatrix(const std::string& ship, const SideSetup& top,
                                  const CatalogueNames& catalogue) {
    std::vector<Pairing> pairings;
    const auto& weapons = catalogue.Weapons;
    for (size_t a = 0; a < weapons.size(); ++a)
        for (size_t b = a + 1; b < weapons.size(); ++b)
            pairings.push_back({{ship, weapons[a].Name, weapons[b].Name}, top});
    return pairings;
}

std::string TooManyMatches(const SimulateOptions& options, size_t rows, int64_t count) {
    return std::to_string(rows) + " rows of --matches " + std::to_string(options.Matches) + " make " +
           std::to_string(count) + " matches; a run plays at most " +
           std::to_string(SimulateOptions::MAX_MATCHES) + " (a match's seed comes from its 32-bit number)";
}

}  // namespace

uint32_t Simulator::MatchSeed(uint32_t runSeed, int index) {
    // splitmix64 over the pair, so neighbouring indices give unrelated seeds.
    uint64_t z =
        (static_cast<uint64_t>(runSeed) << 32 | static_cast<uint32_t>(index)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

std::vector<Pairing> Simulator::Pairings(const SimulateOptions& options, const CatalogueNames& catalogue,
                                         std::string& error) {
    error.clear();
    if (catalogue.Ships.empty() || catalogue.Weapons.empty()) {
        error = "the catalogue holds no ship or no weapon";
        return {};
    }
    const SideSetup bottom = ParseSide(options.Ship1, options.Weapons1);
    const SideSetup top = ParseSide(options.Ship2, options.Weapons2);
    for (const SideSetup* side : {&bottom, &top}) {
        error = CheckSide(*side, catalogue);
        if (!error.empty()) return {};
    }
    if (!options.Matrix) return {{bottom, top}};
    if (bottom.Ship == SideSetup::RANDOM) return ShipMatrix(catalogue);
    return WeaponMatrix(bottom.Ship, top, catalogue);
}

int64_t Simulator::MatchCount(const SimulateOptions& options, const std::vector<Pairing>& pairings) {
    return static_cast<int64_t>(pairings.size()) * std::max(options.Matches, 0);
}

MatchSetup Simulator::Setup(const SimulateOptions& options, const std::vector<Pairing>& pairings, int index) {
    const Pairing& pairing = pairings[static_cast<size_t>(index / options.Matches)];
    MatchSetup setup;
    setup.Bottom = pairing.Bottom;
    setup.Top = pairing.Top;
    setup.Level = options.Level;
    setup.BottomLevel = options.Level1;
    setup.MaxSeconds = options.MaxSeconds;
    setup.Seed = MatchSeed(options.Seed, index);
    return setup;
}

bool Simulator::PlayAll(const SimulateOptions& options, const std::vector<Pairing>& pairings,
                        const RunFolder& folder, const RecordSink& sink) {
    const QuietLog quiet;
    const int64_t count = MatchCount(options, pairings);
    const int jobs = static_cast<int>(std::clamp<int64_t>(options.Jobs, 1, std::max<int64_t>(count, 1)));
    if (jobs == 1) {
        PlayShare(options, pairings, 0, 1, folder.StoreOfThisProcess(), [&](const MatchRecord& record) {
            sink(record);
            return true;
        });
        return true;
    }
    std::vector<Worker> workers;
    bool ok = true;
    for (int j = 0; j < jobs && ok; ++j) {
        int ends[2];
        if (pipe(ends) != 0) {
            ok = false;
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            for (const Worker& w : workers) close(w.Fd);
            RunWorker(options, pairings, folder, j, jobs, ends[1]);
        }
        close(ends[1]);
        ok = pid > 0;
        if (ok)
            workers.push_back({pid, ends[0]});
        else
            close(ends[0]);
    }
    return Stop(workers, ok && Collect(workers, count, sink));
}

int Simulator::Run(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.InLimits()) {
        err << "simulate: an option is outside its limits (see starduel simulate --help)\n";
        return EXIT_BAD_OPTIONS;
    }
    std::string error;
    const std::unique_ptr<RunFolder> folder = RunFolder::Create(error);
    if (!folder) {
        err << "simulate: " << error << "\n";
        return EXIT_WORKER_FAILED;
    }
    const CatalogueNames catalogue = CatalogueNames::Load(folder->StoreOfThisProcess());
    const std::vector<Pairing> pairings = Pairings(options, catalogue, error);
    if (pairings.empty()) {
        err << "simulate: " << error << "\n";
        return EXIT_BAD_OPTIONS;
    }
    if (const int64_t count = MatchCount(options, pairings); count > SimulateOptions::MAX_MATCHES) {
        err << "simulate: " << TooManyMatches(options, pairings.size(), count) << "\n";
        return EXIT_BAD_OPTIONS;
    }
    std::vector<Tally> tallies(pairings.size());
    const bool played = PlayAll(options, pairings, *folder, [&](const MatchRecord& record) {
        tallies[static_cast<size_t>(record.Index / options.Matches)].Add(record);
    });
    if (!played) {
        err << "simulate: a worker process failed\n";
        return EXIT_WORKER_FAILED;
    }
    std::vector<Summary> summaries;
    for (const Tally& tally : tallies) summaries.push_back(tally.Result());
    if (options.Json)
        Report::Json(options, pairings, summaries, out);
    else
        Report::Table(options, pairings, summaries, out);
    return 0;
}

}  // namespace sim
