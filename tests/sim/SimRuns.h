#pragma once
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "sim/Simulator.h"

namespace sim_test {

// Short matches keep the suite fast under the sanitizers; the cap still lets some matches end.
inline sim::SimulateOptions SmallRun(int matches, int jobs) {
    sim::SimulateOptions options;
    options.Matches = matches;
    options.Seed = 7;
    options.MaxSeconds = 8.0f;
    options.Jobs = jobs;
    return options;
}

// What a run that must succeed prints.
inline std::string Output(const sim::SimulateOptions& options) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(sim::Simulator::Run(options, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    return out.str();
}

}  // namespace sim_test
