#pragma once
#include <cstdint>

namespace engine::detail {

enum class TweenState : uint8_t {
    Free,     // in the pool's free list
    Playing,  // advanced by the manager every frame
    Waiting,  // created during an update: starts playing with the next one
    Nested,   // driven by the sequence that owns it
    Dead,     // finished or killed; recycled once no tween operation is running
};

}  // namespace engine::detail
