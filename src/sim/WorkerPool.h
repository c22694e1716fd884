#pragma once
#include <cstdint>
#include <functional>

#include "sim/MatchRange.h"
#include "sim/MatchRecord.h"

namespace sim {

// Plays a range of matches over forked worker processes. This process deals the matches out one
// by one, the next unplayed one to whichever worker has just finished, so a worker that draws
// long matches plays fewer of them and none stands idle while matches are left. Records come back
// in match order however the work was shared.
class WorkerPool {
public:
    // Runs in a worker: plays match `index` of the run.
    using PlayFn = std::function<MatchRecord(int32_t index)>;
    // Runs in this process, once per match, in match order.
    using SinkFn = std::function<void(const MatchRecord&)>;

    // Matches dealt beyond the earliest one still playing, at most: records that finish early
    // wait here for it, so this process's memory stays bounded however long the run and however
    // slow one match.
    static constexpr int64_t REORDER_WINDOW = 4096;
    // Each worker holds the match it plays and the next one, so it never waits for this process.
    static constexpr int MATCHES_HELD = 2;

    // Plays every match of `range` over `jobs` processes (in this one when jobs is 1) and gives
    // each record to `sink`. False when a worker could not start, died, or sent back anything but
    // the record of a match it was dealt; the other workers are stopped then.
    static bool Run(int jobs, MatchRange range, const PlayFn& play, const SinkFn& sink);
};

}  // namespace sim
