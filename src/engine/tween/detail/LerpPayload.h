#pragma once
#include <cstdint>
#include <new>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/tween/detail/TweenOps.h"

namespace engine::detail {

// A float or vector value moved in a straight line: start + change * progress.
template <class T, class Accessor>
struct LerpPayload {
    T Start;
    T Change;  // holds the end value (or the offset, when relative) until the tween begins
    Accessor Target;

    static bool Apply(void* self, float progress) {
        LerpPayload& p = Of(self);
        return p.Target.Set(p.Start + p.Change * progress);
    }
    static bool Begin(void* self, uint8_t options) {
        LerpPayload& p = Of(self);
        if (!p.Target.Get(p.Start)) return false;
        if (!(options & TweenOps::RELATIVE)) p.Change -= p.Start;
        p.Change = Wrapped(p.Change, options);
        return true;
    }
    static bool Reverse(void* self, uint8_t options) {
        LerpPayload& p = Of(self);
        T current;
        if (!p.Target.Get(current)) return false;
        p.Start = (options & TweenOps::RELATIVE) ? current + p.Change : p.Change;
        p.Change = Wrapped(current - p.Start, options);
        return true;
    }

private:
    static LerpPayload& Of(void* self) { return *std::launder(static_cast<LerpPayload*>(self)); }

    static T Wrapped(const T& change, uint8_t options) {
        if constexpr (std::is_same_v<T, glm::vec3>) {
            if (options & TweenOps::SHORTEST) return change - 360.0f * glm::round(change / 360.0f);
        }
        return change;
    }
};

}  // namespace engine::detail
