#pragma once
#include <iosfwd>

#include "sim/MergeOptions.h"

namespace sim {

// `starduel simulate-merge FILES...`: the outputs of every shard of one sweep (each once, in any
// order) make the report that the whole sweep prints in one run, to the byte: the records are
// tallied again in match order. Files that do not make up exactly one sweep are refused with one
// line that names the file and the fault, and nothing is printed.
class ShardMerge {
public:
    static constexpr int EXIT_BAD_INPUT = 2;

    // Returns the process's exit code; problems go to `err`.
    static int Run(const MergeOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace sim
