#pragma once
#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

namespace engine {

// Penner's easing equations on normalised time: Evaluate(ease, 0) = 0 and Evaluate(ease, 1) = 1;
// Back and Elastic leave [0, 1] in between. Inline because the tween update calls it for every
// tween every frame.
class Easing {
public:
    static constexpr float BACK_OVERSHOOT = 1.70158f;
    // The InOut form of Back scales the overshoot so that its dip matches the In form's.
    static constexpr float BACK_IN_OUT_FACTOR = 1.525f;
    static constexpr float ELASTIC_PERIOD = 0.3f;
    static constexpr float ELASTIC_IN_OUT_PERIOD = ELASTIC_PERIOD * 1.5f;

    [[gnu::always_inline]] static float Evaluate(Ease ease, float t) {
        switch (ease) {
            case Ease::Linear:
                return t;
            case Ease::InSine:
                return 1.0f - std::cos(t * HALF_PI);
            case Ease::OutSine:
                return std::sin(t * HALF_PI);
            case Ease::InOutSine:
                return -0.5f * (std::cos(PI * t) - 1.0f);
            case Ease::InQuad:
                return InPower<2>(t);
            case Ease::OutQuad:
                return -t * (t - 2.0f);
            case Ease::InOutQuad:
                return InOut(t, InPower<2>);
            case Ease::InCubic:
                return InPower<3>(t);
            case Ease::OutCubic:
                return Out(t, InPower<3>);
            case Ease::InOutCubic:
                return InOut(t, InPower<3>);
            case Ease::InQuart:
                return InPower<4>(t);
            case Ease::OutQuart:
                return Out(t, InPower<4>);
            case Ease::InOutQuart:
                return InOut(t, InPower<4>);
            case Ease::InQuint:
                return InPower<5>(t);
            case Ease::OutQuint:
                return Out(t, InPower<5>);
            case Ease::InOutQuint:
                return InOut(t, InPower<5>);
            case Ease::InExpo:
                return InExpo(t);
            case Ease::OutExpo:
                return Out(t, InExpo);
            case Ease::InOutExpo:
                return InOut(t, InExpo);
            case Ease::InCirc:
                return InCirc(t);
            case Ease::OutCirc:
                return Out(t, InCirc);
            case Ease::InOutCirc:
                return InOut(t, InCirc);
            case Ease::InBack:
                return InBack(t, BACK_OVERSHOOT);
            case Ease::OutBack:
                return Out(t, [](float u) { return InBack(u, BACK_OVERSHOOT); });
            case Ease::InOutBack:
                return InOut(t, [](float u) { return InBack(u, BACK_OVERSHOOT * BACK_IN_OUT_FACTOR); });
            case Ease::InElastic:
                return InElastic(t, ELASTIC_PERIOD);
            case Ease::OutElastic:
                return Out(t, [](float u) { return InElastic(u, ELASTIC_PERIOD); });
            case Ease::InOutElastic:
                return InOut(t, [](float u) { return InElastic(u, ELASTIC_IN_OUT_PERIOD); });
            case Ease::InBounce:
                return 1.0f - OutBounce(1.0f - t);
            case Ease::OutBounce:
                return OutBounce(t);
            case Ease::InOutBounce:
                return t < 0.5f ? 0.5f - 0.5f * OutBounce(1.0f - 2.0f * t)
                                : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
        }
        return t;
    }

private:
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float HALF_PI = PI * 0.5f;

    // Every Out curve is its In curve mirrored; every InOut curve is the In curve on the first half
    // and the mirrored one on the second. These are Penner's closed forms rearranged, not
    // approximations.
    template <class In>
    static float Out(float t, In in) {
        return 1.0f - in(1.0f - t);
    }
    template <class In>
    static float InOut(float t, In in) {
        return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
    }

    // t multiplied by itself left to right, the same products as writing them out.
    template <int N>
    static float InPower(float t) {
        float product = t;
        for (int i = 1; i < N; ++i) product *= t;
        return product;
    }
    static float InExpo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
    static float InCirc(float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); }
    static float InBack(float t, float overshoot) { return t * t * ((overshoot + 1.0f) * t - overshoot); }
    // Amplitude 1, so the phase shift is a quarter period.
    static float InElastic(float t, float period) {
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        const float u = t - 1.0f;
        return -std::exp2(10.0f * u) * std::sin((u - period * 0.25f) * (2.0f * PI) / period);
    }
    static float OutBounce(float t) {
        constexpr float K = 7.5625f;
        constexpr float D = 2.75f;
        if (t < 1.0f / D) return K * t * t;
        if (t < 2.0f / D) {
            t -= 1.5f / D;
            return K * t * t + 0.75f;
        }
        if (t < 2.5f / D) {
            t -= 2.25f / D;
            return K * t * t + 0.9375f;
        }
        t -= 2.625f / D;
        return K * t * t + 0.984375f;
    }
};

}  // namespace engine
