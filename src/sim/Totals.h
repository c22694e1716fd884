#pragma once
#include <iosfwd>
#include <vector>

#include "sim/MatchRecord.h"
#include "sim/Pairing.h"
#include "sim/SimulateOptions.h"
#include "sim/Summary.h"
#include "sim/Tally.h"

namespace sim {

// The tallies of a run's rows. Fed the same records in the same (match) order, they give the same
// figures to the bit, whether the records come from workers or from merged shards.
class Totals {
public:
    // Both are kept by reference.
    Totals(const SimulateOptions& options, const std::vector<Pairing>& pairings);

    void Add(const MatchRecord& record);
    std::vector<Summary> Summaries() const;
    // The run's report: the table, or JSON with options.Json.
    void Print(std::ostream& out) const;

private:
    const SimulateOptions& _options;
    const std::vector<Pairing>& _pairings;
    std::vector<Tally> _tallies;  // one per pairing
};

}  // namespace sim
