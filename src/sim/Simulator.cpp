/*
 * Runs a whole simulation: it turns the options into rows of pairings, numbers the matches row
 * after row, plays them through the worker pool and feeds each record to the totals and, for a
 * shard, to its writer. A match's setup and seed follow from the options, the rows and its number
 * alone, so neither the number of workers nor the split into shards changes them. Run makes its
 * refusals before it writes to `out`, and the run folder must exist before the catalogue is loaded
 * or a match is played.
 */
#include "sim/Simulator.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>

#include "sim/Match.h"
#include "sim/QuietLog.h"
#include "sim/RunFolder.h"
#include "sim/ShardWriter.h"
#include "sim/Totals.h"
#include "sim/WorkerPool.h"

namespace sim {

namespace {

// Splits at the first comma and keeps spaces: "A,B" gives A and B, and a single "A" gives A twice.
// Names are checked later, by CheckSide.
SideSetup ParseSide(const std::string& ship, const std::string& weapons) {
    SideSetup side;
    side.Ship = ship;
    if (SideSetup::IsDraw(weapons)) {
        side.WeaponA = side.WeaponB = weapons;
        return side;
    }
    const size_t comma = weapons.find(',');
    // Without a comma, `comma` is npos and substr returns the whole text.
    side.WeaponA = weapons.substr(0, comma);
    side.WeaponB = comma == std::string::npos ? side.WeaponA : weapons.substr(comma + 1);
    return side;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Returns the message for the first name that is not in the catalogue, or empty text when the side
// can be used. Draw words are not looked up, as the match picks the names itself.
std::string CheckSide(const SideSetup& side, const CatalogueNames& catalogue) {
    if (!SideSetup::IsDraw(side.Ship) && !catalogue.HasShip(side.Ship))
        return "no ship named \"" + side.Ship + "\" (ships: " + Joined(catalogue.Ships) + ")";
    for (const std::string* weapon : {&side.WeaponA, &side.WeaponB}) {
        if (SideSetup::IsDraw(*weapon) || catalogue.HasWeapon(*weapon)) continue;
        std::vector<std::string> weapons;
        for (const CatalogueNames::Weapon& w : catalogue.Weapons) weapons.push_back(w.Name);
        return "no weapon named \"" + *weapon + "\" (weapons: " + Joined(weapons) + ")";
    }
    return {};
}

// Covers both orders and each ship against itself, so 3 ships make 9 rows. All sides carry the
// same two weapons, so rows differ only in their ships.
std::vector<Pairing> ShipMatrix(const CatalogueNames& catalogue) {
    const std::vector<std::string> best = catalogue.BestWeapons();
    std::vector<Pairing> pairings;
    if (best.empty()) return pairings;
    for (const std::string& bottom : catalogue.Ships)
        for (const std::string& top : catalogue.Ships)
            pairings.push_back({{bottom, best.front(), best.back()}, {top, best.front(), best.back()}});
    return pairings;
}

// Starting `b` after `a` gives each pair once and never a weapon with itself: 4 weapons make 3 + 2
// + 1 = 6 rows.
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

// The run seed fills the upper 32 bits and the index the lower, so run seed 1 and index 2 start
// from 0x0000000100000002. Changing any step here changes the matches that a given --seed plays.
uint32_t Simulator::MatchSeed(uint32_t runSeed, int index) {
    // splitmix64 over the pair, so neighbouring indices give unrelated seeds.
    uint64_t z =
        (static_cast<uint64_t>(runSeed) << 32 | static_cast<uint32_t>(index)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Only the upper half of the mixed value is kept, so two indices can still end up with the
    // same seed.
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
    // Both sides are checked before the matrix is considered, so an unknown --ship2 is refused
    // even when the ship matrix would not use it.
    for (const SideSetup* side : {&bottom, &top}) {
        error = CheckSide(*side, catalogue);
        if (!error.empty()) return {};
    }
    if (!options.Matrix) return {{bottom, top}};
    // A drawn bottom ship means that none was fixed, which selects the ship matrix; that one
    // ignores both sides' options. The weapon matrix uses the bottom ship and the whole top side,
    // but not --weapons1.
    if (SideSetup::IsDraw(bottom.Ship)) return ShipMatrix(catalogue);
    return WeaponMatrix(bottom.Ship, top, catalogue);
}

// Multiplies in 64 bits so that Run can compare the true count with the limit before matches are
// numbered in 32 bits.
int64_t Simulator::MatchCount(const SimulateOptions& options, const std::vector<Pairing>& pairings) {
    return static_cast<int64_t>(pairings.size()) * std::max(options.Matches, 0);
}

// Needs Matches of at least 1 and an index below MatchCount. Rows take consecutive blocks of
// indices: with 100 matches per row, index 250 falls in row 250 / 100 = 2, the third.
MatchSetup Simulator::Setup(const SimulateOptions& options, const std::vector<Pairing>& pairings, int index) {
    const Pairing& pairing = pairings[static_cast<size_t>(index / options.Matches)];
    MatchSetup setup;
    setup.Bottom = pairing.Bottom;
    setup.Top = pairing.Top;
    setup.Level = options.Level;
    setup.BottomLevel = options.Level1;
    setup.BottomIdle = options.BottomIdle();
    setup.MaxSeconds = options.MaxSeconds;
    setup.Seed = MatchSeed(options.Seed, index);
    return setup;
}

bool Simulator::PlayAll(const SimulateOptions& options, const std::vector<Pairing>& pairings,
                        MatchRange range, const RunFolder& folder, const RecordSink& sink) {
    const QuietLog quiet;
    const auto play = [&](int32_t index) {
        // The store path is asked for here, inside the job, so that it belongs to the process that
        // plays the match and not to the one that set up the pool.
        return Match::Play(Setup(options, pairings, index), folder.StoreOfThisProcess());
    };
    return WorkerPool::Run(options.Jobs, range, play, sink);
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
    // Must be checked before the range is made, because match indices are passed on as int32_t.
    const int64_t count = MatchCount(options, pairings);
    if (count > SimulateOptions::MAX_MATCHES) {
        err << "simulate: " << TooManyMatches(options, pairings.size(), count) << "\n";
        return EXIT_BAD_OPTIONS;
    }
    // A shard keeps the whole run's numbering, so its matches get the same rows and seeds as in a
    // full run. Shard 2 of 3 over 10 matches plays indices 3 to 5.
    const MatchRange range = options.OnlyShard ? options.OnlyShard->RangeIn(count) : MatchRange{0, count};
    Totals totals(options, pairings);
    std::optional<ShardWriter> shard;
    // Constructing the writer already prints the start of the output, so it comes after the last
    // refusal of bad options.
    if (options.OnlyShard) shard.emplace(out, options, pairings, *options.OnlyShard, range);
    // Records have to arrive in match order, as ShardWriter::Add requires.
    const bool played = PlayAll(options, pairings, range, *folder, [&](const MatchRecord& record) {
        totals.Add(record);
        if (shard) shard->Add(record);
    });
    // Leaving without Finish keeps a shard's JSON unclosed, so a merge cannot mistake it for a
    // complete one.
    if (!played) {
        err << "simulate: a worker process failed\n";
        return EXIT_WORKER_FAILED;
    }
    if (shard)
        shard->Finish(pairings, totals.Summaries());
    else
        totals.Print(out);
    return 0;
}

}  // namespace sim
