/*
 * Counts an arena's blocks down to its end. The live count starts at kOpen; each thread gathers
 * its releases and takes them off in bulk, and Close takes off kOpen less the blocks made, so the
 * arena cannot end before Close. Whichever call brings the count to 0 gives back the chunks, the
 * one that holds the arena among them.
 */
#include "Assets/net/Wave/RecordArena.h"

#include "Assets/net/Wave/RecordChunks.h"
#include "Assets/net/Wave/ThreadEndHook.h"
#include "Runtime/Core/Memory/AddressSanitizer.h"

#include <new>
#include <utility>

namespace Tovrel::Wave {
namespace {

thread_local ThreadEndHook t_CountRetirer(&RecordArena::RetireCount);

} // namespace

void RecordArena::RetireCount() {
    HandOverReleases();
    // From here on OpenFor answers null on this thread and Release goes to ReleaseCounting, which
    // drops one block at a time.
    t_State.retired = true;
}

RecordArena* RecordArena::OpenFor(uint64_t elements) {
    ThreadState& state = t_State;
    if (elements < kElementsFrom || state.open != nullptr || state.retired)
        return nullptr;
    // The last answer released here may give its chunks back before this one takes any.
    HandOverReleases();
    char* chunk = RecordChunks::Take(nullptr);
    if (chunk == nullptr)
        return nullptr;
    // The arena lives at the start of its first chunk, which it gives back last.
    char* const place = chunk + RecordChunks::kHeaderBytes;
    Orvex::UnpoisonMemoryRegion(place, sizeof(RecordArena));
    RecordArena* arena = new (place) RecordArena;
    RecordChunks::SetOwner(chunk, arena);
    arena->m_Chunks = chunk;
    arena->m_Next = place + RoundedUp(sizeof(RecordArena));
    arena->m_End = chunk + RecordChunks::kChunkBytes;
    state.open = arena;
    return arena;
}

void RecordArena::Close(RecordArena* arena) {
    if (arena == nullptr)
        return;
    t_State.open = nullptr;
    // With 300 blocks made and 120 releases handed over, the count goes from kOpen - 120 to 180,
    // and the hand-over of those 180 ends the arena.
    arena->Drop(kOpen - arena->m_Made);
}

void* RecordArena::AllocateFromNewChunk(size_t bytes) {
    char* chunk = RecordChunks::Take(this);
    if (chunk == nullptr)
        return nullptr;
    // Linked in front, so that the first chunk, where the arena itself lies, stays last in the
    // list.
    RecordChunks::SetNext(chunk, m_Chunks);
    m_Chunks = chunk;
    m_Next = chunk + RecordChunks::kHeaderBytes;
    m_End = chunk + RecordChunks::kChunkBytes;
    return Allocate(bytes);
}

void RecordArena::ReleaseCounting(void* block, size_t bytes) {
    Orvex::PoisonMemoryRegion(block, RoundedUp(bytes));
    ThreadState& state = t_State;
    if (state.retired) {
        Drop(1);
        return;
    }
    if (state.released != this) {
        HandOverReleases();
        state.released = this;
        if (!state.registered) {
            state.registered = true;
            t_CountRetirer.Arm();
        }
    }
    ++state.releasedBlocks;
}

void RecordArena::HandOverCount() {
    ThreadState& state = t_State;
    // Cleared before Drop, which may end the arena: no pointer to it may stay behind.
    RecordArena* arena = std::exchange(state.released, nullptr);
    arena->Drop(std::exchange(state.releasedBlocks, 0));
}

void RecordArena::Drop(int64_t blocks) {
    if (m_Live.fetch_sub(blocks, std::memory_order_acq_rel) != blocks)
        return;
    // Read before the destructor ends the members; the arena's own memory goes back with the list.
    char* const chunks = m_Chunks;
    this->~RecordArena();
    RecordChunks::GiveBack(chunks);
}

} // namespace Tovrel::Wave
