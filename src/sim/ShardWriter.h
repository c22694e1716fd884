#pragma once
#include <iosfwd>
#include <vector>

#include "sim/MatchRange.h"
#include "sim/MatchRecord.h"
#include "sim/Pairing.h"
#include "sim/Shard.h"
#include "sim/SimulateOptions.h"
#include "sim/Summary.h"

namespace sim {

// Writes a shard's output as its matches end, so memory holds none of its records: the JSON
// report of one run (settings, then rows) with the sweep, the shard and one line per record in
// between. See ShardFormat for what a merge reads back.
class ShardWriter {
public:
    // Writes everything before the first record.
    ShardWriter(std::ostream& out, const SimulateOptions& options, const std::vector<Pairing>& pairings,
                Shard shard, MatchRange range);
    ShardWriter(const ShardWriter&) = delete;
    ShardWriter& operator=(const ShardWriter&) = delete;

    // Records go in match order.
    void Add(const MatchRecord& record);
    // Closes the records and writes the shard's own summary rows.
    void Finish(const std::vector<Pairing>& pairings, const std::vector<Summary>& summaries);

private:
    std::ostream& _out;
    bool _firstRecord = true;
};

}  // namespace sim
