#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "game/Ship.h"
#include "sim/CatalogueNames.h"
#include "sim/Interval.h"
#include "sim/Match.h"
#include "sim/Simulator.h"

namespace sim_test {
namespace {

// Short matches keep the suite fast under the sanitizers; the cap still lets some matches end.
constexpr int SMALL_RUN = 60;

sim::SimulateOptions SmallRun(int jobs) {
    sim::SimulateOptions options;
    options.Matches = SMALL_RUN;
    options.Seed = 7;
    options.MaxSeconds = 8.0f;
    options.Jobs = jobs;
    return options;
}

std::string Output(const sim::SimulateOptions& options) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(sim::Simulator::Run(options, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    return out.str();
}

// One run of the shipped catalogue decides the figures; splitting it over workers or repeating it
// changes no byte, and the counts add up.
TEST(Simulator, SameSeedGivesTheSameBytesWhateverTheJobs) {
    sim::SimulateOptions options = SmallRun(2);
    options.Json = true;
    const std::string twoJobs = Output(options);
    EXPECT_EQ(Output(options), twoJobs);
    options.Jobs = 1;
    EXPECT_EQ(Output(options), twoJobs);

    const nlohmann::json report = nlohmann::json::parse(twoJobs);
    ASSERT_EQ(report["rows"].size(), 1u);
    const nlohmann::json& row = report["rows"][0];
    EXPECT_EQ(row["matches"], SMALL_RUN);
    EXPECT_EQ(row["bottomWins"].get<int>() + row["topWins"].get<int>() + row["draws"].get<int>(), SMALL_RUN);
    EXPECT_GT(row["bottomWins"].get<int>(), 0);
    EXPECT_GT(row["topWins"].get<int>(), 0);
    EXPECT_GT(row["bottomShots"].get<int>(), 0);
    EXPECT_LE(row["bottomHits"].get<int>(), row["bottomShots"].get<int>());
    EXPECT_LE(row["topHits"].get<int>(), row["topShots"].get<int>());
    EXPECT_GT(row["meanSeconds"].get<double>(), 0.0);
    EXPECT_LE(row["meanSeconds"].get<double>(), 8.0 + 1.0 / 60.0);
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

TEST(Simulator, MatrixPairsEveryShipWithEveryShipOnTheBestWeapons) {
    const sim::CatalogueNames catalogue = sim::CatalogueNames::Load();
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
        seen.insert({pairing.Bottom.Ship, pairing.Top.Ship});
        EXPECT_NE(pairing.Bottom.WeaponA, pairing.Bottom.WeaponB);
        EXPECT_EQ(pairing.Bottom.WeaponA, pairing.Top.WeaponA);
        EXPECT_EQ(pairing.Bottom.WeaponB, pairing.Top.WeaponB);
    }
    EXPECT_EQ(seen.size(), pairings.size()) << "every ordered pair once";
    const std::vector<std::string> best = catalogue.BestWeapons();
    const auto bestWeapon = std::find_if(catalogue.Weapons.begin(), catalogue.Weapons.end(),
                                         [&](const auto& weapon) { return weapon.Name == best.front(); });
    ASSERT_NE(bestWeapon, catalogue.Weapons.end());
    EXPECT_EQ(bestWeapon->Price, topPrice);

    options.Ship1 = catalogue.Ships.back();
    const std::vector<sim::Pairing> weaponRows = sim::Simulator::Pairings(options, catalogue, error);
    const size_t n = catalogue.Weapons.size();
    EXPECT_EQ(weaponRows.size(), n * (n - 1) / 2);
    for (const sim::Pairing& pairing : weaponRows) EXPECT_EQ(pairing.Bottom.Ship, catalogue.Ships.back());
}

// A quick matrix run prints a row per pairing and a line per ship.
TEST(Simulator, MatrixTableCoversTheCatalogue) {
    const sim::CatalogueNames catalogue = sim::CatalogueNames::Load();
    sim::SimulateOptions options;
    options.Matrix = true;
    options.Matches = 1;
    options.MaxSeconds = 2.0f;
    options.Jobs = 2;
    const std::string table = Output(options);
    const size_t rows = static_cast<size_t>(std::count(table.begin(), table.end(), '\n'));
    const size_t n = catalogue.Ships.size();
    // Settings line, header, n*n rows, blank line, caption, header, n ship lines.
    EXPECT_EQ(rows, 2 + n * n + 3 + n) << table;
    for (const std::string& ship : catalogue.Ships)
        EXPECT_NE(table.find("\n" + ship + " "), std::string::npos) << ship;
}

TEST(Simulator, NamesOutsideTheCatalogueAreRefused) {
    struct Case {
        std::string ship1;
        std::string weapons2;
        std::string message;
    };
    for (const Case& c : {Case{"Nope", "random", "no ship named \"Nope\""},
                          Case{"random", "Pulse Blaster,Nope", "no weapon named \"Nope\""}}) {
        sim::SimulateOptions options;
        options.Ship1 = c.ship1;
        options.Weapons2 = c.weapons2;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(sim::Simulator::Run(options, out, err), sim::Simulator::EXIT_BAD_OPTIONS);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST(Simulator, WilsonIntervalStaysInsideZeroToOne) {
    struct Case {
        int wins;
        int trials;
        double low;
        double high;
    };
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
    float minY = 0.0f;
    float maxY = -10.0f;
    float minX = 10.0f;
    float maxX = -10.0f;
    bool dodged = false;
    while (!match.Finished()) {
        match.Step();
        if (!bottom) break;
        const glm::vec3 p = bottom->transform().Position();
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        dodged = dodged || glm::dot(bottom->MoveOffset(), bottom->MoveOffset()) > 0.0f;
    }
    EXPECT_GE(minY, -bottom->maxPosY - 0.1f);
    EXPECT_LE(maxY, -0.4f);
    EXPECT_GT(maxX - minX, 0.5f) << "it wanders";
    EXPECT_TRUE(dodged);
    EXPECT_GT(match.Result().BottomShots, 0);
}

}  // namespace
}  // namespace sim_test
