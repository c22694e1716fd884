#pragma once
#include <cstdint>

namespace engine {

// The shape of a punch, in units of the punch vector. A punch of duration T with vibrato V has
// n = max(2, trunc(V * T)) keyframes; keyframe k lasts T * 2(k + 1) / (n(n + 1)), so they get
// longer as the shake calms down. Keyframe 0 reaches +1, then even ones +(1 - k/n) and odd ones
// -elasticity * (1 - k/n), and the last one 0: the value ends exactly where it started. Each
// segment runs from the previous keyframe with OutQuad.
class PunchCurve {
public:
    static int32_t KeyframeCount(int vibrato, float duration);
    // t is normalised time in [0, 1].
    static float Evaluate(float t, int32_t keyframes, float elasticity);

private:
    static float Offset(int32_t keyframe, int32_t keyframes, float elasticity);
};

}  // namespace engine
