#pragma once
#include <iosfwd>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/Pairing.h"
#include "sim/SimulateOptions.h"
#include "sim/Summary.h"

namespace sim {

// Prints a simulation's summaries with fixed formatting, so equal results give equal bytes.
class Report {
public:
    // One row per pairing; a ship matrix adds each ship's win rate over all its matches.
    static void Table(const SimulateOptions& options, const std::vector<Pairing>& pairings,
                      const std::vector<Summary>& summaries, std::ostream& out);
    static void Json(const SimulateOptions& options, const std::vector<Pairing>& pairings,
                     const std::vector<Summary>& summaries, std::ostream& out);

    // The pieces of Json's output: its settings, its rows, and a side as a row names it.
    static nlohmann::ordered_json Settings(const SimulateOptions& options);
    static nlohmann::ordered_json Rows(const std::vector<Pairing>& pairings,
                                       const std::vector<Summary>& summaries);
    static nlohmann::ordered_json SideJson(const SideSetup& side);
};

}  // namespace sim
