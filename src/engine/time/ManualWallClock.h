#pragma once
#include "engine/time/WallClock.h"

namespace engine {

// Wall clock that moves only when told, so tests and tools read the same dates on every run. It
// starts at 2026-01-01 00:00:00 UTC.
class ManualWallClock final : public WallClock {
public:
    static constexpr std::int64_t START_TICKS = 639'028'224'000'000'000;

    DateTime UtcNow() const override { return _now; }
    // Kept in UTC, converted by the value's kind.
    void Set(DateTime moment) { _now = moment.ToUniversalTime(); }
    void Advance(TimeSpan span) { _now = _now + span; }

private:
    DateTime _now{START_TICKS, DateTimeKind::Utc};
};

}  // namespace engine
