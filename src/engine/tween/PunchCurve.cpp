/*
 * Computes a punch as a stateless curve. Each evaluation walks the segments from the start,
 * carrying the previous keyframe's offset and end time, until it finds the one holding t; times
 * past the loop fall in the last segment, which eases back to zero.
 */
#include "engine/tween/PunchCurve.h"

#include <algorithm>

#include "engine/tween/Easing.h"

namespace engine {

int32_t PunchCurve::KeyframeCount(int vibrato, float duration) {
    // The epsilon keeps products such as 20 * 0.15 from truncating to 2 through float error.
    const float oscillations = static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f) + 1e-4f;
    return std::max(2, static_cast<int32_t>(oscillations));
}

float PunchCurve::Evaluate(float t, int32_t keyframes, float elasticity) {
    // The segment ends are products of neighbouring integers times this unit, so with 3 keyframes
    // they fall at 2/12, 6/12 and 12/12.
    const float unit = 1.0f / static_cast<float>(keyframes * (keyframes + 1));
    float from = 0.0f;
    float segmentStart = 0.0f;
    for (int32_t k = 0; k < keyframes - 1; ++k) {
        const float segmentEnd = static_cast<float>((k + 1) * (k + 2)) * unit;
        const float to = Offset(k, keyframes, elasticity);
        if (t < segmentEnd) {
            const float local = (t - segmentStart) / (segmentEnd - segmentStart);
            return from + (to - from) * Easing::Evaluate(Ease::OutQuad, std::max(local, 0.0f));
        }
        from = to;
        segmentStart = segmentEnd;
    }
    const float local = std::clamp((t - segmentStart) / (1.0f - segmentStart), 0.0f, 1.0f);
    return from - from * Easing::Evaluate(Ease::OutQuad, local);
}

float PunchCurve::Offset(int32_t keyframe, int32_t keyframes, float elasticity) {
    if (keyframe == 0) return 1.0f;
    const float fade = 1.0f - static_cast<float>(keyframe) / static_cast<float>(keyframes);
    // With 4 keyframes and elasticity 0.5 the offsets are 1, -0.375 and 0.5.
    return keyframe % 2 == 0 ? fade : -elasticity * fade;
}

}  // namespace engine
