#include "engine/routine/RoutineFrames.h"

#include <array>
#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool KEEPS_FRAMES = false;
#else
constexpr bool KEEPS_FRAMES = true;
#endif

constexpr std::size_t CLASSES = RoutineFrames::LARGEST_KEPT / RoutineFrames::GRAIN;

// A kept frame holds the link to the next one of its size.
struct FreeFrame {
    FreeFrame* Next;
};

// One list per thread: the simulator's workers never share a frame.
thread_local std::array<FreeFrame*, CLASSES> t_free{};

std::size_t ClassOf(std::size_t size) {
    return (size + RoutineFrames::GRAIN - 1) / RoutineFrames::GRAIN - 1;
}

bool Kept(std::size_t size) {
    return KEEPS_FRAMES && size > 0 && size <= RoutineFrames::LARGEST_KEPT;
}

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    if (!Kept(size)) return ::operator new(size);
    FreeFrame*& head = t_free[ClassOf(size)];
    if (FreeFrame* frame = head) {
        head = frame->Next;
        return frame;
    }
    return ::operator new((ClassOf(size) + 1) * GRAIN);
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!Kept(size)) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = t_free[ClassOf(size)];
    head = new (frame) FreeFrame{head};
}

}  // namespace engine
