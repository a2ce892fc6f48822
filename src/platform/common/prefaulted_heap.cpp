#include "platform/common/prefaulted_heap.h"

#include <cstdlib>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace rz {

HeapBlock::HeapBlock(std::size_t bytes)
{
#if defined(__GLIBC__)
    if (bytes == 0) return;
    // glibc takes a block from the heap when the block with its header is
    // below the mapping threshold; after freeing a mapped block of about
    // this size its own adjustment raises the thresholds to about these.
    constexpr std::size_t kLargestThreshold = std::size_t(32) << 20;
    constexpr std::size_t kHeaderRoom = std::size_t(64) << 10;
    if (bytes + kHeaderRoom > kLargestThreshold) return; // a mapping of its own, given back when freed
    const std::size_t threshold = bytes + kHeaderRoom;
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(threshold));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * threshold));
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

HeapBlock::HeapBlock(HeapBlock &&other) noexcept
    : block_(std::exchange(other.block_, nullptr))
    , bytes_(std::exchange(other.bytes_, 0))
{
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
