#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "sim/CatalogueNames.h"
#include "sim/MatchRange.h"
#include "sim/MatchRecord.h"
#include "sim/MatchSetup.h"
#include "sim/Pairing.h"
#include "sim/SimulateOptions.h"

namespace sim {

class RunFolder;

// `starduel simulate`: plays the pairings' matches (in worker processes with Jobs > 1), then
// prints one summary row per pairing, or with OnlyShard plays one shard of them and prints its
// output for ShardMerge. The output depends only on the options, never on the number of jobs or
// the machine's speed, and memory does not grow with the number of matches.
class Simulator {
public:
    static constexpr int EXIT_BAD_OPTIONS = 2;
    static constexpr int EXIT_WORKER_FAILED = 3;

    // Receives every record of a run, in match order.
    using RecordSink = std::function<void(const MatchRecord&)>;

    // Returns the process's exit code; problems go to `err`.
    static int Run(const SimulateOptions& options, std::ostream& out, std::ostream& err);

    // The rows of a run; an empty list and `error` set when a name is not in the catalogue.
    static std::vector<Pairing> Pairings(const SimulateOptions& options, const CatalogueNames& catalogue,
                                         std::string& error);
    // Every row's matches together.
    static int64_t MatchCount(const SimulateOptions& options, const std::vector<Pairing>& pairings);
    // Match `index` of a run: rows play their matches one after the other.
    static MatchSetup Setup(const SimulateOptions& options, const std::vector<Pairing>& pairings, int index);
    // Plays the matches of `range` over `options.Jobs` processes (see WorkerPool), each keeping its
    // preference store in `folder`. False when a worker did not deliver.
    static bool PlayAll(const SimulateOptions& options, const std::vector<Pairing>& pairings,
                        MatchRange range, const RunFolder& folder, const RecordSink& sink);
    // The seed of match `index` of a run: the same whichever process plays it.
    static uint32_t MatchSeed(uint32_t runSeed, int index);
};

}  // namespace sim
