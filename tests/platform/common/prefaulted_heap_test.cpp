// A heap block faulted in on another thread: what the main thread takes
// from the heap afterwards is already mapped. Room reserved in a worker's
// own heap: its next small allocations need no further growth.
#include "platform/common/prefaulted_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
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

#if defined(__GLIBC__)
// On a thread of its own (a heap of its own), after reserving: how much the
// process's heaps grew while the thread allocated a megabyte in small
// pieces, as reading the fonts does.
std::size_t GrowthOfSmallAllocationsOnNewThread(std::size_t reserved)
{
    std::size_t growth = 0;
    std::thread([&] {
        ReserveThreadHeap(reserved);
        const std::size_t before = mallinfo2().arena;
        std::vector<void *> pieces;
        for (int i = 0; i < 16384; ++i) pieces.push_back(std::malloc(64));
        growth = mallinfo2().arena - before;
        for (void *p : pieces) std::free(p);
    }).join();
    return growth;
}
#endif

TEST(ThreadHeap, ReservedRoomTakesTheThreadsSmallAllocationsWithoutGrowing)
{
#if defined(__GLIBC__)
    KeepLargeBlocksInHeap();
    EXPECT_EQ(GrowthOfSmallAllocationsOnNewThread(std::size_t(2) << 20), 0u);
#else
    GTEST_SKIP() << "the room is reserved with glibc only";
#endif
}

TEST(ThreadHeap, WithoutReservedRoomTheThreadsHeapGrowsAsItGoes)
{
#if defined(__GLIBC__)
    // The same allocations do grow a heap that was not reserved: what the
    // test above measures is there to be measured.
    KeepLargeBlocksInHeap();
    EXPECT_GT(GrowthOfSmallAllocationsOnNewThread(0), std::size_t(512) << 10);
#else
    GTEST_SKIP() << "the room is reserved with glibc only";
#endif
}

} // namespace
} // namespace rz
