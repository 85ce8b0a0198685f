// Assets/net/Wave/RecordArena.h
#pragma once
#include "Runtime/Core/Memory/AddressSanitizer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Tovrel::Wave {

// The rows of one large answer, cut one after another from chunks of their own while the answer
// decodes, from its first hundred or so elements on, instead of a pool block each: a row costs a
// bump of a pointer, and the rows of an answer lie together in the order they are read. The arena
// lives as long as any of its blocks: a row a caller keeps holds its chunks after the answer is
// dropped. A thread counts the blocks it releases for the last arena it released into and hands
// the count over when it releases into another arena or the pool, opens an arena, or ends, so that
// an answer's release costs no atomic a row; an arena dropped last on a thread waits for that
// thread's next such step to give its chunks back.
class RecordArena {
public:
    // A decode opens an arena once it has read counts of this many elements: an arena holds at
    // least a chunk, more than a few rows need.
    static constexpr uint64_t kElementsFrom = 128;

    // Opens an arena on this thread for a decode that has counted `elements`, unless they are few
    // or a decode on this thread has one open; answers the arena opened, for Close, or null.
    static RecordArena* OpenFor(uint64_t elements);
    // Ends the decode's allocation from the arena; a null arena is nothing.
    static void Close(RecordArena* arena);
    // The arena open on this thread, or null.
    static RecordArena* Current() { return t_State.open; }

    // A block of at most a pool block's size, or null when memory runs out. The bump and the
    // count below are read in place by every row's record and map, the rest out of line.
    [[gnu::always_inline]] void* Allocate(size_t bytes) {
        const size_t rounded = RoundedUp(bytes);
        if (static_cast<size_t>(m_End - m_Next) < rounded)
            return AllocateFromNewChunk(bytes);
        void* block = m_Next;
        m_Next += rounded;
        ++m_Made;
        Orvex::UnpoisonMemoryRegion(block, bytes);
        return block;
    }
    // A block of this arena's, released on any thread.
    [[gnu::always_inline]] void Release(void* block, size_t bytes) {
        ThreadState& state = t_State;
        if (state.released != this || state.retired) {
            ReleaseCounting(block, bytes);
            return;
        }
        Orvex::PoisonMemoryRegion(block, RoundedUp(bytes));
        ++state.releasedBlocks;
    }
    // Hands this thread's count of released blocks to their arena; in place, as every release into
    // the pool asks it and mostly finds none.
    static void HandOverReleases() {
        if (t_State.releasedBlocks != 0)
            HandOverCount();
    }
    // The thread's end: its count handed over, its later releases counted one by one.
    static void RetireCount();

private:
    // Plain data, reached with no guard; the thread's end hook hands the count over when the thread
    // ends, after which the thread's releases go to their arenas one by one.
    struct ThreadState {
        RecordArena* open;
        RecordArena* released;
        int64_t releasedBlocks;
        bool registered;
        bool retired;
    };
    static constinit inline thread_local ThreadState t_State = {};

    // Records and their entries hold nothing aligned beyond a word; the rows of an answer lie closer
    // together, in fewer lines, than at the pool's 16.
    static constexpr size_t kAlignment = 8;
    static constexpr size_t RoundedUp(size_t bytes) { return (bytes + kAlignment - 1) & ~(kAlignment - 1); }

    RecordArena() = default;
    ~RecordArena() = default;

    static void HandOverCount();
    void* AllocateFromNewChunk(size_t bytes);
    // A release into another arena than the last this thread released into, or after its end.
    void ReleaseCounting(void* block, size_t bytes);

    // Takes `blocks` from the live count; the arena gives its chunks back and ends at 0.
    void Drop(int64_t blocks);

    // Far above any count of blocks while the arena is open, so that it cannot reach 0 before
    // Close adds the blocks made.
    static constexpr int64_t kOpen = int64_t(1) << 62;

    std::atomic<int64_t> m_Live{kOpen};
    // Written only by the decoding thread while the arena is open.
    int64_t m_Made = 0;
    char* m_Chunks = nullptr;
    char* m_Next = nullptr;
    char* m_End = nullptr;
};

} // namespace Tovrel::Wave
