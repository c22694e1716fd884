#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/Orvesh.h"
#include "app/Monkey.h"
#include "engine/prefs/Prefs.h"
#include "game/GameManager.h"
#include "game/ResourcesManager.h"
#include "game/ShipTemplate.h"
#include "support/EngineFixture.h"

namespace {

struct Result {
    int Code = -1;
    std::string Out;
    std::string Err;
};

app::Monkey::Options Seeded(long frames, uint32_t seed) {
    app::Monkey::Options options;
    options.Frames = frames;
    options.Seed = seed;
    return options;
}

Result RunMonkey(const app::Monkey::Options& options) {
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.Code = app::Monkey(options).Run(out, err);
    result.Out = out.str();
    result.Err = err.str();
    return result;
}

// The number the summary line shows after `label`; -1 when it shows none.
long SummaryCount(const std::string& summary, const std::string& label) {
    const size_t at = summary.find(label + " ");
    return at == std::string::npos ? -1 : std::stol(summary.substr(at + label.size() + 1));
}

std::string ShipName(size_t index) {
    return game::ResourcesManager::Instance()->Ships.at(index)->Data().displayName;
}

// The temp folder points into the test's own folder, so every folder a run makes shows here.
class MonkeyTest : public ::testing::Test {
protected:
    MonkeyTest() {
        if (const char* temp = std::getenv("TMPDIR")) _previousTemp = temp;
        setenv("TMPDIR", folder.Path().c_str(), 1);
    }
    ~MonkeyTest() override {
        if (_previousTemp)
            setenv("TMPDIR", _previousTemp->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    testing_support::TempFolder folder;

private:
    std::optional<std::string> _previousTemp;
};

// Each run makes its own private folder and removes it after passing, so a seed plays the same
// game every time.
TEST_F(MonkeyTest, RunsWithoutPrefsStartFreshAndLeaveNothing) {
    const app::Monkey::Options options = Seeded(900, 77);
    const Result first = RunMonkey(options);
    ASSERT_EQ(first.Code, 0) << first.Err;
    EXPECT_NE(first.Out.find("seed 77, no invariant broken"), std::string::npos) << first.Out;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    const Result second = RunMonkey(options);
    EXPECT_EQ(second.Out, first.Out);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The run changes its preference file, so the replay it prints starts from a copy of what the
// run started from, and breaks the same way.
TEST_F(MonkeyTest, BrokenInvariantPrintsAReplayFromTheSameStart) {
    const std::filesystem::path prefs = folder.Path() / "player" / "prefs.json";
    std::filesystem::create_directories(prefs.parent_path());
    {
        engine::Prefs store(prefs);
        store.SetInt(game::GameManager::FIRST_PLAY_KEY, 1);
        store.SetInt(game::GameManager::GOLD_KEY, -5);
        ASSERT_TRUE(store.Save());
    }
    app::Monkey::Options options = Seeded(300, 3);
    options.Prefs = prefs;
    const Result broken = RunMonkey(options);
    EXPECT_EQ(broken.Code, 1);
    const std::string report = broken.Err.substr(0, broken.Err.find("; the run's files are in"));
    EXPECT_NE(report.find("monkey: gold below zero (-5) at frame"), std::string::npos) << broken.Err;

    const std::string command = "replay: starduel monkey --seed 3 --frames ";
    const size_t at = broken.Err.find(command);
    ASSERT_NE(at, std::string::npos) << broken.Err;
    std::istringstream words(broken.Err.substr(at + command.size()));
    app::Monkey::Options replay;
    std::string flag;
    words >> replay.Frames >> flag >> replay.Prefs;
    ASSERT_EQ(flag, "--prefs") << broken.Err;
    replay.Seed = options.Seed;
    EXPECT_NE(replay.Prefs.parent_path(), prefs.parent_path());

    const Result again = RunMonkey(replay);
    EXPECT_EQ(again.Code, 1);
    EXPECT_EQ(again.Err.substr(0, again.Err.find("; the run's files are in")), report) << again.Err;
}

// Seed 16 reaches the shop early: it opens tiles, buys and selects, and a relaunch reads it all
// back without a repair.
TEST_F(MonkeyTest, PlaysTheShopAndARelaunchReadsTheSameHoldings) {
    const app::Monkey::Options options = Seeded(1600, 16);
    const Result result = RunMonkey(options);
    ASSERT_EQ(result.Code, 0) << result.Err;
    EXPECT_GE(SummaryCount(result.Out, "shop popups opened"), 2) << result.Out;
    EXPECT_GE(SummaryCount(result.Out, "purchases"), 1) << result.Out;
    EXPECT_GE(SummaryCount(result.Out, "selections"), 1) << result.Out;
}

// Seed 12 takes both free gifts and buys a pack of crystals, from the small and the full currency
// shop; a relaunch still finds the once-only gifts taken.
TEST_F(MonkeyTest, TakesTheFreeGiftsAndBuysAPackInTheCurrencyShop) {
    const Result result = RunMonkey(Seeded(1600, 12));
    ASSERT_EQ(result.Code, 0) << result.Err;
    EXPECT_GE(SummaryCount(result.Out, "full shop frames"), 1) << result.Out;
    EXPECT_GE(SummaryCount(result.Out, "deals"), 3) << result.Out;
}

// The start-up repairs a stored selection the player does not own, so a broken holding is planted
// through the test hook, after the game's first checked frame has recorded the holdings.
// Seed 5 opens the avatar editor, equips, pays for locked parts, renames the pilot and opens ten of
// the popup windows (the streak celebration needs three wins in a row, which its own test plays),
// keeping the avatar and one-window-per-class invariants all along.
TEST_F(MonkeyTest, EditsTheAvatarAndOpensThePopupWindows) {
    const Result result = RunMonkey(Seeded(6000, 5));
    ASSERT_EQ(result.Code, 0) << result.Err;
    EXPECT_GE(SummaryCount(result.Out, "avatar editor frames"), 1) << result.Out;
    EXPECT_GE(SummaryCount(result.Out, "equips"), 1) << result.Out;
    EXPECT_GE(SummaryCount(result.Out, "unlocks"), 1) << result.Out;
    // The first is the start's: the display name taking the pilot name.
    EXPECT_GE(SummaryCount(result.Out, "renames"), 2) << result.Out;
    EXPECT_GE(SummaryCount(result.Out, "popup windows shown"), 10) << result.Out;
}

TEST_F(MonkeyTest, BrokenHoldingsAreCaughtOnTheFrameTheyBreak) {
    struct Case {
        const char* Name;
        std::function<void(engine::Prefs&)> Break;
        std::function<std::string()> Expected;  // item names need the running game
    };
    const std::vector<Case> cases{
        {"lost ownership", [](engine::Prefs& p) { p.SetInt(ShipName(0), 0); },
         [] { return ShipName(0) + " was owned and is not any more"; }},
        {"unknown selection", [](engine::Prefs& p) { p.SetString("WeaponB2", "Nothing"); },
         [] { return std::string("WeaponB2 = \"Nothing\" names no weapon of the catalogue"); }},
        {"unowned selection", [](engine::Prefs& p) { p.SetString("SelectedShip2", ShipName(1)); },
         [] { return "SelectedShip2 = \"" + ShipName(1) + "\" names an item that is not owned"; }},
        {"unsaved purchase", [](engine::Prefs& p) { p.SetInt(ShipName(1), 1); },
         [] { return "the preference file lags behind the game (" + ShipName(1) + ": \"1\" then \"0\")"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        app::Monkey::Options options = Seeded(300, 5);
        int calls = 0;
        long brokenAt = -1;
        std::string expected;
        options.AfterFrame = [&](long frame, engine::Prefs& prefs) {
            if (++calls != 2) return;
            brokenAt = frame;
            expected = c.Expected();
            c.Break(prefs);
        };
        const Result broken = RunMonkey(options);
        EXPECT_EQ(broken.Code, 1);
        EXPECT_NE(
            broken.Err.find("monkey: " + expected + " at frame " + std::to_string(brokenAt) + " (seed 5)"),
            std::string::npos)
            << broken.Err;
        EXPECT_NE(
            broken.Err.find("replay: starduel monkey --seed 5 --frames " + std::to_string(brokenAt + 1)),
            std::string::npos)
            << broken.Err;
    }
}

}  // namespace
