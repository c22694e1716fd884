#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>

#include "engine/context/EngineContext.h"

namespace engine {

Time& Time::Current() {
    return EngineContext::Require(&EngineContext::Time);
}

void Time::BeginFrame(double realNow) {
    const double elapsed = std::max(0.0, realNow - _lastReal);
    _lastReal = realNow;
    _realtime = realNow - _startReal;
    _unscaledDeltaTime = static_cast<float>(elapsed);
    _unscaledTime += elapsed;
    _paused = _pauseRequested;
    const float scale = _paused ? 0.0f : _timeScale;
    // A long stall (debugger, window drag) must not become one giant physics step.
    _deltaTime = static_cast<float>(std::min(elapsed, static_cast<double>(MAXIMUM_DELTA_TIME))) * scale;
    _time += _deltaTime;
    ++_frameCount;
}

}  // namespace engine
