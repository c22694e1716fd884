#pragma once
#include <cstdint>
#include <vector>

#include "engine/tween/LoopType.h"
#include "engine/tween/detail/PoolIndex.h"
#include "engine/tween/detail/SequenceElement.h"
#include "engine/tween/detail/TweenState.h"

namespace engine::detail {

struct SequenceRecord {
    static constexpr uint8_t UNSCALED = 1 << 0;
    static constexpr uint8_t STARTED = 1 << 1;   // timeline sorted and locked
    static constexpr uint8_t ADVANCED = 1 << 2;  // seen by an update: no more building
    static constexpr uint8_t REVERSED = 1 << 3;  // the current yoyo loop runs backwards
    static constexpr uint8_t SILENT = 1 << 4;    // jumping to the end: inserted callbacks stay quiet

    // Kept across reuse so that a warm pool builds sequences without allocating.
    std::vector<SequenceElement> Elements;
    float Position = 0.0f;  // seconds into the current loop; negative during the delay
    float Duration = 0.0f;  // of one loop: the latest element end
    int32_t Loops = 1;
    int32_t CompletedLoops = 0;
    uint32_t Generation = 1;
    uint32_t Callbacks = NO_INDEX;
    LoopType Loop = LoopType::Restart;
    uint8_t Flags = 0;
    TweenState State = TweenState::Free;
};

}  // namespace engine::detail
