#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/detail/TweenOps.h"
#include "engine/tween/detail/TweenState.h"

namespace engine::detail {

// The hot part of a tween: everything one frame's advance reads, in one cache line. The value and
// its target sit inline in Payload when they fit (a float or vec2 and its accessor); wider
// payloads live in the cold record.
//
// Run is the record's entry in the frame loop (see TweenManager::RefreshRun): while the tween plays
// on the fast path, the advancer of its payload type and update mode, which handles a whole run of
// such tweens with the write inlined; while it plays otherwise, the general advancer of its update
// mode; in any other state TweenManager::SkipIdle. So one pointer compare per tween stands for
// "playing, same type, same clock, nothing else to do this frame".
struct alignas(64) TweenCore {
    static constexpr uint8_t UNSCALED = 1 << 0;         // advanced by unscaled time
    static constexpr uint8_t STARTED = 1 << 1;          // start value read
    static constexpr uint8_t ADVANCED = 1 << 2;         // seen by an update: may no longer join a sequence
                                                        // (STARTED implies it, and a position >= 0)
    static constexpr uint8_t REVERSED = 1 << 3;         // the current yoyo loop runs backwards
    static constexpr uint8_t WIDE = 1 << 4;             // payload in TweenExtra::Wide
    static constexpr uint8_t NOTIFIES_UPDATE = 1 << 5;  // has an update callback
    static constexpr uint8_t INCREMENTAL = 1 << 6;  // Loop == Incremental, kept here for the fast path test
    // Flags that send a tween off the frame loop's fast path: anything but STARTED alone.
    static constexpr uint8_t SLOW_PATH = STARTED | NOTIFIES_UPDATE | REVERSED | INCREMENTAL;
    static constexpr std::size_t PAYLOAD_SIZE = 32;

    RunFn Run = nullptr;
    float Position = 0.0f;  // seconds into the current loop; negative during the delay
    float Duration = 0.0f;  // of one loop
    int32_t Loops = 1;      // -1 = forever
    int32_t CompletedLoops = 0;
    uint32_t Generation = 1;
    Ease EaseType = Ease::OutQuad;
    LoopType Loop = LoopType::Restart;
    uint8_t Flags = 0;
    TweenState State = TweenState::Free;
    alignas(8) std::byte Payload[PAYLOAD_SIZE];

    // Eased progress at normalised time t. The project-wide default ease is tested first: a plain
    // branch costs far less than the switch's jump, and most tweens use it.
    [[gnu::always_inline]] float Eased(float t) const {
        return EaseType == Ease::OutQuad ? t * (2.0f - t) : Easing::Evaluate(EaseType, t);
    }
    // Progress inside the current loop (Duration > 0), for any loop type.
    float LoopProgress() const {
        const float t = Position / Duration;
        float progress = Eased((Flags & REVERSED) ? 1.0f - t : t);
        if (Loop == LoopType::Incremental) progress += static_cast<float>(CompletedLoops);
        return progress;
    }
};

static_assert(sizeof(TweenCore) == 64, "the hot tween record must stay one cache line");

}  // namespace engine::detail
