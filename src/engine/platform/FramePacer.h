#pragma once
#include <cstdint>

namespace engine {

// Holds a loop without vertical sync to a steady frame rate. Frames are scheduled on a fixed
// grid from the first one, so the sleep's overshoot does not add up; a frame that runs more than
// a whole period late restarts the grid instead of rushing the frames after it.
class FramePacer {
public:
    // The last stretch before the deadline is spun rather than slept: SDL_Delay wakes up late.
    static constexpr double SPIN_MARGIN_SECONDS = 0.0005;

    explicit FramePacer(int framesPerSecond);

    // Starts the grid at the current time.
    void Start();
    // Sleeps, then spins, until the current frame's period is over, and starts the next frame.
    void WaitForNextFrame();

    // Whole milliseconds to sleep with `remainingTicks` left before the deadline, keeping the
    // spin margin. Zero when the margin is all that is left.
    static uint32_t SleepMilliseconds(uint64_t remainingTicks, uint64_t ticksPerSecond);
    // When the frame after a `deadline` reached at `now` starts.
    static uint64_t NextFrameStart(uint64_t deadline, uint64_t now, uint64_t periodTicks);

private:
    uint64_t _frequency;
    uint64_t _period;
    uint64_t _frameStart = 0;
};

}  // namespace engine
