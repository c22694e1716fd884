#pragma once
#include "sim/MatchRecord.h"
#include "sim/Summary.h"

namespace sim {

// Adds up one pairing's matches a record at a time, so a run's memory does not grow with its
// match count. Records go in match order: the same records then always give the same figures.
class Tally {
public:
    void Add(const MatchRecord& record);
    Summary Result() const;

private:
    Summary _counts;  // the counts and hit totals; the figures are made by Result()
    double _seconds = 0.0;
    double _reward = 0.0;
    // Welford's running mean and sum of squared deviations of the match length.
    double _runningMean = 0.0;
    double _squares = 0.0;
};

}  // namespace sim
