// Assets/net/Wave/RecordPool.h
#pragma once
#include "Assets/net/Wave/RecordArena.h"
#include "Assets/net/Wave/RecordChunks.h"

#include <cstddef>

namespace Tovrel::Wave {

// The memory of protocol records and of their maps' entries: blocks in classes of 16 bytes up to
// 2 KB (a table of some fifty rows keeps its entries here: one large heap block a decode makes the
// heap fold every small block freed since), carved from record chunks that live as long as the
// process, or cut from the arena of the large answer that the thread is decoding, if any. A thread
// keeps the blocks it releases in lists of its own and hands them out again without a lock, so the
// thousands of rows of one answer cost a pop each and their release a push instead of two trips
// through the heap. A list that reaches its cap moves whole to a shared depot, as a thread's lists
// do when it ends, and an empty list takes a whole one back: a thread that only releases what
// another decodes keeps no more than its caps. Larger requests go to the heap. Blocks that wait are
// poisoned for AddressSanitizer.
class RecordPool {
public:
    static constexpr size_t kLargestBlock = 2048;

    // `bytes` more than 0; a block of at most kLargestBlock bytes is the pool's. A decoding
    // answer's rows are cut from its arena in place, everything else out of line.
    [[gnu::always_inline]] static void* Allocate(size_t bytes) {
        if (RecordArena* arena = RecordArena::Current(); arena != nullptr && bytes <= kLargestBlock) {
            if (void* block = arena->Allocate(bytes))
                return block;
        }
        return AllocateOutsideArena(bytes);
    }
    // With the size the block was allocated with; an arena's block goes back to its arena.
    [[gnu::always_inline]] static void Deallocate(void* block, size_t bytes) {
        if (bytes <= kLargestBlock) {
            if (RecordArena* arena = RecordChunks::OwnerOf(block)) {
                arena->Release(block, bytes);
                return;
            }
        }
        DeallocateOutsideArena(block, bytes);
    }

private:
    static void* AllocateOutsideArena(size_t bytes);
    static void DeallocateOutsideArena(void* block, size_t bytes);
};

} // namespace Tovrel::Wave
