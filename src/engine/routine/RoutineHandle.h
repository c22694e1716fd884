#pragma once
#include <cstdint>

namespace engine {

// Names one started routine. Generation-checked: once the routine ends or is stopped, the handle
// is inert (stopping it does nothing, IsRunning() is false), even after its slot is reused.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsEmpty() const { return _generation == 0; }
    // Asks the current scheduler; false when there is none.
    bool IsRunning() const;
    void Reset() { *this = {}; }

    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}

    uint32_t _index = 0;
    uint32_t _generation = 0;  // 0 is never issued
};

}  // namespace engine
