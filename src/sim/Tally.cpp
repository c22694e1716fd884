/*
 * Accumulates match records one by one and turns the sums into rates, means and a deviation on
 * request. Result works on a copy, so more records can be added afterwards.
 */
#include "sim/Tally.h"

#include <cmath>

namespace sim {

void Tally::Add(const MatchRecord& record) {
    Summary& s = _counts;
    ++s.Matches;
    s.BottomWins += record.Result == MatchRecord::BottomWins;
    s.TopWins += record.Result == MatchRecord::TopWins;
    s.Draws += record.Result == MatchRecord::Draw;
    s.BottomHits += record.BottomHits;
    s.BottomShots += record.BottomShots;
    s.TopHits += record.TopHits;
    s.TopShots += record.TopShots;
    _seconds += record.Seconds;
    _reward += record.Reward;
    const double delta = record.Seconds - _runningMean;
    _runningMean += delta / s.Matches;
    // Uses the deviation from the mean before and after the update: lengths 10 and 14 add 0, then
    // 4 * 2 = 8.
    _squares += delta * (record.Seconds - _runningMean);
}

Summary Tally::Result() const {
    Summary s = _counts;
    s.BottomWinRate = Interval::Wilson(s.BottomWins, s.Matches);
    s.TopWinRate = Interval::Wilson(s.TopWins, s.Matches);
    if (s.Matches == 0) return s;
    s.MeanSeconds = _seconds / s.Matches;
    s.MeanReward = _reward / s.Matches;
    if (s.Matches >= 2) s.SdSeconds = std::sqrt(_squares / (s.Matches - 1));
    return s;
}

}  // namespace sim
