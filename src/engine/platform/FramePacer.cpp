/*
 * Times frames with SDL's performance counter, sleeping for most of the wait and spinning through
 * the rest.
 */
#include "engine/platform/FramePacer.h"

#include <SDL_timer.h>

namespace engine {

FramePacer::FramePacer(int framesPerSecond)
    : _frequency(SDL_GetPerformanceFrequency()),
      _period(_frequency / static_cast<uint64_t>(framesPerSecond)) {}

void FramePacer::Start() {
    _frameStart = SDL_GetPerformanceCounter();
}

void FramePacer::WaitForNextFrame() {
    const uint64_t deadline = _frameStart + _period;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now < deadline) {
        const uint32_t sleep = SleepMilliseconds(deadline - now, _frequency);
        if (sleep > 0) SDL_Delay(sleep);
        while ((now = SDL_GetPerformanceCounter()) < deadline) {
        }
    }
    _frameStart = NextFrameStart(deadline, now, _period);
}

uint32_t FramePacer::SleepMilliseconds(uint64_t remainingTicks, uint64_t ticksPerSecond) {
    const double seconds = static_cast<double>(remainingTicks) / static_cast<double>(ticksPerSecond);
    const double sleep = seconds - SPIN_MARGIN_SECONDS;
    // Rounds down so the sleep never eats into the margin: 16.67 ms left gives 16.
    return sleep > 0.0 ? static_cast<uint32_t>(sleep * 1000.0) : 0;
}

uint64_t FramePacer::NextFrameStart(uint64_t deadline, uint64_t now, uint64_t periodTicks) {
    // Needs now at or past the deadline, or the unsigned difference wraps. With a period of 100
    // and a deadline of 1000, 1030 keeps 1000, but 1100 restarts at 1100.
    return now - deadline < periodTicks ? deadline : now;
}

}  // namespace engine
