#pragma once
#include <cstddef>

namespace engine {

// Memory for routine frames, kept for reuse: a routine started in the middle of a match (an end
// sequence, an explosion) takes a frame a finished one gave back instead of asking the heap. Frames
// are grouped by size in steps of GRAIN bytes; the largest ones and builds with AddressSanitizer use
// the heap directly, so the sanitizer still sees every frame's life.
class RoutineFrames {
public:
    static constexpr std::size_t GRAIN = 64;
    static constexpr std::size_t LARGEST_KEPT = 4096;

    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
