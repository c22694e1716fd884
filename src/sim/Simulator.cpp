#include "sim/Simulator.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <span>

#include "sim/Match.h"
#include "sim/QuietLog.h"
#include "sim/Report.h"
#include "sim/Summary.h"

namespace sim {

namespace {

std::filesystem::path ProcessPrefsPath() {
    return Match::ScratchFolder() / ("starduel-sim-" + std::to_string(getpid()) + ".json");
}

void PlayShare(const std::vector<MatchSetup>& setups, int first, int stride, auto&& deliver) {
    const std::filesystem::path prefs = ProcessPrefsPath();
    for (int i = first; i < static_cast<int>(setups.size()); i += stride) {
        MatchRecord record = Match::Play(setups[static_cast<size_t>(i)], prefs);
        record.Index = i;
        deliver(record);
    }
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

[[noreturn]] void RunWorker(const std::vector<MatchSetup>& setups, int first, int stride, int fd) {
    bool ok = true;
    PlayShare(setups, first, stride,
              [&](const MatchRecord& record) { ok = ok && WriteAll(fd, &record, sizeof record); });
    close(fd);
    _exit(ok ? 0 : 1);  // no exit handlers: they belong to the parent
}

struct Worker {
    pid_t Pid = -1;
    int Fd = -1;
    std::vector<char> Pending;  // a record split across reads
};

// Drains every worker's pipe as data comes, so no worker stalls on a full pipe.
bool Collect(std::vector<Worker>& workers, std::vector<MatchRecord>& records, std::vector<bool>& filled) {
    bool ok = true;
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        for (const Worker& w : workers)
            if (w.Fd >= 0) fds.push_back({w.Fd, POLLIN, 0});
        if (fds.empty()) return ok;
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (Worker& w : workers) {
            if (w.Fd < 0) continue;
            const auto it =
                std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == w.Fd; });
            if (it == fds.end() || it->revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(w.Fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ok = ok && w.Pending.empty();
                close(w.Fd);
                w.Fd = -1;
                continue;
            }
            w.Pending.insert(w.Pending.end(), buffer, buffer + got);
            size_t used = 0;
            for (; w.Pending.size() - used >= sizeof(MatchRecord); used += sizeof(MatchRecord)) {
                MatchRecord record;
                std::copy_n(w.Pending.data() + used, sizeof record, reinterpret_cast<char*>(&record));
                const size_t index = static_cast<size_t>(record.Index);
                if (record.Index < 0 || index >= records.size()) return false;
                records[index] = record;
                filled[index] = true;
            }
            w.Pending.erase(w.Pending.begin(), w.Pending.begin() + static_cast<std::ptrdiff_t>(used));
        }
    }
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

std::vector<MatchSetup> Simulator::Setups(const SimulateOptions& options,
                                          const std::vector<Pairing>& pairings) {
    std::vector<MatchSetup> setups;
    setups.reserve(pairings.size() * static_cast<size_t>(std::max(options.Matches, 0)));
    for (const Pairing& pairing : pairings) {
        for (int i = 0; i < options.Matches; ++i) {
            MatchSetup setup;
            setup.Bottom = pairing.Bottom;
            setup.Top = pairing.Top;
            setup.Level = options.Level;
            setup.BottomLevel = options.Level1;
            setup.MaxSeconds = options.MaxSeconds;
            setup.Seed = MatchSeed(options.Seed, static_cast<int>(setups.size()));
            setups.push_back(setup);
        }
    }
    return setups;
}

bool Simulator::PlayAll(const std::vector<MatchSetup>& setups, int jobs, std::vector<MatchRecord>& records) {
    const QuietLog quiet;
    records.assign(setups.size(), MatchRecord{});
    jobs = std::clamp(jobs, 1, std::max(static_cast<int>(setups.size()), 1));
    if (jobs == 1) {
        PlayShare(setups, 0, 1,
                  [&](const MatchRecord& record) { records[static_cast<size_t>(record.Index)] = record; });
        return true;
    }
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    bool ok = true;
    for (int j = 0; j < jobs; ++j) {
        int ends[2];
        if (pipe(ends) != 0) {
            ok = false;
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            for (int k = 0; k < j; ++k) close(workers[static_cast<size_t>(k)].Fd);
            RunWorker(setups, j, jobs, ends[1]);
        }
        close(ends[1]);
        if (pid < 0) {
            close(ends[0]);
            ok = false;
            break;
        }
        workers[static_cast<size_t>(j)] = {pid, ends[0], {}};
    }
    std::vector<bool> filled(setups.size(), false);
    ok = Collect(workers, records, filled) && ok;
    for (const Worker& w : workers) {
        if (w.Pid <= 0) continue;
        int status = 0;
        while (waitpid(w.Pid, &status, 0) < 0 && errno == EINTR) {
        }
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok && std::all_of(filled.begin(), filled.end(), [](bool f) { return f; });
}

int Simulator::Run(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    if (options.Matches < 1 || options.Jobs < 1 || !(options.MaxSeconds > 0.0f)) {
        err << "simulate: --matches, --jobs and the match cap must be positive\n";
        return EXIT_BAD_OPTIONS;
    }
    const CatalogueNames catalogue = CatalogueNames::Load();
    std::string error;
    const std::vector<Pairing> pairings = Pairings(options, catalogue, error);
    if (pairings.empty()) {
        err << "simulate: " << error << "\n";
        return EXIT_BAD_OPTIONS;
    }
    std::vector<MatchRecord> records;
    if (!PlayAll(Setups(options, pairings), options.Jobs, records)) {
        err << "simulate: a worker process failed\n";
        return EXIT_WORKER_FAILED;
    }
    std::vector<Summary> summaries;
    const std::span<const MatchRecord> all(records);
    for (size_t p = 0; p < pairings.size(); ++p)
        summaries.push_back(Summary::Of(
            all.subspan(p * static_cast<size_t>(options.Matches), static_cast<size_t>(options.Matches))));
    if (options.Json)
        Report::Json(options, pairings, summaries, out);
    else
        Report::Table(options, pairings, summaries, out);
    return 0;
}

}  // namespace sim
