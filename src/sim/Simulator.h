#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "sim/CatalogueNames.h"
#include "sim/MatchRecord.h"
#include "sim/MatchSetup.h"
#include "sim/Pairing.h"
#include "sim/SimulateOptions.h"

namespace sim {

// `starduel simulate`: plays the pairings' matches (in worker processes with Jobs > 1), then
// prints one summary row per pairing. The output depends only on the options, never on the
// number of jobs or the machine's speed.
class Simulator {
public:
    static constexpr int EXIT_BAD_OPTIONS = 2;
    static constexpr int EXIT_WORKER_FAILED = 3;

    // Returns the process's exit code; problems go to `err`.
    static int Run(const SimulateOptions& options, std::ostream& out, std::ostream& err);

    // The rows of a run; an empty list and `error` set when a name is not in the catalogue.
    static std::vector<Pairing> Pairings(const SimulateOptions& options, const CatalogueNames& catalogue,
                                         std::string& error);
    // Every match of every pairing, pairing by pairing.
    static std::vector<MatchSetup> Setups(const SimulateOptions& options,
                                          const std::vector<Pairing>& pairings);
    // Plays the matches over `jobs` processes; the records come back in setup order. False when a
    // worker did not deliver.
    static bool PlayAll(const std::vector<MatchSetup>& setups, int jobs, std::vector<MatchRecord>& records);
    // The seed of match `index` of a run: the same whichever process plays it.
    static uint32_t MatchSeed(uint32_t runSeed, int index);
};

}  // namespace sim
