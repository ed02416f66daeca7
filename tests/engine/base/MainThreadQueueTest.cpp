/*
 * Checks that posted tasks wait for drain, run there in posting order, and that a task posted by a
 * running task waits for the next drain.
 */
#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace eng {
namespace {

TEST(MainThreadQueueTest, TasksFromWorkersRunOnDrainInPostingOrder) {
    MainThreadQueue& q = MainThreadQueue::getInstance();
    // The queue is shared by the whole process, so leftovers from earlier tests are run first.
    q.drain();
    std::vector<int> seen;  // touched only by drain, on this thread
    std::thread worker([&q, &seen] {
        for (int i = 0; i < 100; ++i) q.post([&seen, i] { seen.push_back(i); });
    });
    // Once the worker has ended, pending must be exactly 100 and nothing may have run yet.
    worker.join();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(q.pending(), 100u);
    q.drain();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
    EXPECT_EQ(q.pending(), 0u);
}

TEST(MainThreadQueueTest, TaskPostedWhileDrainingWaitsForNextDrain) {
    MainThreadQueue& q = MainThreadQueue::getInstance();
    q.drain();
    int runs = 0;
    q.post([&] {
        ++runs;
        q.post([&] { ++runs; });
    });
    q.drain();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(q.pending(), 1u);
    q.drain();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace eng
