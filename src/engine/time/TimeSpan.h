#pragma once
#include <compare>
#include <cstdint>

namespace engine {

// A signed length of time in 100-ns ticks. Nothing here wraps: sums, differences and negation
// saturate at the ends of the 64-bit range, a factory rounds to the nearest tick (halves away from
// zero), saturates beyond the range and gives zero for NaN. Components are truncated toward zero
// and carry the span's sign: -90 minutes is Hours() -1, Minutes() -30.
class TimeSpan {
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 1'000 * TICKS_PER_MILLISECOND;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return _ticks; }

    double TotalDays() const { return Total(TICKS_PER_DAY); }
    double TotalHours() const { return Total(TICKS_PER_HOUR); }
    double TotalMinutes() const { return Total(TICKS_PER_MINUTE); }
    double TotalSeconds() const { return Total(TICKS_PER_SECOND); }
    double TotalMilliseconds() const { return Total(TICKS_PER_MILLISECOND); }

    constexpr int Days() const { return static_cast<int>(_ticks / TICKS_PER_DAY); }
    constexpr int Hours() const { return Component(TICKS_PER_HOUR, 24); }
    constexpr int Minutes() const { return Component(TICKS_PER_MINUTE, 60); }
    constexpr int Seconds() const { return Component(TICKS_PER_SECOND, 60); }
    constexpr int Milliseconds() const { return Component(TICKS_PER_MILLISECOND, 1'000); }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan span);
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;

private:
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit);
    double Total(std::int64_t ticksPerUnit) const { return static_cast<double>(_ticks) / ticksPerUnit; }
    constexpr int Component(std::int64_t ticksPerUnit, int unitsPerWhole) const {
        return static_cast<int>(_ticks / ticksPerUnit % unitsPerWhole);
    }

    std::int64_t _ticks = 0;
};

}  // namespace engine
