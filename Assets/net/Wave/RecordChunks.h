// Assets/net/Wave/RecordChunks.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Tovrel::Wave {

class RecordArena;

// The chunks that the record pool and the answers' arenas carve their blocks from. A chunk is
// aligned to its size, so a block finds its chunk's header from its own address; the header names
// the arena the chunk serves, or none for the pool's, and links the chunk into its arena's list.
// Chunks come from slabs that live as long as the process; an arena's chunks come back when it is
// done with them. The space after a header is poisoned for AddressSanitizer while nobody holds it.
class RecordChunks {
public:
    static constexpr size_t kChunkBytes = 16 * 1024;
    static constexpr size_t kHeaderBytes = 16;

    // A chunk serving `owner` (null for the pool), or null when memory runs out.
    static char* Take(RecordArena* owner);
    // The chunks of a list linked from `first`, their space poisoned again.
    static void GiveBack(char* first);

    static RecordArena* OwnerOf(const void* block) {
        const auto chunk = reinterpret_cast<uintptr_t>(block) & ~uintptr_t(kChunkBytes - 1);
        return *reinterpret_cast<RecordArena* const*>(chunk);
    }
    static void SetOwner(char* chunk, RecordArena* owner);
    static char* NextOf(const char* chunk);
    static void SetNext(char* chunk, char* next);
};

} // namespace Tovrel::Wave
