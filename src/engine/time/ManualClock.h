#pragma once
#include "engine/time/Clock.h"

namespace engine {

// Clock that moves only when told: tests and the simulator choose every frame's duration.
class ManualClock final : public Clock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0.0;
};

}  // namespace engine
