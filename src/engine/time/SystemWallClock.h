#pragma once
#include "engine/time/WallClock.h"

namespace engine {

// The system's calendar clock, to the tick.
class SystemWallClock final : public WallClock {
public:
    DateTime UtcNow() const override;
};

}  // namespace engine
