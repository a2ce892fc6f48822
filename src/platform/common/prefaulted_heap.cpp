#include "platform/common/prefaulted_heap.h"

#include <cstdlib>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace rz {

namespace {

// glibc's largest mapping threshold: its own adjustment raises the
// threshold to the size of each mapped block freed, up to this, and the
// trimming threshold to twice that.
constexpr std::size_t kLargestThreshold = std::size_t(32) << 20;
constexpr std::size_t kHeaderRoom = std::size_t(64) << 10;
bool gLargeBlocksKept = false;

} // namespace

void KeepLargeBlocksInHeap()
{
#if defined(__GLIBC__)
    gLargeBlocksKept = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestThreshold)) == 1
                       && mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kLargestThreshold)) == 1;
#endif
}

void ReserveThreadHeap(std::size_t bytes)
{
#if defined(__GLIBC__)
    if (bytes == 0 || !gLargeBlocksKept || bytes + kHeaderRoom > kLargestThreshold) return;
    // Held through a volatile pointer: a malloc freed unused may otherwise be
    // left out altogether.
    void *volatile block = std::malloc(bytes);
    std::free(block);
#else
    (void)bytes;
#endif
}

HeapBlock::HeapBlock(std::size_t bytes)
{
#if defined(__GLIBC__)
    // A block at or above the threshold would be a mapping of its own,
    // given back to the system when freed.
    if (bytes == 0 || !gLargeBlocksKept || bytes + kHeaderRoom > kLargestThreshold) return;
    block_ = std::malloc(bytes);
    if (block_) bytes_ = bytes;
#else
    (void)bytes;
#endif
}

HeapBlock::~HeapBlock()
{
    std::free(block_);
}

void HeapBlock::faultInAndFree()
{
    if (!block_) return;
#if defined(__GLIBC__)
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // A write: a read would map the shared zero page and leave the fault.
    for (std::size_t at = 0; at < bytes_; at += page) static_cast<volatile char *>(block_)[at] = 0;
#endif
    std::free(std::exchange(block_, nullptr));
    bytes_ = 0;
}

} // namespace rz
