/*
 * Builds spans from fractional units and does their arithmetic, saturating at the 64-bit ends. The
 * factories share one conversion through double; the operators test the bounds in integers before
 * computing.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
// 2^63, exactly representable: every double below it (and at or above -2^63) converts safely.
constexpr double LIMIT = 9223372036854775808.0;

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TICKS_PER_MILLISECOND);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TICKS_PER_SECOND);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TICKS_PER_MINUTE);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TICKS_PER_HOUR);
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TICKS_PER_DAY);
}

TimeSpan TimeSpan::FromUnits(double value, std::int64_t ticksPerUnit) {
    // NaN fails both range tests below and would reach the cast.
    if (std::isnan(value)) return TimeSpan();
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // Equality counts here because 2^63 itself does not fit; -2^63 does, so the next test is
    // strict.
    if (ticks >= LIMIT) return TimeSpan(MAX);
    if (ticks < -LIMIT) return TimeSpan(MIN);
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    if (b._ticks > 0 && a._ticks > MAX - b._ticks) return TimeSpan(MAX);
    if (b._ticks < 0 && a._ticks < MIN - b._ticks) return TimeSpan(MIN);
    return TimeSpan(a._ticks + b._ticks);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    // Subtracting a negative b adds. MAX + b cannot overflow, while -b would at MIN: there the
    // limit is -1.
    if (b._ticks < 0 && a._ticks > MAX + b._ticks) return TimeSpan(MAX);
    if (b._ticks > 0 && a._ticks < MIN + b._ticks) return TimeSpan(MIN);
    return TimeSpan(a._ticks - b._ticks);
}

TimeSpan operator-(TimeSpan span) {
    // MIN has no positive counterpart, so its negation is MAX, one tick short.
    return TimeSpan(span._ticks == MIN ? MAX : -span._ticks);
}

}  // namespace engine
