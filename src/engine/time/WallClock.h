#pragma once
#include "engine/time/DateTime.h"

namespace engine {

// Source of the date and time of day, for stamps that outlive a session (saves, offers). Unlike
// Clock it follows the system's calendar, jumps included.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Kind Utc.
    virtual DateTime UtcNow() const = 0;
};

}  // namespace engine
