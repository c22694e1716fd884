/*
 * Turns the system clock's reading into a UTC DateTime.
 */
#include "engine/time/SystemWallClock.h"

#include <chrono>
#include <ratio>

namespace engine {

DateTime SystemWallClock::UtcNow() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TICKS_PER_SECOND>>;
    // Floor, not truncation, so a reading before 1970 also rounds to the earlier tick.
    const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(DateTime::UNIX_EPOCH_TICKS + sinceEpoch.count(), DateTimeKind::Utc);
}

}  // namespace engine
