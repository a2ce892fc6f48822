// A heap block faulted in on another thread: what the main thread takes
// from the heap afterwards is already mapped.
#include "platform/common/prefaulted_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#if defined(__GLIBC__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace rz {
namespace {

#if defined(__GLIBC__)
long FaultsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Writes each page once, as a first paint writes its image.
long FaultsWritingFreshAllocation(std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const long before = FaultsOfThisThread();
    auto *memory = static_cast<volatile char *>(std::malloc(bytes));
    if (!memory) return -1;
    for (std::size_t at = 0; at < bytes; at += page) memory[at] = 1;
    const long faults = FaultsOfThisThread() - before;
    std::free(const_cast<char *>(memory));
    return faults;
}
#endif

TEST(HeapBlock, WhatTheMainThreadTakesAfterwardsIsAlreadyMapped)
{
#if defined(__GLIBC__)
    // Larger than anything this test process has used and freed before.
    constexpr std::size_t kBlock = std::size_t(24) << 20;
    constexpr std::size_t kImage = std::size_t(20) << 20; // 5 120 pages
    KeepLargeBlocksInHeap();
    HeapBlock block(kBlock);
    std::thread([&] { block.faultInAndFree(); }).join();
    EXPECT_LT(FaultsWritingFreshAllocation(kImage), 100);
#else
    GTEST_SKIP() << "the block is reserved with glibc only";
#endif
}

} // namespace
} // namespace rz
