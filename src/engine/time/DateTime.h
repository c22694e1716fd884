#pragma once
#include <compare>
#include <cstdint>
#include <optional>

#include "engine/time/DateTimeKind.h"
#include "engine/time/TimeSpan.h"

namespace engine {

// A moment as 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian calendar), from then to
// 9999-12-31 23:59:59.9999999, plus the kind of its fields. Nothing leaves the range: a constructed,
// added or converted value beyond an end is clamped to that end. Comparisons and differences look
// at the ticks only, never the kind, so two local stamps compare as they read.
//
// Local time is the C library's (TZ honoured, re-read on every conversion). Converting runs from
// the zone the value is in; an Unspecified value is taken to be in the zone the conversion starts
// from (UTC for ToLocalTime, local for ToUniversalTime). A local reading that occurs twice (clocks
// set back) is the later of its two moments; one that never occurs (clocks set forward) is read
// with the offset in force before the change, so it lands the gap's length later.
class DateTime {
public:
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00, Unspecified.
    constexpr DateTime() = default;
    DateTime(std::int64_t ticks, DateTimeKind kind);
    // Empty when a field is out of its range or the day is not in the month.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             DateTimeKind kind);
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             int millisecond, DateTimeKind kind);

    // The running engine's wall clock (the system's without an engine or one set in the context).
    static DateTime UtcNow();
    static DateTime Now();

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    // 0 is Sunday, 6 Saturday.
    int DayOfWeek() const;
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::TICKS_PER_DAY); }
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TICKS_PER_DAY, _kind); }

    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }

    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // The stored form: Unspecified is the ticks alone, Utc the ticks with bit 62 set, Local the
    // moment in UTC with bit 63 set (a UTC moment before the range, from a positive offset, is
    // stored plus 2^62). Saved values must keep reading back: never change the layout.
    std::int64_t ToBinary() const;
    // Empty for both kind bits set or a moment outside the range; any 64 bits are safe to pass.
    static std::optional<DateTime> FromBinary(std::int64_t binary);

    friend DateTime operator+(DateTime moment, TimeSpan span);
    friend DateTime operator-(DateTime moment, TimeSpan span) { return moment + -span; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a._ticks - b._ticks); }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }
    friend bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
