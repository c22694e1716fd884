/*
 * Plays a sweep once whole and once in shards, saves what each shard prints to a file, and merges
 * the files to compare the outcome with the whole run byte for byte. Merge runs the merge in this
 * process, with string streams in place of the console. The refusal test starts from a set of
 * shards that merges, then omits, repeats, swaps or edits files, and checks the exit code, the
 * single error line and the empty output.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sim/ShardMerge.h"
#include "sim/SimRuns.h"
#include "support/EngineFixture.h"

namespace sim_test {
namespace {

using testing_support::TempFolder;

// The stream is a temporary, so the file is closed by the end of that statement and can be read
// once the path is returned. Binary mode keeps newlines as they are, which the byte comparisons
// rely on.
std::string Written(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

std::string TextOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each shard of the sweep in a file of its own; the shards of one sweep need not share a job count.
std::vector<std::string> PlayShards(sim::SimulateOptions options, int count,
                                    const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (int k = 1; k <= count; ++k) {
        // K counts from 1, so shard K ends up at index K - 1 of the returned list. The options are
        // a copy, so the caller's stay without a shard.
        options.OnlyShard = sim::Shard{k, count};
        // Shards 1, 2, 3 and 4 get 2, 3, 1 and 2 workers.
        options.Jobs = 1 + k % 3;
        files.push_back(Written(folder / ("shard-" + std::to_string(k) + ".json"), Output(options)));
    }
    return files;
}

struct Merged {
    int Code = 0;
    std::string Out;
    std::string Err;
};

Merged Merge(const std::vector<std::string>& files, bool json = false) {
    std::ostringstream out;
    std::ostringstream err;
    Merged merged;
    merged.Code = sim::ShardMerge::Run({.Files = files, .Json = json}, out, err);
    merged.Out = out.str();
    merged.Err = err.str();
    return merged;
}

// Shards given in any order make the bytes of the one run, table and JSON: uneven blocks, a single
// shard, empty shards, and a ship matrix whose rows and per-ship totals span shards. A shard's
// output is also the report of its own matches, as a plain JSON run gives it.
TEST(ShardMerge, ShardsMergeIntoTheBytesOfOneRun) {
    struct Case {
        const char* name;
        sim::SimulateOptions options;
        int shards;
    };
    sim::SimulateOptions matrix;
    matrix.Matrix = true;
    matrix.Matches = 1;
    matrix.MaxSeconds = 1.0f;
    matrix.Seed = 3;
    matrix.Jobs = 4;
    sim::SimulateOptions levels = SmallRun(6, 2);
    levels.Level = 0.37f;
    levels.Level1 = 0.81f;
    levels.MaxSeconds = 2.5f;
    // Copied, not referenced: the body changes the options, and the elements of the braced list
    // are const.
    for (Case c :
         {Case{"ten matches in blocks of 2, 3, 2, 3", SmallRun(10, 2), 4}, Case{"one shard", levels, 1},
          Case{"more shards than matches", SmallRun(3, 1), 5}, Case{"ship matrix", matrix, 3}}) {
        SCOPED_TRACE(c.name);
        c.options.MaxSeconds = std::min(c.options.MaxSeconds, 3.0f);
        const std::string table = Output(c.options);
        c.options.Json = true;
        const std::string json = Output(c.options);
        // Json goes back off, yet the shard files parse as JSON below: a shard prints JSON without
        // being asked.
        c.options.Json = false;
        const TempFolder folder;
        std::vector<std::string> files = PlayShards(c.options, c.shards, folder.Path());
        int matches = 0;
        for (const std::string& file : files) {
            const nlohmann::json shard = nlohmann::json::parse(TextOf(file));
            for (const auto& row : shard["rows"]) matches += row["matches"].get<int>();
        }
        // The shards must share out the matches without loss or overlap, so the sum is rows times
        // matches per row: 2 + 3 + 2 + 3 = 10 in the first case. An empty shard adds nothing.
        EXPECT_EQ(matches,
                  nlohmann::json::parse(json)["rows"].size() * static_cast<size_t>(c.options.Matches));

        std::reverse(files.begin(), files.end());
        const Merged merged = Merge(files);
        EXPECT_EQ(merged.Code, 0);
        EXPECT_EQ(merged.Err, "");
        EXPECT_EQ(merged.Out, table);
        EXPECT_EQ(Merge(files, true).Out, json);
    }
}

// `text` with the record of match `index` taken out (not the first one of the file).
std::string WithoutRecord(std::string text, int index) {
    // The search takes in the comma before the record, so the array stays valid JSON after the
    // cut, and the comma after the index keeps 1 from finding 10. The cut ends at the first ']'
    // after that, so a record may hold no nested array. For an index that is absent, erase throws
    // std::out_of_range.
    const size_t at = text.find(",\n[" + std::to_string(index) + ",");
    text.erase(at, text.find(']', at) + 1 - at);
    return text;
}

// Changes the first occurrence only. Text without `from` comes back unchanged, and the case built
// on it then fails because the files merge.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Each fault is one line naming it, exit code 2 and nothing printed.
TEST(ShardMerge, RefusesFilesThatDoNotMakeUpOneSweep) {
    const TempFolder folder;
    sim::SimulateOptions options = SmallRun(12, 2);
    options.MaxSeconds = 2.0f;
    // Twelve matches in four shards make blocks of three: 0 to 2, 3 to 5, 6 to 8 and 9 to 11.
    const std::vector<std::string> s = PlayShards(options, 4, folder.Path());
    const auto saved = [&](const char* name, sim::SimulateOptions changed) {
        return Written(folder.Path() / name, Output(changed));
    };
    sim::SimulateOptions other = options;
    other.Seed = 8;
    other.OnlyShard = sim::Shard{2, 4};
    const std::string otherSeed = saved("other-seed.json", other);
    other = options;
    other.OnlyShard = sim::Shard{1, 3};
    const std::string otherSplit = saved("other-split.json", other);
    other = options;
    other.Json = true;
    const std::string plainRun = saved("plain.json", other);
    const std::string first = TextOf(s[0]);  // matches 0 to 2
    const auto edited = [&](const char* name, const std::string& text) {
        return Written(folder.Path() / name, text);
    };
    const std::string truncated = edited("truncated.json", first.substr(0, first.size() / 2));
    // The 7 lands in front of the value after the index, so the file still parses as JSON and only
    // the record is wrong. Match 1 is record 2 in the message, since records are counted from 1.
    const std::string badRecord = edited("bad-record.json", Replaced(first, "\n[1,", "\n[1,7"));
    // Without match 1 the records jump from 0 to 2; without match 2, the last of the block, they
    // stay in order but stop short. The two need different checks.
    const std::string gap = edited("gap.json", WithoutRecord(first, 1));
    const std::string cut = edited("cut.json", WithoutRecord(first, 2));
    const std::string badShard = edited("bad-shard.json", Replaced(first, "\"index\":1,", "\"index\":9,"));
    const std::string otherFields = edited(
        "other-fields.json", Replaced(first, "\"recordFields\":[\"index\"", "\"recordFields\":[\"number\""));

    struct Case {
        std::vector<std::string> files;
        std::string message;
    };
    for (const Case& c : {
             Case{{s[0], s[1], s[3]}, "shard 3 of 4 is missing"},
             Case{{s[2], s[1], s[0]}, "shard 4 of 4 is missing"},
             Case{{s[0], s[1], s[1], s[2], s[3]}, "shard 2 of 4 is given twice: " + s[1] + " and " + s[1]},
             Case{{s[0], otherSeed, s[2], s[3]},
                  otherSeed + " and " + s[0] + " are shards of different sweeps (they differ in \"seed\")"},
             Case{{s[0], s[1], s[2], s[3], otherSplit},
                  otherSplit + " is shard 1 of 3 but " + s[0] +
                      " is shard 1 of 4: they split the sweep differently"},
             Case{{s[0], (folder.Path() / "none.json").string()},
                  "cannot read " + (folder.Path() / "none.json").string() + ": No such file or directory"},
             Case{{folder.Path().string()}, "cannot read " + folder.Path().string() + ": not a regular file"},
             Case{{truncated, s[1], s[2], s[3]},
                  truncated + " is not valid JSON: [json.exception.parse_error"},
             Case{{plainRun}, plainRun + " is not the output of a shard (starduel simulate --shard K/N)"},
             Case{{badRecord, s[1], s[2], s[3]}, badRecord + ": record 2 does not read as a match record"},
             Case{{gap, s[1], s[2], s[3]}, gap + ": record 2 is match 2, not 1: records go in match order"},
             Case{{cut, s[1], s[2], s[3]},
                  cut + ": shard 1 of 4 should record matches 0 to 2 but records matches 0 to 1"},
             Case{{badShard, s[1], s[2], s[3]}, badShard + ": its \"shard\" does not read as shard K of N"},
             Case{{otherFields, s[1], s[2], s[3]}, otherFields + ": its records list other fields"},
             Case{{}, "no shard output given"},
         }) {
        const Merged merged = Merge(c.files);
        EXPECT_EQ(merged.Code, sim::ShardMerge::EXIT_BAD_INPUT) << c.message;
        EXPECT_EQ(merged.Out, "") << c.message;
        // rfind at position 0 tests for a prefix: the JSON library's own wording follows the parse
        // error and is not pinned.
        EXPECT_EQ(merged.Err.rfind("simulate-merge: " + c.message, 0), 0u) << merged.Err;
        EXPECT_EQ(std::count(merged.Err.begin(), merged.Err.end(), '\n'), 1) << merged.Err;
    }
    EXPECT_EQ(Merge(s).Code, 0) << "the shards themselves merge";
}

}  // namespace
}  // namespace sim_test
