/*
 * Computes the statistics of a set of records in two passes: the first counts results and adds up
 * sums, the second measures the spread of the match lengths around the finished mean.
 */
#include "sim/Summary.h"

#include <cmath>

namespace sim {

Summary Summary::Of(std::span<const MatchRecord> records) {
    Summary s;
    s.Matches = static_cast<int>(records.size());
    double seconds = 0.0;
    double reward = 0.0;
    for (const MatchRecord& r : records) {
        s.BottomWins += r.Result == MatchRecord::BottomWins;
        s.TopWins += r.Result == MatchRecord::TopWins;
        s.Draws += r.Result == MatchRecord::Draw;
        seconds += r.Seconds;
        reward += r.Reward;
        s.BottomHits += r.BottomHits;
        s.BottomShots += r.BottomShots;
        s.TopHits += r.TopHits;
        s.TopShots += r.TopShots;
    }
    s.BottomWinRate = Interval::Wilson(s.BottomWins, s.Matches);
    s.TopWinRate = Interval::Wilson(s.TopWins, s.Matches);
    if (s.Matches == 0) return s;
    s.MeanSeconds = seconds / s.Matches;
    s.MeanReward = reward / s.Matches;
    // The sample deviation divides by Matches - 1, which is 0 for a single match, so SdSeconds
    // stays 0 there.
    if (s.Matches < 2) return s;
    double squares = 0.0;
    for (const MatchRecord& r : records) squares += (r.Seconds - s.MeanSeconds) * (r.Seconds - s.MeanSeconds);
    s.SdSeconds = std::sqrt(squares / (s.Matches - 1));
    return s;
}

}  // namespace sim
