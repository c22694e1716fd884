#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/time/DateTime.h"
#include "support/DateTimes.h"
#include "support/ScopedTimeZone.h"

namespace engine {
namespace {

using testing_support::At;
using testing_support::ScopedTimeZone;

constexpr const char* EASTERN = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* INDIA = "IST-5:30";
constexpr std::int64_t DAY = TimeSpan::TICKS_PER_DAY;
constexpr std::int64_t UTC_BIT = 0x4000000000000000;
constexpr std::int64_t LOCAL_BIT = std::numeric_limits<std::int64_t>::min();

// The way a save holds it: the decimal text of the 64 bits.
std::optional<DateTime> ThroughText(DateTime moment) {
    const std::string text = std::to_string(moment.ToBinary());
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    EXPECT_EQ(error, std::errc());
    EXPECT_EQ(end, text.data() + text.size());
    return DateTime::FromBinary(binary);
}

TEST(DateTimeBinaryTest, KnownValues) {
    ScopedTimeZone zone(INDIA);
    EXPECT_EQ(At(2026, 12, 24, 10, 30, 0, DateTimeKind::Utc).ToBinary(), 5'251'023'068'427'387'904);
    EXPECT_EQ(At(2026, 12, 24, 10, 30, 0, DateTimeKind::Unspecified).ToBinary(), 639'337'050'000'000'000);
    // 10:30 in India is 05:00 UTC: bit 63 and the UTC moment.
    EXPECT_EQ(At(2026, 12, 24, 10, 30, 0, DateTimeKind::Local).ToBinary(), -8'584'035'184'854'775'808);
    ScopedTimeZone::Set(EASTERN);
    EXPECT_EQ(At(2026, 12, 24, 10, 30, 0, DateTimeKind::Local).ToBinary(), -8'584'034'806'854'775'808);
}

// A stored local stamp is a moment: read in another zone, it reads as that zone's time of it.
TEST(DateTimeBinaryTest, ALocalStampReadsInTheZoneOfTheReader) {
    ScopedTimeZone zone(EASTERN);
    const std::optional<DateTime> read = DateTime::FromBinary(-8'584'035'184'854'775'808);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Kind(), DateTimeKind::Local);
    EXPECT_EQ(*read, At(2026, 12, 24, 0, 0, 0));
}

TEST(DateTimeBinaryTest, EveryKindRoundTripsThroughItsTextInTwoZones) {
    for (const char* name : {INDIA, EASTERN}) {
        ScopedTimeZone zone(name);
        const DateTime moments[] = {
            DateTime(0, DateTimeKind::Local),
            At(1, 1, 1, 1, 0, 0, DateTimeKind::Local),  // before the range in UTC, east of it
            At(2026, 1, 15, 12, 0, 0, DateTimeKind::Local),
            At(2026, 7, 15, 12, 0, 0, DateTimeKind::Local),
            At(2026, 11, 1, 1, 30, 0, DateTimeKind::Local),   // doubled in the east: its later moment
            At(9999, 12, 31, 23, 0, 0, DateTimeKind::Local),  // beyond the range in UTC, west of it
            DateTime(DateTime::MAX_TICKS, DateTimeKind::Local),
            DateTime(0, DateTimeKind::Utc),
            At(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc),
            DateTime(DateTime::MAX_TICKS, DateTimeKind::Utc),
            At(2026, 7, 15, 12, 0, 0, DateTimeKind::Unspecified),
            DateTime(DateTime::MAX_TICKS, DateTimeKind::Unspecified),
        };
        for (const DateTime& moment : moments) {
            SCOPED_TRACE(testing::Message() << name << " " << moment.Ticks());
            const std::optional<DateTime> back = ThroughText(moment);
            ASSERT_TRUE(back);
            EXPECT_EQ(*back, moment);
            EXPECT_EQ(back->Kind(), moment.Kind());
        }
    }
}

// A reading that never happened (clocks set forward) is stored as its moment and reads back as
// that moment's reading.
TEST(DateTimeBinaryTest, ASkippedLocalReadingComesBackAsTheReadingOfItsMoment) {
    ScopedTimeZone zone(EASTERN);
    const std::optional<DateTime> back = ThroughText(At(2026, 3, 8, 2, 30, 0, DateTimeKind::Local));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, At(2026, 3, 8, 3, 30, 0));
}

TEST(DateTimeBinaryTest, HostileValuesReadAsNothingOrAMomentInRange) {
    struct Case {
        std::int64_t binary;
        std::optional<std::int64_t> ticks;
        DateTimeKind kind;
    };
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t beyond = DateTime::MAX_TICKS + 1;
    const Case cases[] = {
        {0, 0, DateTimeKind::Unspecified},
        {-1, std::nullopt, {}},
        {std::numeric_limits<std::int64_t>::min(), 0, DateTimeKind::Local},
        {max, std::nullopt, {}},
        {LOCAL_BIT | UTC_BIT | 5, std::nullopt, {}},
        {beyond, std::nullopt, {}},
        {UTC_BIT | beyond, std::nullopt, {}},
        {UTC_BIT | DateTime::MAX_TICKS, DateTime::MAX_TICKS, DateTimeKind::Utc},
        {LOCAL_BIT | beyond, std::nullopt, {}},
        {LOCAL_BIT | DateTime::MAX_TICKS, DateTime::MAX_TICKS, DateTimeKind::Local},
        // The top of the ticks is a wrapped moment just before the range; a local reading below
        // midnight of day one moves a day on.
        {LOCAL_BIT | (UTC_BIT - 1), DAY - 1, DateTimeKind::Local},
        {LOCAL_BIT | (UTC_BIT - DAY), std::nullopt, {}},
    };
    ScopedTimeZone zone("UTC0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binary);
        const std::optional<DateTime> read = DateTime::FromBinary(c.binary);
        ASSERT_EQ(read.has_value(), c.ticks.has_value());
        if (!read) continue;
        EXPECT_EQ(read->Ticks(), *c.ticks);
        EXPECT_EQ(read->Kind(), c.kind);
    }
}

// Outside the range a stored local moment reads with the offset at the range's nearest end.
TEST(DateTimeBinaryTest, LocalMomentsBeyondTheRangeUseTheOffsetAtItsEnd) {
    ScopedTimeZone zone(EASTERN);
    const std::optional<DateTime> late = DateTime::FromBinary(LOCAL_BIT | (DateTime::MAX_TICKS + 1));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->Ticks(), DateTime::MAX_TICKS + 1 - 5 * TimeSpan::TICKS_PER_HOUR);
    ScopedTimeZone::Set(INDIA);
    EXPECT_FALSE(DateTime::FromBinary(LOCAL_BIT | (DateTime::MAX_TICKS + 1)));
    const std::optional<DateTime> early = DateTime::FromBinary(LOCAL_BIT | (UTC_BIT - 1));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->Ticks(), TimeSpan::FromMinutes(330).Ticks() - 1);
}

// Whatever a damaged save holds: no throw, no undefined behaviour (the sanitizers watch), and a
// value that reads is in the range and stores back to itself.
TEST(DateTimeBinaryTest, RandomBitsNeverBreakIt) {
    ScopedTimeZone zone(INDIA);
    std::mt19937_64 random(20261224u);
    std::uniform_int_distribution<std::int64_t> nearRange(0, DateTime::MAX_TICKS + 2 * DAY);
    std::uniform_int_distribution<std::uint64_t> kindBits(0, 3);
    int read = 0;
    for (int i = 0; i < 20'000; ++i) {
        const std::uint64_t bits =
            i % 2 ? random() : static_cast<std::uint64_t>(nearRange(random)) | kindBits(random) << 62;
        const auto binary = static_cast<std::int64_t>(bits);
        const std::optional<DateTime> moment = DateTime::FromBinary(binary);
        if (!moment) continue;
        ++read;
        ASSERT_GE(moment->Ticks(), 0) << binary;
        ASSERT_LE(moment->Ticks(), DateTime::MAX_TICKS) << binary;
        const std::optional<DateTime> again = DateTime::FromBinary(moment->ToBinary());
        ASSERT_TRUE(again) << binary;
        ASSERT_EQ(*again, *moment) << binary;
        ASSERT_EQ(again->Kind(), moment->Kind()) << binary;
    }
    EXPECT_GT(read, 5'000);
}

}  // namespace
}  // namespace engine
