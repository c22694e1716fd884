#pragma once
#include <string>
#include <vector>

namespace sim {

// The options of `starduel simulate-merge`.
struct MergeOptions {
    // The shards' outputs, in any order.
    std::vector<std::string> Files;
    bool Json = false;
};

}  // namespace sim
