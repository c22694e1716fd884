#pragma once
#include <cstdint>

namespace ui {

// What one step of a UIAnimation moves. The values are stored in authored scenes: never renumber.
enum class AnimationType : int32_t {
    Scale = 0,
    Position = 1,
    Fade = 2,
    Rotate = 3,
    PunchScale = 4,
    PunchRotation = 5,
    PunchPosition = 6,
};

}  // namespace ui
