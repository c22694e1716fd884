#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "sim/MatchRange.h"

namespace sim {

// Shard K of N of a run, for sweeps spread over machines: it plays the K-th of N contiguous blocks
// of the run's match list, matches floor((K - 1) M / N) to floor(K M / N) - 1 of M. Blocks differ
// by one match at most and, in order, make up the whole list, so records merge by concatenation.
struct Shard {
    int Index = 1;  // K, from 1 to Count
    int Count = 1;  // N

    // "K/N"; nullopt and one line in `error` otherwise.
    static std::optional<Shard> Parse(const std::string& text, std::string& error);

    bool Valid() const { return Count >= 1 && Index >= 1 && Index <= Count; }
    // The block of this shard in a run of `matches` matches.
    MatchRange RangeIn(int64_t matches) const;
};

}  // namespace sim
