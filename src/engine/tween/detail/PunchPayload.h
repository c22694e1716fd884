#pragma once
#include <cstdint>
#include <new>

#include <glm/glm.hpp>

#include "engine/tween/PunchCurve.h"

namespace engine::detail {

// A vector shaken by Punch and brought back to where it started (see PunchCurve). Runs with a
// linear ease: the curve shapes itself.
template <class Accessor>
struct PunchPayload {
    glm::vec3 Start;
    glm::vec3 Punch;
    float Elasticity;
    int32_t Keyframes;
    Accessor Target;

    static bool Apply(void* self, float progress) {
        PunchPayload& p = Of(self);
        return p.Target.Set(p.Start + p.Punch * PunchCurve::Evaluate(progress, p.Keyframes, p.Elasticity));
    }
    static bool Begin(void* self, uint8_t /*options*/) { return Of(self).Target.Get(Of(self).Start); }
    // A punch has no "from": it always returns to its start.
    static bool Reverse(void* self, uint8_t options) { return Begin(self, options); }

private:
    static PunchPayload& Of(void* self) { return *std::launder(static_cast<PunchPayload*>(self)); }
};

}  // namespace engine::detail
