#pragma once
#include <cstdint>

namespace engine::detail {

// A tween with no value: delayed calls are zero-length tweens whose completion is the call.
struct EmptyPayload {
    static bool Apply(void* /*self*/, float /*progress*/) { return true; }
    static bool Begin(void* /*self*/, uint8_t /*options*/) { return true; }
    static bool Reverse(void* /*self*/, uint8_t /*options*/) { return true; }
};

}  // namespace engine::detail
