#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "analytics/Orvesh.h"
#include "app/Monkey.h"
#include "engine/prefs/Prefs.h"
#include "game/GameManager.h"
#include "support/EngineFixture.h"

namespace {

struct Result {
    int Code = -1;
    std::string Out;
    std::string Err;
};

Result RunMonkey(const app::Monkey::Options& options) {
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.Code = app::Monkey(options).Run(out, err);
    result.Out = out.str();
    result.Err = err.str();
    return result;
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
        game::Orvesh::Reset();
    }

    testing_support::TempFolder folder;

private:
    std::optional<std::string> _previousTemp;
};

// Each run makes its own private folder and removes it after passing, so a seed plays the same
// game every time.
TEST_F(MonkeyTest, RunsWithoutPrefsStartFreshAndLeaveNothing) {
    app::Monkey::Options options;
    options.Frames = 900;
    options.Seed = 77;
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
    app::Monkey::Options options;
    options.Frames = 300;
    options.Seed = 3;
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

}  // namespace
