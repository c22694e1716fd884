/*
 * Interpolates a rotation between two stored quaternions and writes it through an accessor. Begin
 * or Reverse must fill in the endpoints before Apply runs; each of the three returns false when
 * the accessor cannot reach its target.
 */
#pragma once
#include <cstdint>
#include <new>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/detail/TweenOps.h"

namespace engine::detail {

// A rotation slerped the shortest way. Relative end values rotate the start in its own frame.
template <class Accessor>
struct QuatPayload {
    glm::quat Start;
    // With RELATIVE, holds the offset until Begin or Reverse replaces it with an absolute
    // rotation.
    glm::quat End;
    Accessor Target;

    static bool Apply(void* self, float progress) {
        QuatPayload& p = Of(self);
        return p.Target.Set(glm::slerp(p.Start, p.End, progress));
    }
    static bool Begin(void* self, uint8_t options) {
        QuatPayload& p = Of(self);
        if (!p.Target.Get(p.Start)) return false;
        if (options & TweenOps::RELATIVE) p.End = p.Start * p.End;
        return true;
    }
    static bool Reverse(void* self, uint8_t options) {
        QuatPayload& p = Of(self);
        glm::quat current;
        if (!p.Target.Get(current)) return false;
        // Must come before End is overwritten, since Start is derived from the old End.
        p.Start = (options & TweenOps::RELATIVE) ? current * p.End : p.End;
        p.End = current;
        return true;
    }

private:
    static QuatPayload& Of(void* self) { return *std::launder(static_cast<QuatPayload*>(self)); }
};

}  // namespace engine::detail
