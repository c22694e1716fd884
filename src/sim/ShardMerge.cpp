/*
 * Rebuilds a whole run's report from its shards' files. All files are opened and compared with the
 * first, the sweep is read from that one, and the shards are sorted and checked for gaps, repeats
 * and wrong blocks; only then are the records tallied. The order matters: later steps rely on
 * there being at least one file and on all files sharing one sweep and shard count. The first
 * failure sets `error` and ends the merge, and printing comes last, so a refused merge leaves
 * `out` untouched.
 */
#include "sim/ShardMerge.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/Pairing.h"
#include "sim/ShardFile.h"
#include "sim/ShardFormat.h"
#include "sim/SimulateOptions.h"
#include "sim/Totals.h"

namespace sim {

namespace {

using nlohmann::json;

std::string Named(const Shard& shard) {
    return "shard " + std::to_string(shard.Index) + " of " + std::to_string(shard.Count);
}

std::string Described(const MatchRange& range) {
    // An empty range has no last match; without this, First 5 and End 5 would read "matches 5 to
    // 4".
    if (range.Size() <= 0) return "no match";
    return "matches " + std::to_string(range.First) + " to " + std::to_string(range.End - 1);
}

// The keys whose values differ between two objects, or that only one of them has, as a list.
std::string Differences(const json& a, const json& b) {
    std::string keys;
    const auto add = [&keys](const std::string& key) { keys += (keys.empty() ? "\"" : ", \"") + key + "\""; };
    // key() works only on objects, so both sweeps must be objects. This pass finds changed keys
    // and those `b` lacks; the next adds only what `a` lacks, so no key is listed twice.
    for (auto it = a.begin(); it != a.end(); ++it)
        if (const auto found = b.find(it.key()); found == b.end() || *found != it.value()) add(it.key());
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key())) add(it.key());
    return keys;
}

bool OpenAll(const std::vector<std::string>& paths, std::vector<ShardFile>& files, std::string& error) {
    // SameSweep, InShardOrder and Merge call files.front(), which needs at least one file.
    if (paths.empty()) {
        error = "no shard output given";
        return false;
    }
    for (const std::string& path : paths) {
        std::optional<ShardFile> file = ShardFile::Open(path, error);
        if (!file) return false;
        files.push_back(std::move(*file));
    }
    return true;
}

bool SameSweep(const std::vector<ShardFile>& files, std::string& error) {
    const ShardFile& first = files.front();
    for (const ShardFile& file : files) {
        // Shards of different counts cut the matches at different places, and InShardOrder takes
        // the count from the first file for all of them.
        if (file.Of().Count != first.Of().Count) {
            error = file.Path().string() + " is " + Named(file.Of()) + " but " + first.Path().string() +
                    " is " + Named(first.Of()) + ": they split the sweep differently";
            return false;
        }
        if (file.Sweep() != first.Sweep()) {
            error = file.Path().string() + " and " + first.Path().string() +
                    " are shards of different sweeps (they differ in " +
                    Differences(first.Sweep(), file.Sweep()) + ")";
            return false;
        }
    }
    return true;
}

bool Missing(const Shard& shard, std::string& error) {
    error = Named(shard) + " is missing";
    return false;
}

// Compares the block worked out from the shard's number first with what the file claims, then with
// what its records cover, so a wrong header and lost records get different messages.
bool HoldsItsBlock(const ShardFile& file, int64_t matches, std::string& error) {
    const MatchRange expected = file.Of().RangeIn(matches);
    const MatchRange said = file.Range();
    const MatchRange recorded = file.Recorded();
    if (said.First != expected.First || said.End != expected.End) {
        error = file.Path().string() + ": " + Named(file.Of()) + " of this sweep holds " +
                Described(expected) + ", not " + Described(said);
        return false;
    }
    // First is compared only for a block that holds matches, since an empty one has no first
    // record. Blocks are empty when there are more shards than matches.
    if (recorded.Size() != expected.Size() || (expected.Size() > 0 && recorded.First != expected.First)) {
        error = file.Path().string() + ": " + Named(file.Of()) + " should record " + Described(expected) +
                " but records " + Described(recorded) + " (cut short or edited?)";
        return false;
    }
    return true;
}

// Every shard once, in order, each holding the records of its block of the run's `matches`.
bool InShardOrder(const std::vector<ShardFile>& files, int64_t matches,
                  std::vector<const ShardFile*>& ordered, std::string& error) {
    ordered.clear();
    for (const ShardFile& file : files) ordered.push_back(&file);
    // Sorts pointers into `files`, which must not change while `ordered` is in use. Repeated
    // shards end up side by side, and the stable sort names them in the order given.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ShardFile* a, const ShardFile* b) { return a->Of().Index < b->Of().Index; });
    const int count = files.front().Of().Count;
    for (size_t k = 0; k < ordered.size(); ++k) {
        const ShardFile& file = *ordered[k];
        // Tested before the gap: with shards 1, 1 and 2 the second 1 would otherwise be reported
        // as shard 2 missing.
        if (k > 0 && ordered[k - 1]->Of().Index == file.Of().Index) {
            error = Named(file.Of()) + " is given twice: " + ordered[k - 1]->Path().string() + " and " +
                    file.Path().string();
            return false;
        }
        // All earlier places matched, so a different number here is a larger one: shards 1 and 3
        // of 3 report shard 2 of 3 as missing.
        if (file.Of().Index != static_cast<int>(k) + 1)
            return Missing({static_cast<int>(k) + 1, count}, error);
        if (!HoldsItsBlock(file, matches, error)) return false;
    }
    // The loop proved the shards run from 1 without a gap, so only the tail can be absent: 1 and 2
    // of 4 report shard 3.
    if (static_cast<int>(ordered.size()) < count)
        return Missing({static_cast<int>(ordered.size()) + 1, count}, error);
    return true;
}

bool Merge(const MergeOptions& merge, std::ostream& out, std::string& error) {
    std::vector<ShardFile> files;
    if (!OpenAll(merge.Files, files, error) || !SameSweep(files, error)) return false;
    SimulateOptions options;
    std::vector<Pairing> pairings;
    if (!ShardFormat::ReadSweep(files.front().Sweep(), options, pairings, error)) {
        // ReadSweep knows no path, so the file's name is put in front here.
        error = files.front().Path().string() + ": " + error;
        return false;
    }
    // The output format is the merge's own choice, not part of the sweep, and must be set before
    // Totals receives the options.
    options.Json = merge.Json;
    std::vector<const ShardFile*> ordered;
    const int64_t matches = static_cast<int64_t>(pairings.size()) * options.Matches;
    if (!InShardOrder(files, matches, ordered, error)) return false;
    Totals totals(options, pairings);
    // Shard order is match order, as the blocks are contiguous. A file that changed since it was
    // opened fails here, still before anything is printed.
    for (const ShardFile* file : ordered)
        if (!file->ForEachRecord([&](const MatchRecord& record) { totals.Add(record); }, error)) return false;
    totals.Print(out);
    return true;
}

}  // namespace

int ShardMerge::Run(const MergeOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!Merge(options, out, error)) {
        err << "simulate-merge: " << error << "\n";
        return EXIT_BAD_INPUT;
    }
    return 0;
}

}  // namespace sim
