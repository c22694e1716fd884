/*
 * Routes each record to its pairing's tally and reports the summaries in pairing order, so summary
 * i belongs to pairing i.
 */
#include "sim/Totals.h"

#include "sim/Report.h"

namespace sim {

Totals::Totals(const SimulateOptions& options, const std::vector<Pairing>& pairings)
    : _options(options), _pairings(pairings), _tallies(pairings.size()) {}

// Rows play their matches one after the other.
void Totals::Add(const MatchRecord& record) {
    // With 50 matches per row, index 120 goes to tally 2. A record exists only when Matches is
    // above 0, so the division holds.
    _tallies[static_cast<size_t>(record.Index / _options.Matches)].Add(record);
}

std::vector<Summary> Totals::Summaries() const {
    std::vector<Summary> summaries;
    for (const Tally& tally : _tallies) summaries.push_back(tally.Result());
    return summaries;
}

void Totals::Print(std::ostream& out) const {
    if (_options.Json)
        Report::Json(_options, _pairings, Summaries(), out);
    else
        Report::Table(_options, _pairings, Summaries(), out);
}

}  // namespace sim
