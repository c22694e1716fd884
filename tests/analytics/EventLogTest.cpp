/*
 * Drives the static Orvesh calls against a log in the fixture's folder, then reads that log back
 * as parsed JSON or raw lines to pin down its format. A report is recorded only once Initialize
 * has run, and the recorded lines are compared in the order of the calls. Other tests cover odd
 * player text, a log left by an earlier session, folders that have to be made and paths that
 * cannot be written. The start-up listeners capture nothing, so they pass their flags out through
 * static locals, which each test sets again before use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnalyticsFixture.h"
#include "analytics/Orvesh.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"

namespace analytics {
namespace {

using nlohmann::json;

using AnalyticsEventLogTest = AnalyticsFixture;

TEST_F(AnalyticsEventLogTest, EachReportIsOneLineWithItsNameAndFields) {
    struct Case {
        // Held as a function so that building the table reports nothing; the loop runs it after
        // Initialize.
        std::function<void()> Report;
        std::string Name;
        json Fields;
    };
    // The order matters, as all cases share one session: the start in the first case raises the
    // game count from 1 to 2, and both finishes then report 2 because finishing a game does not
    // count it. Another start ahead of them would change their expected count.
    const std::vector<Case> cases = {
        {[] { Orvesh::OnGameStarted("Singleplayer"); },
         "game_started",
         {{"level_number", "Singleplayer"}, {"game_count", 2}, {"properties", json::object()}}},
        {[] {
             // Property values are strings and stay strings in the log, so "-5" is expected in
             // quotes while the score is a plain number.
             Orvesh::OnGameFinished(true, 150.0f, "Singleplayer", {{"soft", "30"}, {"spentHard", "-5"}});
         },
         "game_finished",
         {{"level_complete", true},
          {"score", 150.0},
          {"level_number", "Singleplayer"},
          {"game_count", 2},
          {"properties", {{"soft", "30"}, {"spentHard", "-5"}}}}},
        {[] { Orvesh::OnGameFinished(false, 0.0f, "Multiplayer"); },
         "game_finished",
         {{"level_complete", false},
          {"score", 0.0},
          {"level_number", "Multiplayer"},
          {"game_count", 2},
          {"properties", json::object()}}},
        {[] { Orvesh::OnCurrencyGiven("soft_currency", 50, "Gameplay", "Shop"); },
         "currency_given",
         {{"currency", "soft_currency"}, {"amount", 50}, {"item_type", "Gameplay"}, {"item_id", "Shop"}}},
        {[] { Orvesh::OnCurrencyTaken("hard_currency", -40, "Gameplay", "Shop"); },
         "currency_taken",
         {{"currency", "hard_currency"}, {"amount", -40}, {"item_type", "Gameplay"}, {"item_id", "Shop"}}},
        {[] {
             // The providers go in as enum values and come out as an array of names in the order
             // given. In the expected JSON a list of two plain strings makes that array, whereas
             // the nested pair under "properties" makes an object.
             Orvesh::TrackCustomEvent(
                 "chest_opened", {{"chest", "gold"}}, "custom",
                 {AnalyticsProvider::GameAnalytics, AnalyticsProvider::QuorrinAnalytics});
         },
         "custom_event",
         {{"event_name", "chest_opened"},
          {"type", "custom"},
          {"providers", {"GameAnalytics", "QuorrinAnalytics"}},
          {"properties", {{"chest", "gold"}}}}},
    };

    Orvesh::Initialize(LogPath());
    for (const Case& c : cases) c.Report();

    const std::vector<json> events = LogEvents();
    // Must stop the test on a mismatch, because the loop below indexes events by the size of
    // cases.
    ASSERT_EQ(events.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(events[i]["name"], cases[i].Name);
        // The whole object is compared, so a field too many fails just as a missing or changed one
        // does.
        EXPECT_EQ(events[i]["fields"], cases[i].Fields);
    }
}

TEST_F(AnalyticsEventLogTest, TimeIsRealSecondsSinceStartEvenWithTimeFrozen) {
    Orvesh::Initialize(LogPath());
    // At scale 0 the scaled clock stands still, so only a clock that ignores the scale can reach
    // 150 / 60 = 2.5 s.
    engine.GetTime().SetTimeScale(0.0f);
    Frames(150);  // 2.5 s
    Orvesh::OnCurrencyGiven("soft_currency", 1, "RV", "Victory");
    EXPECT_DOUBLE_EQ(LogEvents().at(0)["time"].get<double>(), 2.5);
}

TEST_F(AnalyticsEventLogTest, PlayerTextIsEscapedAndInvalidUtf8Replaced) {
    // The spaces after \x01 and \xfe are needed: a hex escape swallows all the hex digits that
    // follow, so without them the letters of "bad" and the e of "end" would become part of the
    // byte values.
    const std::string name = "Zoë \"Ace\" \\o/\nline\ttab\x01 bad:\xff\xfe end";
    Orvesh::Initialize(LogPath());
    Orvesh::TrackCustomEvent("pseudo_changed", {{"pseudo", name}}, "custom", {});
    Orvesh::OnGameStarted("Singleplayer");

    ASSERT_EQ(LogLines().size(), 2u);  // the newline in the name did not split the line
    const json pseudo = LogEvents()[0]["fields"]["properties"]["pseudo"];
    // Each of the two invalid bytes turns into its own U+FFFD, which is EF BF BD in UTF-8. The
    // quotes, backslash and control characters come back unchanged once parsed.
    EXPECT_EQ(pseudo, "Zoë \"Ace\" \\o/\nline\ttab\x01 bad:\xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST_F(AnalyticsEventLogTest, AppendsToAnEarlierSessionsLog) {
    const std::string earlier = R"({"name":"game_started","time":1.0,"fields":{}})";
    // The temporary stream closes at the end of this statement, so the line is on disk before
    // Initialize opens the same file.
    std::ofstream(LogPath()) << earlier << '\n';
    static bool firstSession;
    // Starts as the opposite of the expected value, so the check also fails if the listener is not
    // called.
    firstSession = true;
    Orvesh::SubscribeOnInitFinishedEvent([](bool, bool first) { firstSession = first; });

    Orvesh::Initialize(LogPath());
    Orvesh::OnGameStarted("Versus");

    EXPECT_FALSE(firstSession);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    // The old line must survive unchanged, which rules out cutting or rewriting the file when it
    // is opened.
    EXPECT_EQ(lines[0], earlier);
    EXPECT_EQ(json::parse(lines[1])["name"], "game_started");
}

TEST_F(AnalyticsEventLogTest, ReportsBeforeStartUpAreNotRecorded) {
    Orvesh::OnCurrencyGiven("soft_currency", 5, "Gameplay", "Default");
    Orvesh::Initialize(LogPath());
    Orvesh::OnCurrencyTaken("soft_currency", -5, "Gameplay", "Default");

    const std::vector<json> events = LogEvents();
    // The early report is dropped rather than queued: start-up does not write it afterwards.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "currency_taken");
}

// A preference file named in a folder that does not exist yet: the log beside it makes that folder,
// private as the preference folder, and keeps the very first event.
TEST_F(AnalyticsEventLogTest, MissingFoldersAreMadePrivateAndTheFirstEventIsKept) {
    // Two levels are missing here, "new" and "new/player", so making just the last folder would
    // not be enough.
    const std::filesystem::path outer = folder.Path() / "new";
    const std::filesystem::path log = outer / "player" / "analytics.jsonl";
    engine::LogCapture capture;
    static bool opened;
    opened = false;
    Orvesh::SubscribeOnInitFinishedEvent([](bool logOpened, bool) { opened = logOpened; });

    Orvesh::Initialize(log);
    Orvesh::OnGameStarted("Singleplayer");

    EXPECT_TRUE(opened);
    EXPECT_TRUE(capture.Entries().empty());
    // owner_all means read, write and search for the owner and nothing for group or others. It is
    // checked on both new levels, not just the innermost.
    for (const std::filesystem::path& made : {outer, log.parent_path()})
        EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all) << made;
    // Read by hand because this log is not at LogPath().
    std::ifstream in(log, std::ios::binary);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(json::parse(line)["name"], "game_started");
}

TEST_F(AnalyticsEventLogTest, AnUnusableLogIsOneWarningAndTheGameGoesOn) {
    std::ofstream(folder.Path() / "file") << "not a folder";
    struct Case {
        std::filesystem::path Path;
        bool Opens;
    };
    const std::vector<Case> cases = {
        {folder.Path(), false},                                       // a folder
        {folder.Path() / "file" / "analytics.jsonl", false},          // below a file
        {folder.Path() / "file" / "sub" / "analytics.jsonl", false},  // a folder to make below a file
        {"/dev/full", true},                                          // opens, every write fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path.string());
        // Each case needs a fresh service, since a second Initialize without a reset is refused
        // with a warning of its own.
        Orvesh::Reset();
        engine::LogCapture log;
        static bool reportedOpened;
        // Set to the opposite of the expected flag, so a listener that does not run fails the
        // case.
        reportedOpened = !c.Opens;
        Orvesh::SubscribeOnInitFinishedEvent([](bool logOpened, bool) { reportedOpened = logOpened; });

        Orvesh::Initialize(c.Path);
        EXPECT_EQ(reportedOpened, c.Opens);  // start-up finishes all the same
        Orvesh::OnGameStarted("Singleplayer");
        Orvesh::OnCurrencyGiven("soft_currency", 10, "Gameplay", "Victory");
        Orvesh::OnGameFinished(true, 10.0f, "Singleplayer");

        // Three reports follow the start-up, yet one warning is allowed per case. For /dev/full,
        // where opening works and each write fails with a full disk, this means later failures
        // must stay silent.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Level, engine::LogLevel::Warning);
        EXPECT_NE(log.Entries()[0].Message.find(c.Path.string()), std::string::npos);
    }
}

}  // namespace
}  // namespace analytics
