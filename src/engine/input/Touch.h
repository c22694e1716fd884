#pragma once
#include <glm/vec2.hpp>

#include "engine/input/TouchPhase.h"

namespace engine {

// One finger on the screen as seen in the current frame. Positions are screen pixels with the
// origin at the bottom-left corner.
struct Touch {
    int FingerId = -1;
    glm::vec2 Position{0.0f};
    glm::vec2 DeltaPosition{0.0f};  // since the previous frame; zero in the Began frame
    TouchPhase Phase = TouchPhase::Canceled;
    int TapCount = 0;  // 2 for the second quick tap at about the same place, and so on
};

}  // namespace engine
