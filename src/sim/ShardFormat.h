#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/MatchRecord.h"
#include "sim/Pairing.h"
#include "sim/SimulateOptions.h"

namespace sim {

// What a shard's output carries for a merge beyond the summary rows: the sweep (every option that
// decides the run's matches, exact to the bit, and its rows) and one record per match. Numbers
// round-trip exactly, so a merge tallies the very values one run would have.
class ShardFormat {
public:
    // The names of a record's fields, in the order a record lists them.
    static nlohmann::ordered_json RecordFields();
    static nlohmann::ordered_json Sweep(const SimulateOptions& options, const std::vector<Pairing>& pairings);
    // Reads a sweep back; false and `error` set when a field is missing, of the wrong kind or out
    // of its limits.
    static bool ReadSweep(const nlohmann::json& sweep, SimulateOptions& options,
                          std::vector<Pairing>& pairings, std::string& error);
    // One record as a JSON array in the order of RecordFields.
    static std::string RecordText(const MatchRecord& record);
    // Nullopt when it is not such an array or a field is outside what a match can give.
    static std::optional<MatchRecord> ReadRecord(const nlohmann::json& record);
};

}  // namespace sim
