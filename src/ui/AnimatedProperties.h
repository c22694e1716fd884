#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "ui/AnimationType.h"

namespace ui {

// One authored step of a UIAnimation. Only the fields of its AnimationType are read: the start
// values are set when the animation starts, the end values are the plain tweens' targets and the
// punch vectors are how far a punch shakes. Rotations are Euler angles in degrees.
//
// The fields AnimationType and LoopType hide their types' names inside the struct, so the types
// are always written qualified here.
struct AnimatedProperties {
    ui::AnimationType AnimationType = ui::AnimationType::Scale;
    engine::Ease EaseType = engine::Ease::Linear;
    // The tweens' convention: -1 repeats forever, 0 and 1 play once.
    int32_t LoopCount = 0;
    // Seconds of pause after this step.
    float LoopDelay = 0.0f;
    engine::LoopType LoopType = engine::LoopType::Restart;

    glm::vec3 PositionStart{0.0f};
    glm::vec3 ScaleStart{0.0f};
    glm::vec3 StartRotation{0.0f};
    float FadeStart = 0.0f;
    glm::vec3 PunchScaleStart{0.0f};
    glm::vec3 PunchPositionStart{0.0f};
    glm::vec3 PunchRotationStart{0.0f};

    glm::vec3 ScaleEnd{0.0f};
    glm::vec3 PositionEnd{0.0f};
    float FadeEnd = 0.0f;
    glm::vec3 EndRotation{0.0f};

    glm::vec3 PunchScaleEnd{0.0f};
    glm::vec3 PunchPositionEnd{0.0f};
    glm::vec3 PunchRotationEnd{0.0f};

    // At most one turn per axis instead of the whole angle difference.
    bool UseShortestRotation = false;

    // Vibration: oscillations per second; elasticity (0..1): how far each rebound passes the start.
    float PunchScaleElasticity = 1.0f;
    int32_t PunchScaleVibration = 10;
    float PunchRotationElasticity = 1.0f;
    int32_t PunchRotationVibration = 10;
    float PunchPositionElasticity = 1.0f;
    int32_t PunchPositionVibration = 10;
};

}  // namespace ui
