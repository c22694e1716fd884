#include <gtest/gtest.h>

#include "offers/RingQueue.h"

namespace {

TEST(RingQueueTest, KeepsFirstInFirstOutAcrossGrowthWhileWrapped) {
    offers::RingQueue<int> queue;
    int next = 0;
    int expected = 0;
    // Pushing more than it holds while the ring has wrapped round makes it grow mid-ring.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 7 + round * 3; ++i) queue.Push(next++);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(queue.Pop(), expected++);
    }
    EXPECT_EQ(queue.Size(), static_cast<std::size_t>(next - expected));
    while (!queue.Empty()) EXPECT_EQ(queue.Pop(), expected++);
    EXPECT_EQ(expected, next);
}

}  // namespace
