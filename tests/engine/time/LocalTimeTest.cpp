/*
 * Checks how DateTime moves between UTC and local time under zones set through ScopedTimeZone. One
 * zone has a fixed offset and the other changes its clocks twice in 2026, so the offset has to be
 * looked up for the moment at hand. Since == ignores the kind, the tests that care about the kind
 * of a result check it separately.
 */
#include <gtest/gtest.h>

#include "engine/time/DateTime.h"
#include "support/DateTimes.h"
#include "support/ScopedTimeZone.h"

namespace engine {
namespace {

using testing_support::At;
using testing_support::ScopedTimeZone;

// Eastern time, 2026: clocks go forward at 02:00 on 8 March (07:00 UTC) and back at 02:00 on
// 1 November (06:00 UTC).
constexpr const char* EASTERN = "EST5EDT,M3.2.0,M11.1.0";
// In a POSIX TZ string a positive offset lies west of Greenwich, so -5:30 means five and a half
// hours ahead of UTC.
constexpr const char* INDIA = "IST-5:30";

DateTime Local(int year, int month, int day, int hour, int minute, int second) {
    return At(year, month, day, hour, minute, second, DateTimeKind::Local);
}

TEST(LocalTimeTest, AFixedOffsetZoneShiftsBothWays) {
    ScopedTimeZone zone(INDIA);
    const DateTime utc = At(2026, 12, 24, 5, 0, 0);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, Local(2026, 12, 24, 10, 30, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
}

TEST(LocalTimeTest, UtcReadsWithTheOffsetOfItsMomentAcrossDaylightSaving) {
    ScopedTimeZone zone(EASTERN);
    struct Case {
        DateTime utc;
        DateTime local;
    };
    // At 07:00 UTC on 8 March the offset turns from -5 to -4 hours, and the reading jumps from
    // 01:59:59 to 03:00. On 1 November it drops from 01:59:59 to 01:00, so readings in that hour
    // occur twice.
    const Case cases[] = {
        {At(2026, 1, 15, 12, 0, 0), Local(2026, 1, 15, 7, 0, 0)},
        {At(2026, 7, 15, 12, 0, 0), Local(2026, 7, 15, 8, 0, 0)},
        {At(2026, 3, 8, 6, 59, 59), Local(2026, 3, 8, 1, 59, 59)},
        {At(2026, 3, 8, 7, 0, 0), Local(2026, 3, 8, 3, 0, 0)},
        {At(2026, 11, 1, 5, 59, 59), Local(2026, 11, 1, 1, 59, 59)},
        {At(2026, 11, 1, 6, 0, 0), Local(2026, 11, 1, 1, 0, 0)},
        {At(1, 1, 1, 12, 0, 0), Local(1, 1, 1, 7, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.utc.ToLocalTime(), c.local) << c.utc.Ticks();
}

// A doubled reading (clocks set back) is its later moment; a skipped one (clocks set forward) is
// read with the offset before the change.
TEST(LocalTimeTest, LocalReadsBackToUtcIncludingDoubledAndSkippedReadings) {
    ScopedTimeZone zone(EASTERN);
    struct Case {
        DateTime local;
        DateTime utc;
    };
    // 02:30 on 8 March doesn't exist; with the earlier -5 hours it becomes 07:30 UTC. 01:30 on 1
    // November could be 05:30 or 06:30 UTC, and the later one is expected.
    const Case cases[] = {
        {Local(2026, 1, 15, 7, 0, 0), At(2026, 1, 15, 12, 0, 0)},
        {Local(2026, 7, 15, 8, 0, 0), At(2026, 7, 15, 12, 0, 0)},
        {Local(2026, 3, 8, 1, 59, 59), At(2026, 3, 8, 6, 59, 59)},
        {Local(2026, 3, 8, 2, 30, 0), At(2026, 3, 8, 7, 30, 0)},
        {Local(2026, 3, 8, 3, 0, 0), At(2026, 3, 8, 7, 0, 0)},
        {Local(2026, 11, 1, 0, 59, 59), At(2026, 11, 1, 4, 59, 59)},
        {Local(2026, 11, 1, 1, 30, 0), At(2026, 11, 1, 6, 30, 0)},
        {Local(2026, 11, 1, 2, 0, 0), At(2026, 11, 1, 7, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.local.ToUniversalTime(), c.utc) << c.local.Ticks();
}

// An unspecified reading is taken to be in the zone the conversion starts from.
TEST(LocalTimeTest, KindsDecideWhatAConversionMoves) {
    ScopedTimeZone zone(INDIA);
    // Noon counts as UTC on the way to local time, giving 17:30, and as Indian time on the way to
    // UTC, giving 06:30.
    const DateTime noon = At(2026, 6, 1, 12, 0, 0, DateTimeKind::Unspecified);
    EXPECT_EQ(noon.ToLocalTime(), Local(2026, 6, 1, 17, 30, 0));
    EXPECT_EQ(noon.ToUniversalTime(), At(2026, 6, 1, 6, 30, 0));
    EXPECT_EQ(noon.ToUniversalTime().Kind(), DateTimeKind::Utc);
    const DateTime local = Local(2026, 6, 1, 12, 0, 0);
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(local.ToLocalTime().Kind(), DateTimeKind::Local);
    const DateTime utc = At(2026, 6, 1, 12, 0, 0);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToUniversalTime().Kind(), DateTimeKind::Utc);
}

// India is ahead of UTC, so the last UTC tick would read 5:30 past the range and the first local
// tick would fall 5:30 before it.
TEST(LocalTimeTest, ConversionsStopAtTheEndsOfTheRange) {
    ScopedTimeZone zone(INDIA);
    EXPECT_EQ(DateTime(DateTime::MAX_TICKS, DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
}

// Without anyone calling tzset, a new TZ must count from the next conversion on.
TEST(LocalTimeTest, AChangedZoneCountsAtOnce) {
    ScopedTimeZone zone("UTC0");
    const DateTime utc = At(2026, 12, 24, 5, 0, 0);
    EXPECT_EQ(utc.ToLocalTime(), Local(2026, 12, 24, 5, 0, 0));
    // Plain setenv leaves out any tzset call, so the conversion has to notice the new value
    // itself. The same moment reads 05:00, 10:30 and 00:00 in turn, so a stale zone would show.
    setenv("TZ", INDIA, 1);
    EXPECT_EQ(utc.ToLocalTime(), Local(2026, 12, 24, 10, 30, 0));
    setenv("TZ", EASTERN, 1);
    EXPECT_EQ(utc.ToLocalTime(), Local(2026, 12, 24, 0, 0, 0));
}

}  // namespace
}  // namespace engine
