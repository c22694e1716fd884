/*
 * Decides whether a set of options may be run, for callers that cannot rely on the command line's
 * checks.
 */
#include "sim/SimulateOptions.h"

namespace sim {

namespace {

// Written so that nan fails every comparison.
bool Within(float value, float low, float high) {
    return value >= low && value <= high;
}

}  // namespace

// A negative Level1 passes because it stands for Level.
bool SimulateOptions::InLimits() const {
    return Matches >= 1 && Matches <= MAX_MATCHES && Jobs >= 1 && Jobs <= MAX_JOBS &&
           Within(Level, MIN_LEVEL, MAX_LEVEL) && (Level1 < 0.0f || Within(Level1, MIN_LEVEL, MAX_LEVEL)) &&
           Within(MaxSeconds, MIN_MATCH_SECONDS, MAX_MATCH_SECONDS) && (!OnlyShard || OnlyShard->Valid()) &&
           (Pilot1 == COMPUTER_PILOT || Pilot1 == IDLE_PILOT);
}

}  // namespace sim
