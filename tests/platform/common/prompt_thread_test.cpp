// A prompt thread runs its work once and, once started, may run anywhere
// its creator may.
#include "platform/common/prompt_thread.h"

#include <gtest/gtest.h>

#include <atomic>

#ifdef __linux__
#include <sched.h>
#endif

namespace rz::testing {
namespace {

TEST(PromptThread, RunsItsWorkOnceAndJoins)
{
    std::atomic<int> runs{0};
    PromptThread thread([&] { ++runs; });
    EXPECT_TRUE(thread.joinable());
    thread.join();
    EXPECT_FALSE(thread.joinable());
    EXPECT_EQ(1, runs.load());

    PromptThread none;
    EXPECT_FALSE(none.joinable());
    none.join(); // nothing to wait for

    // A thread replaced by another has been waited for once it is replaced.
    std::atomic<int> first{0};
    PromptThread replaced([&] { ++first; });
    replaced = PromptThread([] {});
    EXPECT_EQ(1, first.load());
    replaced.join();
}

#ifdef __linux__
// It starts away from its creator's processor (the start-up benchmark shows
// what that saves); once started it may run wherever its creator may.
TEST(PromptThread, OnceStartedMayRunWhereverItsCreatorMay)
{
    cpu_set_t creatorMay;
    ASSERT_EQ(0, sched_getaffinity(0, sizeof creatorMay, &creatorMay));
    cpu_set_t threadMay;
    CPU_ZERO(&threadMay);
    PromptThread thread([&] { sched_getaffinity(0, sizeof threadMay, &threadMay); });
    thread.join();
    EXPECT_TRUE(CPU_EQUAL(&creatorMay, &threadMay));
}
#endif

} // namespace
} // namespace rz::testing
