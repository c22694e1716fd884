#pragma once
#include <chrono>

#include "engine/time/Clock.h"

namespace engine {

// The real game's clock: steady, never jumps with the wall clock.
class MonotonicClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace engine
