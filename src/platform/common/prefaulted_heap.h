#pragma once
// Start-up's use of the heap: memory for the main thread's heap, mapped in
// by another thread, and room reserved at once in a worker's own heap.
//
// The first write to each fresh page of a process's memory costs a trip
// into the system (about 2 microseconds here). A frame's first paint writes
// a screen-sized image, and building the frame grows the heap by a few
// megabytes more: thousands of such trips on the thread the user waits for.
// A block of the main heap, reserved on the main thread and written once
// by a worker that then frees it, is taken again by the main thread's next
// allocations with its pages already mapped.
//
// The block stays in the heap when freed: KeepLargeBlocksInHeap() sets
// glibc's thresholds to the values its own adjustment arrives at once a
// large block has been freed (blocks below 32 megabytes come from the heap,
// and free memory is returned to the system above twice that). Elsewhere
// than glibc nothing is reserved.
#include <cstddef>

namespace rz {

// Before any other thread starts (glibc's settings are not guarded against
// a malloc running beside them); without it no block is reserved.
void KeepLargeBlocksInHeap();

// Grows the calling thread's own heap by bytes in one step and leaves them
// free for its next allocations. glibc gives each new thread a heap of its
// own that grows a few pages at a time, and every growth waits until no
// other thread is changing the process's memory map or faulting a page
// in: a thread that allocates a megabyte while the program starts then
// waits dozens of times. The pages are only mapped in as they are used.
// Nothing elsewhere than glibc, or without KeepLargeBlocksInHeap() (the
// freed room would be given straight back).
void ReserveThreadHeap(std::size_t bytes);

class HeapBlock
{
public:
    // Reserves the block on the calling thread; nothing when bytes is 0, the
    // heap does not keep blocks that large or the memory is not there.
    explicit HeapBlock(std::size_t bytes);
    ~HeapBlock(); // frees the block if it was never faulted in
    HeapBlock(const HeapBlock &) = delete;
    HeapBlock &operator=(const HeapBlock &) = delete;

    // On the worker: writes each page of the block once and frees it.
    void faultInAndFree();

private:
    void *block_ = nullptr;
    std::size_t bytes_ = 0;
};

} // namespace rz
