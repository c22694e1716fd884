/*
 * Checks the path from the text K/N to a block of matches: Parse turns the text into an index and
 * a count or an error message, RangeIn turns those into a half-open range, and the command line
 * stores the shard in the options. InLimits is the second gate, for a shard put into the options
 * without being parsed.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include "sim/Shard.h"
#include "sim/SimulateCommand.h"

namespace sim_test {
namespace {

TEST(Shard, ReadsKOfNAndSaysWhatIsWrongWithAnythingElse) {
    struct Case {
        std::string text;
        std::optional<sim::Shard> shard;
        std::string message;
    };
    const std::string form = "must be K/N, shard K of N (as 2/8), not ";
    // N is judged before K: 0/0 complains of N although K is wrong as well. Numbers too large for
    // an int are still reported as out of range, with their digits as typed, while a plus sign, a
    // space or a fraction fails the form.
    for (const Case& c : {
             Case{"1/4", sim::Shard{1, 4}, ""},
             Case{"4/4", sim::Shard{4, 4}, ""},
             Case{"1/1", sim::Shard{1, 1}, ""},
             Case{"0/4", std::nullopt, "K must be from 1 to 4, not 0 (in 0/4)"},
             Case{"5/4", std::nullopt, "K must be from 1 to 4, not 5 (in 5/4)"},
             Case{"-1/4", std::nullopt, "K must be from 1 to 4, not -1 (in -1/4)"},
             Case{"99999999999/4", std::nullopt, "K must be from 1 to 4, not 99999999999 (in 99999999999/4)"},
             Case{"1/0", std::nullopt, "N must be a whole number from 1 to 2147483647, not 0 (in 1/0)"},
             Case{"0/0", std::nullopt, "N must be a whole number from 1 to 2147483647, not 0 (in 0/0)"},
             Case{"1/3000000000", std::nullopt,
                  "N must be a whole number from 1 to 2147483647, not 3000000000 (in 1/3000000000)"},
             Case{"2", std::nullopt, form + "2"},
             Case{"1/", std::nullopt, form + "1/"},
             Case{"/4", std::nullopt, form + "/4"},
             Case{"1/4/2", std::nullopt, form + "1/4/2"},
             Case{"1 /4", std::nullopt, form + "1 /4"},
             Case{"+1/4", std::nullopt, form + "+1/4"},
             Case{"1.5/4", std::nullopt, form + "1.5/4"},
         }) {
        std::string error;
        const std::optional<sim::Shard> shard = sim::Shard::Parse(c.text, error);
        // Stops here on a mismatch, since c.shard is dereferenced below.
        ASSERT_EQ(shard.has_value(), c.shard.has_value()) << c.text;
        if (shard) {
            EXPECT_EQ(shard->Index, c.shard->Index) << c.text;
            EXPECT_EQ(shard->Count, c.shard->Count) << c.text;
        } else {
            EXPECT_EQ(error, c.message);
        }
    }
}

// In shard order the blocks follow each other from the first match to the last, and no two differ
// by more than one match; with more shards than matches some are empty.
TEST(Shard, BlocksCoverTheRunInOrderAndEvenly) {
    constexpr int64_t MOST = 2147483647;
    for (const int64_t matches : {int64_t{0}, int64_t{1}, int64_t{7}, int64_t{10}, int64_t{200}, MOST})
        for (const int count : {1, 3, 4, 12, 250}) {
            int64_t end = 0;
            // Smallest starts from the full count and largest from zero, so the first block sets
            // both. Ten matches over four shards run 0-2, 2-5, 5-7, 7-10: sizes 2 and 3, a
            // difference of 1.
            int64_t smallest = matches;
            int64_t largest = 0;
            for (int k = 1; k <= count; ++k) {
                const sim::MatchRange range = sim::Shard{k, count}.RangeIn(matches);
                EXPECT_EQ(range.First, end) << k << "/" << count << " of " << matches;
                end = range.End;
                smallest = std::min(smallest, range.Size());
                largest = std::max(largest, range.Size());
            }
            EXPECT_EQ(end, matches) << count;
            EXPECT_LE(largest - smallest, 1) << matches << " over " << count;
        }
    // As many shards as matches leaves one match each, so the last block is the single match MOST
    // - 1. The product of the two numbers, about 4.6e18, still fits in int64_t.
    const sim::MatchRange last = sim::Shard{2147483647, 2147483647}.RangeIn(MOST);
    EXPECT_EQ(last.First, MOST - 1);
    EXPECT_EQ(last.End, MOST);
}

TEST(SimulateCommand, ShardIsReadFromTheCommandLine) {
    CLI::App app;
    sim::SimulateOptions options;
    sim::AddSimulateCommand(app, options);
    app.parse("simulate --shard 3/8");
    ASSERT_TRUE(options.OnlyShard);
    EXPECT_EQ(options.OnlyShard->Index, 3);
    EXPECT_EQ(options.OnlyShard->Count, 8);
    EXPECT_TRUE(options.InLimits());

    sim::SimulateOptions whole;
    EXPECT_FALSE(whole.OnlyShard) << "a plain run plays every match";
    // Set directly, so Parse never sees that 3 is past 2; InLimits has to find it.
    whole.OnlyShard = sim::Shard{3, 2};
    EXPECT_FALSE(whole.InLimits()) << "callers that skip the command line";
}

}  // namespace
}  // namespace sim_test
