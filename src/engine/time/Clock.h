#pragma once

namespace engine {

// Source of real time in seconds. The engine reads it once per frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

}  // namespace engine
