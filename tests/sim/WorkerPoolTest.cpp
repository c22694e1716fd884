#include <unistd.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sim/WorkerPool.h"

namespace sim_test {
namespace {

// A stand-in for a match: its figures depend on its number alone.
sim::MatchRecord FakeMatch(int32_t index) {
    sim::MatchRecord record;
    record.Result = index % 3;
    record.Reward = index * 7;
    record.Seconds = static_cast<float>(index % 11) * 0.25f;
    // Every 97th match is a long one, so that workers finish out of turn.
    if (index % 97 == 0) {
        volatile uint64_t work = 0;
        for (uint64_t i = 0; i < 500'000; ++i) work = work + i;
    }
    return record;
}

// More than the reorder window, from a first match other than 0, so that the window wraps around
// while long matches hold it up.
TEST(WorkerPool, EveryRecordArrivesOnceInMatchOrderWhateverTheJobs) {
    const sim::MatchRange range{5, 5 + sim::WorkerPool::REORDER_WINDOW + 500};
    for (const int jobs : {1, 3, 16}) {
        std::vector<sim::MatchRecord> records;
        ASSERT_TRUE(sim::WorkerPool::Run(jobs, range, FakeMatch, [&](const sim::MatchRecord& record) {
            records.push_back(record);
        })) << jobs;
        ASSERT_EQ(static_cast<int64_t>(records.size()), range.Size()) << jobs;
        for (size_t i = 0; i < records.size(); ++i) {
            const auto index = static_cast<int32_t>(range.First + static_cast<int64_t>(i));
            const sim::MatchRecord expected = FakeMatch(index);
            ASSERT_EQ(records[i].Index, index) << jobs;
            ASSERT_EQ(records[i].Result, expected.Result) << index;
            ASSERT_EQ(records[i].Reward, expected.Reward) << index;
            ASSERT_EQ(records[i].Seconds, expected.Seconds) << index;
        }
    }
}

TEST(WorkerPool, MoreJobsThanMatchesOrNoMatchAtAll) {
    for (const sim::MatchRange range : {sim::MatchRange{3, 5}, sim::MatchRange{4, 4}}) {
        std::vector<int32_t> played;
        EXPECT_TRUE(sim::WorkerPool::Run(
            8, range, FakeMatch, [&](const sim::MatchRecord& record) { played.push_back(record.Index); }));
        std::vector<int32_t> expected;
        for (int64_t i = range.First; i < range.End; ++i) expected.push_back(static_cast<int32_t>(i));
        EXPECT_EQ(played, expected);
    }
}

// A worker that dies mid-run fails it: the run returns (the others stopped and reaped) and the
// records delivered before are the ones that came before the lost match, in order.
TEST(WorkerPool, AWorkerThatDiesFailsTheRun) {
    constexpr int32_t LOST = 40;
    const auto play = [](int32_t index) {
        if (index == LOST) _exit(3);
        return FakeMatch(index);
    };
    std::vector<int32_t> delivered;
    EXPECT_FALSE(sim::WorkerPool::Run(
        3, {0, 500}, play, [&](const sim::MatchRecord& record) { delivered.push_back(record.Index); }));
    ASSERT_LE(delivered.size(), static_cast<size_t>(LOST));
    for (size_t i = 0; i < delivered.size(); ++i) EXPECT_EQ(delivered[i], static_cast<int32_t>(i));
}

}  // namespace
}  // namespace sim_test
