#include "engine/time/DateTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/context/EngineContext.h"
#include "engine/time/SystemWallClock.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

constexpr std::int64_t DAY = TimeSpan::TICKS_PER_DAY;
// Days and seconds from 0001-01-01 to the system clock's epoch, 1970-01-01.
constexpr std::int64_t DAYS_BEFORE_UNIX_EPOCH = DateTime::UNIX_EPOCH_TICKS / DAY;
constexpr std::int64_t SECONDS_BEFORE_UNIX_EPOCH = DateTime::UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_SECOND;

constexpr std::uint64_t UTC_BIT = 0x4000000000000000;
constexpr std::uint64_t LOCAL_BIT = 0x8000000000000000;
constexpr std::uint64_t KIND_BITS = UTC_BIT | LOCAL_BIT;
constexpr std::int64_t BINARY_TICKS_MASK = 0x3FFFFFFFFFFFFFFF;
// A stored local moment above this is one before the range that was wrapped by 2^62.
constexpr std::int64_t WRAPPED_LOCAL_FLOOR = static_cast<std::int64_t>(UTC_BIT) - DAY;

bool InRange(std::int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::MAX_TICKS;
}

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

// Days since 0001-01-01; empty when there is no such date in the range.
std::optional<std::int64_t> DayNumber(int year, int month, int day) {
    if (!Within(year, 1, 9999) || !Within(month, 1, 12) || !Within(day, 1, 31)) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count() + DAYS_BEFORE_UNIX_EPOCH;
}

std::chrono::year_month_day CalendarDate(std::int64_t ticks) {
    return std::chrono::year_month_day(
        std::chrono::sys_days(std::chrono::days(ticks / DAY - DAYS_BEFORE_UNIX_EPOCH)));
}

// The local zone's offset from UTC, in ticks, at a UTC moment; outside the range, at its nearest end.
std::int64_t LocalOffsetAt(std::int64_t utcTicks) {
    // localtime_r reads TZ once per process unless told: a changed TZ must count at once.
    tzset();
    const std::int64_t ticks = std::clamp<std::int64_t>(utcTicks, 0, DateTime::MAX_TICKS);
    // Whole seconds from non-negative ticks first: rounds down before 1970 too.
    const std::time_t seconds = ticks / TimeSpan::TICKS_PER_SECOND - SECONDS_BEFORE_UNIX_EPOCH;
    std::tm fields{};
    if (!localtime_r(&seconds, &fields)) return 0;
    return fields.tm_gmtoff * TimeSpan::TICKS_PER_SECOND;
}

// The UTC moment a local reading stands for, unclamped. Tries the offset in force a day later,
// then the one a day earlier: a change of offset between them is the only way a reading can be
// doubled (both map back; the later moment wins) or skipped (neither does; the earlier offset).
std::int64_t LocalToUtcTicks(std::int64_t localTicks) {
    const std::int64_t later = localTicks - LocalOffsetAt(localTicks + DAY);
    if (later + LocalOffsetAt(later) == localTicks) return later;
    return localTicks - LocalOffsetAt(localTicks - DAY);
}

std::optional<DateTime> FromLocalBinary(std::int64_t ticks) {
    if (ticks > WRAPPED_LOCAL_FLOOR) ticks -= static_cast<std::int64_t>(UTC_BIT);
    std::int64_t local = ticks + LocalOffsetAt(ticks);
    if (local < 0) local += DAY;
    if (!InRange(local)) return std::nullopt;
    return DateTime(local, DateTimeKind::Local);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : _ticks(std::clamp<std::int64_t>(ticks, 0, MAX_TICKS)), _kind(kind) {}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    return FromParts(year, month, day, hour, minute, second, 0, kind);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    const std::optional<std::int64_t> days = DayNumber(year, month, day);
    if (!days || !Within(hour, 0, 23) || !Within(minute, 0, 59) || !Within(second, 0, 59) ||
        !Within(millisecond, 0, 999)) {
        return std::nullopt;
    }
    return DateTime(*days * DAY + hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE +
                        second * TimeSpan::TICKS_PER_SECOND + millisecond * TimeSpan::TICKS_PER_MILLISECOND,
                    kind);
}

DateTime DateTime::UtcNow() {
    if (const WallClock* clock = EngineContext::Current().WallClock) return clock->UtcNow();
    static const SystemWallClock system;
    return system.UtcNow();
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(_ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(_ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(_ticks).day()));
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((_ticks / DAY + 1) % 7);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return DateTime(_ticks + LocalOffsetAt(_ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return DateTime(LocalToUtcTicks(_ticks), DateTimeKind::Utc);
}

std::int64_t DateTime::ToBinary() const {
    switch (_kind) {
        case DateTimeKind::Utc:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) | UTC_BIT);
        case DateTimeKind::Local: {
            std::int64_t utc = LocalToUtcTicks(_ticks);
            if (utc < 0) utc += static_cast<std::int64_t>(UTC_BIT);
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | LOCAL_BIT);
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return _ticks;
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary) {
    const std::uint64_t kindBits = static_cast<std::uint64_t>(binary) & KIND_BITS;
    const std::int64_t ticks = binary & BINARY_TICKS_MASK;
    if (kindBits == LOCAL_BIT) return FromLocalBinary(ticks);
    if (kindBits == KIND_BITS || !InRange(ticks)) return std::nullopt;
    return DateTime(ticks, kindBits == UTC_BIT ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

DateTime operator+(DateTime moment, TimeSpan span) {
    const std::int64_t ticks = moment._ticks;
    const std::int64_t delta = span.Ticks();
    if (delta > DateTime::MAX_TICKS - ticks) return DateTime(DateTime::MAX_TICKS, moment._kind);
    if (delta < -ticks) return DateTime(0, moment._kind);
    return DateTime(ticks + delta, moment._kind);
}

}  // namespace engine
