#pragma once
#include <cstdint>
#include <optional>

#include "engine/context/EngineContext.h"

namespace engine {

// Process-wide state that belongs to the engine it was made under. Static state of the game
// (cached preference values, a registered adapter) lives for the process, while tests, the
// simulator and the monkey run many engines in one process: Get() makes the state afresh whenever
// the current engine is another one than the one it was made for, so no engine ever sees what an
// earlier one left behind. References from Get() are valid until the current engine changes.
template <class T>
class PerEngine {
public:
    T& Get() {
        const std::uint64_t serial = EngineContext::Current().Serial;
        if (!_state || serial != _serial) {
            _state.reset();  // the old state goes before the new one is made
            _state.emplace();
            _serial = serial;
        }
        return *_state;
    }

    // Whether Get() would return the existing state, without making any.
    bool IsCurrent() const { return _state && _serial == EngineContext::Current().Serial; }

private:
    std::optional<T> _state;
    std::uint64_t _serial = 0;
};

}  // namespace engine
