#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

#include "engine/context/EngineContext.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/time/ManualWallClock.h"
#include "engine/time/SystemWallClock.h"
#include "support/DateTimes.h"
#include "support/EngineFixture.h"
#include "support/ScopedTimeZone.h"

namespace engine {
namespace {

using testing_support::At;
using testing_support::ScopedTimeZone;

class WallClockTest : public ::testing::Test {
protected:
    // Keeps the preferences file in a temporary folder, apart from the other files on the machine.
    testing_support::TempFolder folder;
    ManualClock clock;
    ManualWallClock wallClock;

    // Passing null leaves the engine to supply its own wall clock. The manual frame clock is used
    // either way.
    EngineOptions Options(WallClock* external) {
        EngineOptions options = EngineOptions::WithClock(clock);
        options.PrefsPath = folder.Path() / "prefs.json";
        options.ExternalWallClock = external;
        return options;
    }
};

TEST_F(WallClockTest, TheEngineReadsTheManualWallClockOfItsOptions) {
    // POSIX zone strings count west of Greenwich as positive, so "IST-5:30" is UTC+5:30 and
    // midnight UTC reads as 05:30 local.
    ScopedTimeZone zone("IST-5:30");
    Engine engine(Options(&wallClock));
    EXPECT_EQ(&engine.GetWallClock(), &wallClock);
    EXPECT_EQ(DateTime::UtcNow(), At(2026, 1, 1, 0, 0, 0));
    // The same expected-value helper matches both UTC and local readings, so the kind needs its
    // own check.
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), At(2026, 1, 1, 5, 30, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);

    wallClock.Advance(TimeSpan::FromHours(36));
    EXPECT_EQ(DateTime::UtcNow(), At(2026, 1, 2, 12, 0, 0));
    // Set keeps the moment, in UTC, whatever kind it is given in.
    wallClock.Set(At(2026, 12, 24, 10, 30, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime::UtcNow(), At(2026, 12, 24, 5, 0, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), At(2026, 12, 24, 10, 30, 0));
}

TEST_F(WallClockTest, WithoutOneTheEngineAndTheIdleContextUseTheSystemClock) {
    {
        // The inner scope destroys the engine before the idle context is looked at, which shows
        // that the slot is emptied again.
        Engine engine(Options(nullptr));
        EXPECT_NE(dynamic_cast<SystemWallClock*>(&engine.GetWallClock()), nullptr);
        EXPECT_EQ(EngineContext::Current().WallClock, &engine.GetWallClock());
    }
    EXPECT_EQ(EngineContext::Current().WallClock, nullptr);
    // A tool with no engine may fill the idle context's slot.
    EngineContext::Current().WallClock = &wallClock;
    EXPECT_EQ(DateTime::UtcNow().Ticks(), ManualWallClock::START_TICKS);
    // The slot holds a plain pointer to a fixture member, so it must be cleared before the fixture
    // goes away.
    EngineContext::Current().WallClock = nullptr;
    EXPECT_GT(DateTime::UtcNow(), At(2025, 1, 1, 0, 0, 0));
}

// The system clock reads the C library's calendar in UTC: its reading lies within the whole
// seconds the C library gives just before and just after it.
TEST(SystemWallClockTest, ReadsTheSystemsCalendarInUtc) {
    const auto calendar = [](std::time_t seconds) {
        std::tm fields{};
        EXPECT_TRUE(gmtime_r(&seconds, &fields));
        return At(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                  fields.tm_sec);
    };
    // The same clock as the wall clock's: time() reads a coarser one that can run a second ahead
    // near a second's turn.
    const auto seconds = [] {
        return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    };
    const std::time_t before = seconds();
    const DateTime now = SystemWallClock().UtcNow();
    const std::time_t after = seconds();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GE(now, calendar(before));
    EXPECT_LT(now, calendar(after) + TimeSpan::FromSeconds(1.0));
}

}  // namespace
}  // namespace engine
