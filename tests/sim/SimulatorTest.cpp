/*
 * Plays short simulated matches with fixed seeds and checks the simulation from command-line
 * parsing and pairing to records, tallies and the printed report. The tests enter at different
 * depths: a whole run with its streams captured, a simulator stage called directly, or a single
 * match stepped by hand. Reproducibility is the main theme, so several tests play the same matches
 * twice, varying only the workers or the order, and compare bytes. The tests share no variables,
 * and those that need a preference file each name their own. A run folder has to stay alive for as
 * long as its store is in use.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "game/Ship.h"
#include "game/Weapon.h"
#include "sim/CatalogueNames.h"
#include "sim/Interval.h"
#include "sim/Match.h"
#include "sim/RunFolder.h"
#include "sim/SimRuns.h"
#include "sim/SimulateCommand.h"
#include "sim/Simulator.h"
#include "sim/Tally.h"

namespace sim_test {
namespace {

// Also the divisor for the win share in the first test, so the checks there follow if it changes.
constexpr int SMALL_RUN = 60;

// The call has to be qualified: inside this unnamed namespace the plain name finds this
// one-argument function first and hides the two-argument one, so an unqualified call would not
// compile.
sim::SimulateOptions SmallRun(int jobs) {
    return sim_test::SmallRun(SMALL_RUN, jobs);
}

// Reads the names through a temporary run folder, which stays alive until Load has returned and is
// then removed with its owner. On failure the catalogue comes back empty, so a test that indexes
// into it must check the sizes first.
sim::CatalogueNames LoadCatalogue() {
    std::string error;
    const std::unique_ptr<sim::RunFolder> folder = sim::RunFolder::Create(error);
    if (!folder) {
        // ASSERT macros return without a value and cannot be used in a function that returns one,
        // so the failure is recorded here and the function returns by itself.
        ADD_FAILURE() << error;
        return {};
    }
    return sim::CatalogueNames::Load(folder->StoreOfThisProcess());
}

// One run of the shipped catalogue decides the figures; splitting it over workers or repeating it
// changes no byte, and the counts add up.
TEST(Simulator, SameSeedGivesTheSameBytesWhateverTheJobs) {
    sim::SimulateOptions options = SmallRun(2);
    options.Json = true;
    options.Level = 0.1f;  // the opponent hardly dodges, so some matches end inside the cap
    const std::string twoJobs = Output(options);
    // Same options again, so this compares two runs with two jobs each; the next comparison
    // changes only the number of jobs.
    EXPECT_EQ(Output(options), twoJobs);
    options.Jobs = 1;
    EXPECT_EQ(Output(options), twoJobs);

    const nlohmann::json report = nlohmann::json::parse(twoJobs);
    ASSERT_EQ(report["rows"].size(), 1u);
    const nlohmann::json& row = report["rows"][0];
    EXPECT_EQ(row["matches"], SMALL_RUN);
    // A match has exactly one of three outcomes, so the counts must add up to 60. The two checks
    // for wins below keep a run of nothing but draws from passing.
    EXPECT_EQ(row["bottomWins"].get<int>() + row["topWins"].get<int>() + row["draws"].get<int>(), SMALL_RUN);
    EXPECT_GT(row["bottomWins"].get<int>(), 0);
    EXPECT_GT(row["topWins"].get<int>(), 0);
    EXPECT_GT(row["bottomShots"].get<int>(), 0);
    EXPECT_LE(row["bottomHits"].get<int>(), row["bottomShots"].get<int>());
    EXPECT_LE(row["topHits"].get<int>(), row["topShots"].get<int>());
    EXPECT_GT(row["meanSeconds"].get<double>(), 0.0);
    // The mean may pass the cap by one frame of 1/60 s, because time advances in whole steps: with
    // a cap of 8 s the limit is about 8.017 s.
    EXPECT_LE(row["meanSeconds"].get<double>(), options.MaxSeconds + 1.0 / 60.0);
    // The interval must contain the observed share of wins, whatever its width.
    EXPECT_LE(row["bottomWinLow"].get<double>(), row["bottomWins"].get<double>() / SMALL_RUN);
    EXPECT_GE(row["bottomWinHigh"].get<double>(), row["bottomWins"].get<double>() / SMALL_RUN);
}

TEST(Simulator, AnotherSeedPlaysOtherMatches) {
    sim::SimulateOptions options = SmallRun(2);
    options.Matches = 10;
    options.MaxSeconds = 5.0f;
    const std::string first = Output(options);
    options.Seed = 8;
    EXPECT_NE(Output(options), first);
}

// Covers both forms of the matrix: with no ship fixed the rows are ship pairs, with the first ship
// fixed they are weapon pairs.
TEST(Simulator, MatrixPairsEveryShipWithEveryShipOnTheBestWeapons) {
    const sim::CatalogueNames catalogue = LoadCatalogue();
    ASSERT_GE(catalogue.Ships.size(), 2u);
    ASSERT_GE(catalogue.Weapons.size(), 2u);
    sim::SimulateOptions options;
    options.Matrix = true;
    std::string error;
    const std::vector<sim::Pairing> pairings = sim::Simulator::Pairings(options, catalogue, error);
    ASSERT_EQ(pairings.size(), catalogue.Ships.size() * catalogue.Ships.size()) << error;

    std::set<std::pair<std::string, std::string>> seen;
    int topPrice = 0;
    for (const auto& weapon : catalogue.Weapons) topPrice = std::max(topPrice, weapon.Price);
    for (const sim::Pairing& pairing : pairings) {
        // The set drops duplicates. Equal sizes below therefore mean that no pair came twice, and
        // with n*n pairings that leaves none out.
        seen.insert({pairing.Bottom.Ship, pairing.Top.Ship});
        EXPECT_NE(pairing.Bottom.WeaponA, pairing.Bottom.WeaponB);
        // Both sides carry the same two weapons, so the ships are the only difference within a
        // row.
        EXPECT_EQ(pairing.Bottom.WeaponA, pairing.Top.WeaponA);
        EXPECT_EQ(pairing.Bottom.WeaponB, pairing.Top.WeaponB);
    }
    EXPECT_EQ(seen.size(), pairings.size()) << "every ordered pair once";
    const std::vector<std::string> best = catalogue.BestWeapons();
    // BestWeapons gives names only, so the price has to be looked up in the catalogue. The
    // assertion after it guards the dereference, since a name that is not found yields the end
    // iterator.
    const auto bestWeapon = std::find_if(catalogue.Weapons.begin(), catalogue.Weapons.end(),
                                         [&](const auto& weapon) { return weapon.Name == best.front(); });
    ASSERT_NE(bestWeapon, catalogue.Weapons.end());
    EXPECT_EQ(bestWeapon->Price, topPrice);

    // Matrix is still set from above; naming the first ship as well is what turns the rows into
    // weapon pairs.
    options.Ship1 = catalogue.Ships.back();
    const std::vector<sim::Pairing> weaponRows = sim::Simulator::Pairings(options, catalogue, error);
    const size_t n = catalogue.Weapons.size();
    // Pairs of two different weapons, regardless of order: 4 weapons would give 4 * 3 / 2 = 6
    // rows.
    EXPECT_EQ(weaponRows.size(), n * (n - 1) / 2);
    for (const sim::Pairing& pairing : weaponRows) EXPECT_EQ(pairing.Bottom.Ship, catalogue.Ships.back());
}

// A quick matrix run prints a row per pairing and a line per ship.
TEST(Simulator, MatrixTableCoversTheCatalogue) {
    const sim::CatalogueNames catalogue = LoadCatalogue();
    sim::SimulateOptions options;
    options.Matrix = true;
    // One match of at most 2 s per row is enough, since only the layout of the table is checked
    // and not its figures.
    options.Matches = 1;
    options.MaxSeconds = 2.0f;
    options.Jobs = 2;
    const std::string table = Output(options);
    // Counts line ends, so the last line must end in a newline too. With 3 ships the table would
    // have 2 + 9 + 3 + 3 = 17 lines.
    const size_t rows = static_cast<size_t>(std::count(table.begin(), table.end(), '\n'));
    const size_t n = catalogue.Ships.size();
    // Settings line, header, n*n rows, blank line, caption, header, n ship lines.
    EXPECT_EQ(rows, 2 + n * n + 3 + n) << table;
    // The newline ties the name to the start of a line, and the space keeps it from matching the
    // beginning of a longer word.
    for (const std::string& ship : catalogue.Ships)
        EXPECT_NE(table.find("\n" + ship + " "), std::string::npos) << ship;
}

TEST(Simulator, NamesOutsideTheCatalogueAreRefused) {
    struct Case {
        std::string ship1;
        std::string weapons2;
        std::string message;
    };
    // Each case has a single bad name. In the second the first weapon of the list is valid, so the
    // message has to single out the other one.
    for (const Case& c : {Case{"Nope", "random", "no ship named \"Nope\""},
                          Case{"random", "Pulse Blaster,Nope", "no weapon named \"Nope\""}}) {
        sim::SimulateOptions options;
        options.Ship1 = c.ship1;
        options.Weapons2 = c.weapons2;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(sim::Simulator::Run(options, out, err), sim::Simulator::EXIT_BAD_OPTIONS);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // A refused run leaves the output stream empty; the reason goes to the error stream alone.
        EXPECT_EQ(out.str(), "");
    }
}

// What `starduel simulate ARGS` says while parsing; empty when it accepts them.
std::string ParseRefusal(const std::string& args) {
    // A new app and new options for each call, so no value parsed for one case carries over into
    // the next.
    CLI::App app;
    sim::SimulateOptions options;
    sim::AddSimulateCommand(app, options);
    try {
        app.parse("simulate " + args);
    } catch (const CLI::ParseError& e) {
        return e.what();
    }
    return {};
}

// The message repeats the value as it was typed, so 1e39, which is too large for a float, must not
// show up as inf. An exponent is refused for whole numbers even where the value would fit, as in
// 1e3. The last two cases sit exactly on the limits and must be accepted, which the empty message
// stands for.
TEST(SimulateCommand, NumbersOutsideTheirLimitsAreRefusedWithReadableBounds) {
    struct Case {
        std::string args;
        std::string message;
    };
    const std::string level = "must be a number from 0.1 to 1, not ";
    const std::string cap = "--max-seconds: must be a number from 1 to 3600, not ";
    const std::string matches = "--matches: must be a whole number from 1 to 2147483647, not ";
    for (const Case& c :
         {Case{"--level nan", "--level: " + level + "nan"},
          Case{"--level 0.09", "--level: " + level + "0.09"},
          Case{"--level1 inf", "--level1: " + level + "inf"},
          Case{"--level1 -1", "--level1: " + level + "-1"}, Case{"--max-seconds nan", cap + "nan"},
          Case{"--max-seconds -inf", cap + "-inf"}, Case{"--max-seconds 1e39", cap + "1e39"},
          Case{"--max-seconds 0.5", cap + "0.5"}, Case{"--matches 0", matches + "0"},
          Case{"--matches 2147483648", matches + "2147483648"}, Case{"--matches 1e3", matches + "1e3"},
          Case{"--jobs 257", "--jobs: must be a whole number from 1 to 256, not 257"},
          Case{"--shard 5/4", "--shard: K must be from 1 to 4, not 5 (in 5/4)"},
          Case{"--shard 1/0", "--shard: N must be a whole number from 1 to 2147483647, not 0 (in 1/0)"},
          Case{"--level 0.1 --level1 1 --max-seconds 3600 --matches 2147483647 --jobs 256", ""},
          Case{"--max-seconds 1 --matches 1 --jobs 1 --shard 1/1", ""}})
        EXPECT_EQ(ParseRefusal(c.args), c.message) << c.args;
}

// Limits the command line cannot see: a run's total match count, and callers that skip the
// command line. Nothing is played.
TEST(Simulator, RunRefusesWhatItCannotServe) {
    // Matches counts per pairing, so the total is 50,000,000 times the number of rows. It passes
    // 2147483647 from 43 rows on, which takes a catalogue of at least 7 ships (49 rows).
    sim::SimulateOptions tooMany;
    tooMany.Matrix = true;
    tooMany.Matches = 50000000;
    sim::SimulateOptions notANumber;
    // NaN compares false with everything, so a check that only asks whether the value is below the
    // minimum or above the maximum would let it through.
    notANumber.Level = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [options, message] :
         {std::pair{tooMany, std::string("matches; a run plays at most 2147483647")},
          std::pair{notANumber, std::string("outside its limits")}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(sim::Simulator::Run(options, out, err), sim::Simulator::EXIT_BAD_OPTIONS);
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

// Workers take the matches as they come free; the records still reach the sink one by one in
// match order, the same records whatever the jobs.
TEST(Simulator, RecordsArriveInMatchOrderWhateverTheJobs) {
    sim::SimulateOptions options = SmallRun(1);
    options.Matches = 4;
    options.MaxSeconds = 2.0f;
    // Two pairings of 4 matches each make 8 matches, numbered 0 to 7 across the pairings; the
    // range {0, 8} passed below excludes its end.
    const std::vector<sim::Pairing> pairings(2);
    std::string error;
    const std::unique_ptr<sim::RunFolder> folder = sim::RunFolder::Create(error);
    ASSERT_TRUE(folder) << error;
    std::vector<sim::MatchRecord> played[2];
    for (const int jobs : {1, 3}) {
        options.Jobs = jobs;
        // The comparison serves as the index: the run with one job fills played[0], the run with
        // three fills played[1].
        std::vector<sim::MatchRecord>& records = played[jobs == 3];
        ASSERT_TRUE(
            sim::Simulator::PlayAll(options, pairings, {0, 8}, *folder,
                                    [&](const sim::MatchRecord& record) { records.push_back(record); }));
    }
    ASSERT_EQ(played[1].size(), 8u);
    ASSERT_EQ(played[0].size(), 8u);
    for (size_t i = 0; i < played[1].size(); ++i) {
        EXPECT_EQ(played[1][i].Index, static_cast<int>(i));
        // Comparing the raw bytes covers the whole record at once, fields added later included,
        // but it also requires any padding bytes to be equal. As Index is among the bytes, the
        // order of the one-job run is checked as well.
        EXPECT_EQ(std::memcmp(&played[0][i], &played[1][i], sizeof(sim::MatchRecord)), 0) << i;
    }
}

// A worker plays whichever matches it is dealt, after any others: what a process played before
// must not change a match's record.
TEST(SimulatedMatch, RecordDoesNotDependOnTheMatchesPlayedBefore) {
    sim::SimulateOptions options = SmallRun(1);
    options.Matches = 4;
    options.MaxSeconds = 3.0f;
    const std::vector<sim::Pairing> pairings(1);
    // Both passes use this one file, so anything a match leaves in it is there for the matches
    // after it.
    const std::filesystem::path prefs = sim::Match::ScratchFolder() / "starduel-sim-test-order.json";
    std::vector<sim::MatchRecord> forward(4);
    std::vector<sim::MatchRecord> backward(4);
    for (int i = 0; i < 4; ++i)
        forward[i] = sim::Match::Play(sim::Simulator::Setup(options, pairings, i), prefs);
    // Match 0 was played first in the forward pass and comes last here, after seven others in the
    // same process.
    for (int i = 3; i >= 0; --i)
        backward[i] = sim::Match::Play(sim::Simulator::Setup(options, pairings, i), prefs);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::memcmp(&forward[i], &backward[i], sizeof(sim::MatchRecord)), 0) << i;
}

TEST(Tally, FiguresOfAFewMatches) {
    sim::Tally tally;
    // With no matches the tally must still give a result: nothing is known about the win rate, so
    // its interval reaches up to 1.
    EXPECT_EQ(tally.Result().Matches, 0);
    EXPECT_EQ(tally.Result().BottomWinRate.High, 1.0);
    struct Match {
        int32_t result;
        float seconds;
        int32_t reward;
    };
    for (const Match& m :
         {Match{sim::MatchRecord::BottomWins, 10.0f, 300}, Match{sim::MatchRecord::TopWins, 20.0f, 40},
          Match{sim::MatchRecord::Draw, 30.0f, 20}, Match{sim::MatchRecord::BottomWins, 40.0f, 200}}) {
        sim::MatchRecord record;
        record.Result = m.result;
        record.Seconds = m.seconds;
        record.Reward = m.reward;
        record.BottomShots = 10;
        record.BottomHits = 4;
        tally.Add(record);
    }
    const sim::Summary s = tally.Result();
    EXPECT_EQ(s.Matches, 4);
    EXPECT_EQ(s.BottomWins, 2);
    EXPECT_EQ(s.TopWins, 1);
    EXPECT_EQ(s.Draws, 1);
    EXPECT_DOUBLE_EQ(s.MeanSeconds, 25.0);
    // The squared deviations from 25 are 225 + 25 + 25 + 225 = 500, divided by 4 - 1 = 3: this is
    // the sample standard deviation, about 12.91 s. Dividing by 4 would fail here.
    EXPECT_DOUBLE_EQ(s.SdSeconds, std::sqrt(500.0 / 3.0));
    EXPECT_DOUBLE_EQ(s.MeanReward, 140.0);
    EXPECT_EQ(s.BottomHits, 16);
    EXPECT_EQ(s.BottomShots, 40);
    // The draw counts as a trial, so the rate is 2 wins in 4 matches and not 2 in the 3 that had a
    // winner.
    EXPECT_NEAR(s.BottomWinRate.Low, sim::Interval::Wilson(2, 4).Low, 1e-12);
}

// The folder goes with its owner, and with a killed owner too: its sweeper outlives the kill.
TEST(RunFolder, NothingOutlivesTheRunNotEvenAKilledOne) {
    std::string error;
    std::filesystem::path ended;
    {
        const std::unique_ptr<sim::RunFolder> folder = sim::RunFolder::Create(error);
        ASSERT_TRUE(folder) << error;
        ended = folder->Path();
        // Puts a file in the folder, so that removal has to cope with a folder that is not empty.
        std::ofstream(folder->StoreOfThisProcess()) << "{}";
        ASSERT_TRUE(std::filesystem::exists(folder->StoreOfThisProcess()));
    }
    EXPECT_FALSE(std::filesystem::exists(ended));

    // The child and the sweeper it starts both hold the pipe's write end, so end-of-file here
    // comes once the sweeper is done.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        std::string childError;
        const std::unique_ptr<sim::RunFolder> folder = sim::RunFolder::Create(childError);
        // The child cannot report a failure through the test framework of its parent. If it gets
        // no folder it sends nothing, and the parent sees an empty path.
        const std::string path = folder ? folder->Path().string() : "";
        if (folder) std::ofstream(folder->StoreOfThisProcess()) << "{}";
        [[maybe_unused]] const ssize_t written = write(report[1], path.data(), path.size());
        // SIGKILL cannot be caught, so no destructor runs and the folder's owner has no chance to
        // clean up. It also keeps the child from running on into the rest of the test program.
        raise(SIGKILL);
    }
    // The parent has to drop its own copy of the write end, or the read loop below would never see
    // end-of-file.
    close(report[1]);
    std::string killed;
    char buffer[256];
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
        killed.append(buffer, static_cast<size_t>(got));
    close(report[0]);
    // Reaps the child so that it does not stay behind as a zombie.
    waitpid(child, nullptr, 0);
    // Without this check an empty path, which does not exist either, would let the last
    // expectation pass with nothing tested.
    ASSERT_FALSE(killed.empty());
    EXPECT_FALSE(std::filesystem::exists(killed)) << killed;
}

TEST(Simulator, WilsonIntervalStaysInsideZeroToOne) {
    struct Case {
        int wins;
        int trials;
        double low;
        double high;
    };
    // The bounds match the 95% level, z = 1.96: for 0 of 10 the upper one is 3.8416 / (10 +
    // 3.8416) = 0.2775, and 10 of 10 mirrors it with 1 - 0.2775 = 0.7225. No trials would mean a
    // division by zero, so that case must give the full range instead.
    for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0}, Case{5, 10, 0.2366, 0.7634},
                          Case{0, 0, 0.0, 1.0}}) {
        const sim::Interval interval = sim::Interval::Wilson(c.wins, c.trials);
        EXPECT_NEAR(interval.Low, c.low, 1e-4) << c.wins << "/" << c.trials;
        EXPECT_NEAR(interval.High, c.high, 1e-4) << c.wins << "/" << c.trials;
    }
}

// The bottom ship flown by the computer keeps to its own half, wanders and dodges there, as the
// enemy does in its half.
TEST(SimulatedMatch, BottomPilotIsTheEnemyPilotMirrored) {
    const std::filesystem::path prefs = sim::Match::ScratchFolder() / "starduel-sim-test-prefs.json";
    sim::MatchSetup setup;
    setup.Bottom = {"Sparrow", "Pulse Blaster", "Twin Wave"};
    setup.Top = {"Sparrow", "Pulse Blaster", "Twin Wave"};
    setup.Seed = 3;
    setup.MaxSeconds = 30.0f;
    sim::Match match(setup, prefs);
    const engine::Handle<game::Ship> bottom = match.Bottom();
    ASSERT_TRUE(bottom);
    ASSERT_FALSE(bottom->IsEnemy());
    // The starting values lie at the opposite ends, so the first position replaces them as long as
    // y is between -10 and 0 and x between -10 and 10.
    float minY = 0.0f;
    float maxY = -10.0f;
    float minX = 10.0f;
    float maxX = -10.0f;
    bool dodged = false;
    while (!match.Finished()) {
        match.Step();
        // The ship can be gone after a step, so the handle is tested again before each use in the
        // loop.
        if (!bottom) break;
        const glm::vec3 p = bottom->transform().Position();
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        // The dot product of the offset with itself is its squared length, so one frame with any
        // sideways or other offset is enough, and the flag then stays set.
        dodged = dodged || glm::dot(bottom->MoveOffset(), bottom->MoveOffset()) > 0.0f;
    }
    EXPECT_GE(minY, -bottom->Stats.maxPosY - 0.1f);
    EXPECT_LE(maxY, -0.4f);
    EXPECT_GT(maxX - minX, 0.5f) << "it wanders";
    EXPECT_TRUE(dodged);
    EXPECT_GT(match.Result().BottomShots, 0);
}

// A player who never touches the screen: the bottom ship stays on its start marker with its first
// weapon, and still fires.
TEST(SimulatedMatch, IdleBottomShipNeverMovesNorSwitches) {
    const std::filesystem::path prefs = sim::Match::ScratchFolder() / "starduel-sim-test-idle.json";
    sim::MatchSetup setup;
    setup.Bottom = {"Sparrow", "Pulse Blaster", "Twin Wave"};
    setup.Top = {"Sparrow", "Pulse Blaster", "Pulse Blaster"};  // no gravity shot drags the marker
    setup.BottomIdle = true;
    setup.Seed = 3;
    setup.MaxSeconds = 20.0f;
    sim::Match match(setup, prefs);
    const engine::Handle<game::Ship> bottom = match.Bottom();
    ASSERT_TRUE(bottom);
    const glm::vec3 start = bottom->transform().Position();
    while (!match.Finished()) {
        match.Step();
        // Here the loss of the ship fails the test, because the checks below need it in every
        // frame.
        ASSERT_TRUE(bottom);
        // Exact equality on purpose: a tolerance would hide a slow drift. The frame number tells
        // where it first moved.
        ASSERT_EQ(bottom->transform().Position(), start) << match.Frames();
        ASSERT_EQ(bottom->WeaponIndex(), 0) << match.Frames();
    }
    EXPECT_GT(match.Seconds(), 5.0f) << "longer than the computer pilot's longest wait between switches";
    EXPECT_GT(match.Result().BottomShots, 0);
}

TEST(Simulator, TableSaysTheBottomPilotIsIdle) {
    sim::SimulateOptions options = SmallRun(1);
    options.Matches = 2;
    options.Pilot1 = sim::SimulateOptions::IDLE_PILOT;
    EXPECT_NE(Output(options).find("bottom pilot idle"), std::string::npos);
    // Any pilot name that is not known must be refused; the rest of the options are the ones that
    // just ran successfully.
    options.Pilot1 = "asleep";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(sim::Simulator::Run(options, out, err), sim::Simulator::EXIT_BAD_OPTIONS);
}

// "drawn" picks as the game draws its opponent: at the lowest level among the first two ships and
// two different weapons of the first two.
TEST(SimulatedMatch, DrawnSideComesFromTheFrontOfTheCatalogue) {
    const sim::CatalogueNames catalogue = LoadCatalogue();
    // At least three of each are needed: with only two, a draw from the first two could not be
    // told from a draw from the whole catalogue.
    ASSERT_GE(catalogue.Ships.size(), 3u);
    ASSERT_GE(catalogue.Weapons.size(), 3u);
    const std::filesystem::path prefs = sim::Match::ScratchFolder() / "starduel-sim-test-drawn.json";
    const std::set<std::string> ships{catalogue.Ships[0], catalogue.Ships[1]};
    const std::set<std::string> weapons{catalogue.Weapons[0].Name, catalogue.Weapons[1].Name};
    std::set<std::string> seen;
    // One match shows only one ship, so several seeds are needed for both to turn up; as the seeds
    // are fixed, the draws are the same on each run.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        sim::MatchSetup setup;
        setup.Top = {sim::SideSetup::DRAWN, sim::SideSetup::DRAWN, sim::SideSetup::DRAWN};
        setup.Level = 0.1f;
        setup.Seed = seed;
        // The draw is already made once the match is constructed, so it is never stepped.
        sim::Match match(setup, prefs);
        ASSERT_TRUE(match.Top());
        EXPECT_TRUE(ships.count(match.TopShipName())) << match.TopShipName();
        seen.insert(match.TopShipName());
        const std::vector<game::Weapon*>& carried = match.Top()->weapons;
        ASSERT_EQ(carried.size(), 2u);
        // Two different weapons, both from the first two, means that each match must carry exactly
        // that pair in either order.
        EXPECT_NE(carried[0]->Stats.DisplayName, carried[1]->Stats.DisplayName);
        for (const game::Weapon* weapon : carried) EXPECT_TRUE(weapons.count(weapon->Stats.DisplayName));
    }
    // Equality demands that both ships were drawn at least once, which the membership check in the
    // loop cannot show.
    EXPECT_EQ(seen, ships);
}

}  // namespace
}  // namespace sim_test
