#pragma once
#include <array>
#include <cstddef>

#include "engine/audio/PlayRecord.h"

namespace engine {

// The latest plays of an Audio, newest first, with or without a device: what tests read to see
// that a game event queued its sound. Fixed size, so recording never allocates.
class PlayLog {
public:
    static constexpr std::size_t CAPACITY = 32;

    void Add(const PlayRecord& record) {
        _records[_next] = record;
        _next = (_next + 1) % CAPACITY;
        ++_total;
    }

    // Every play since the start, including those the log no longer holds.
    std::size_t Total() const { return _total; }
    std::size_t Size() const { return _total < CAPACITY ? _total : CAPACITY; }
    // 0 is the newest; `age` must be below Size().
    const PlayRecord& Recent(std::size_t age) const {
        return _records[(_next + CAPACITY - 1 - age) % CAPACITY];
    }

private:
    std::array<PlayRecord, CAPACITY> _records{};
    std::size_t _next = 0;
    std::size_t _total = 0;
};

}  // namespace engine
