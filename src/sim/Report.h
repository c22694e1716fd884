#pragma once
#include <iosfwd>
#include <vector>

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
};

}  // namespace sim
