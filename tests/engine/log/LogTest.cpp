/*
 * Checks that log lines reach both stderr and the captures that are alive. Each test puts a
 * LogCapture in place, redirects stderr through the test framework, logs a few lines and compares
 * both sides. The stderr level is shared by the whole process, so the fixture saves and restores
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class LogTest : public testing::Test {
protected:
    void TearDown() override { Log::SetStderrLevel(_savedLevel); }

    // Read when the fixture is built, before the test body can change the level, and put back in
    // TearDown.
    LogLevel _savedLevel = Log::StderrLevel();
};

TEST_F(LogTest, CaptureRecordsEachLineAndSilencesStderr) {
    LogCapture capture;
    CaptureStderr();
    Log::Info("match started");
    Log::Warning("no weapon", "Ship 'Enemy'");
    Log::Error("template missing");
    Log::Write(LogLevel::Warning, "slow frame", "GameManager");
    // Fetching the text also ends the redirection. It is empty because a capture silences stderr
    // by default.
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(capture.Entries(), (std::vector<LogEntry>{
                                     {LogLevel::Info, "match started", ""},
                                     {LogLevel::Warning, "no weapon", "Ship 'Enemy'"},
                                     {LogLevel::Error, "template missing", ""},
                                     {LogLevel::Warning, "slow frame", "GameManager"},
                                 }));
    capture.Clear();
    Log::Info("after clear");
    EXPECT_EQ(capture.Entries(), (std::vector<LogEntry>{{LogLevel::Info, "after clear", ""}}));
}

TEST_F(LogTest, StderrLineShowsLevelThenContextThenMessage) {
    // Passing false records lines without silencing stderr, so the printed form can be checked.
    LogCapture capture(false);
    CaptureStderr();
    Log::Warning("no weapon", "Ship 'Enemy'");
    Log::Info("ready");
    Log::Error("");
    // Without a context the colon is left out too, and an empty message still leaves the space
    // after the level.
    EXPECT_EQ(GetCapturedStderr(), "[warning] Ship 'Enemy': no weapon\n[info] ready\n[error] \n");
}

TEST_F(LogTest, StderrLevelFiltersStderrButSinksSeeEveryLevel) {
    Log::SetStderrLevel(LogLevel::Warning);
    LogCapture capture(false);
    CaptureStderr();
    Log::Info("hidden");
    Log::Warning("shown");
    Log::Error("shown too");
    EXPECT_EQ(GetCapturedStderr(), "[warning] shown\n[error] shown too\n");
    // The level filters stderr alone: the capture also holds the hidden line, three in all.
    EXPECT_EQ(capture.Entries().size(), 3u);
}

TEST_F(LogTest, NestedCapturesSeeLinesWhileAliveAndStderrReturnsAfterTheLastSilencer) {
    CaptureStderr();
    {
        LogCapture outer;
        {
            // The inner capture does not silence, but the outer one still does, so this line stays
            // off stderr.
            LogCapture inner(false);
            Log::Error("seen by both");
            EXPECT_EQ(inner.Entries(), (std::vector<LogEntry>{{LogLevel::Error, "seen by both", ""}}));
        }
        Log::Error("seen by outer");
        EXPECT_EQ(outer.Entries(), (std::vector<LogEntry>{{LogLevel::Error, "seen by both", ""},
                                                          {LogLevel::Error, "seen by outer", ""}}));
    }
    // Both captures have gone out of scope, so this is the only line that reaches stderr.
    Log::Error("on stderr");
    EXPECT_EQ(GetCapturedStderr(), "[error] on stderr\n");
}

}  // namespace
}  // namespace engine
