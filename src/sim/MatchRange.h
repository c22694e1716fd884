#pragma once
#include <cstdint>

namespace sim {

// Matches First to End - 1 of a run, by their number in it.
struct MatchRange {
    int64_t First = 0;
    int64_t End = 0;

    int64_t Size() const { return End - First; }
};

}  // namespace sim
