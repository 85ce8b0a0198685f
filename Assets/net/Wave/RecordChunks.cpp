/*
 * Hands out 16 KB chunks from a shared free list, and cuts new ones from 1 MB slabs when that list
 * is empty. Take writes a fresh header and poisons the space behind it; GiveBack poisons a whole
 * linked list and puts it in front of the free list. One header word links a chunk both in its
 * arena's list and in the free list, so a chunk can be in just one of them at a time.
 */
#include "Assets/net/Wave/RecordChunks.h"

#include "Runtime/Core/Memory/AddressSanitizer.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace Tovrel::Wave {
namespace {

// Holds 64 chunks exactly, so that m_Cut lands on m_CutEnd, which Take tests for equality.
constexpr size_t kSlabBytes = 1024 * 1024;

struct Header {
    RecordArena* owner;
    char* next;
};
static_assert(sizeof(Header) <= RecordChunks::kHeaderBytes);
static_assert(offsetof(Header, owner) == 0, "OwnerOf reads the owner as the chunk's first word");

Header& HeaderOf(const void* chunk) { return *static_cast<Header*>(const_cast<void*>(chunk)); }

// The free chunks and the slab being cut, under one lock: a chunk is taken once per 16 KB of rows.
// The slabs are kept reachable for the leak checker.
class Source {
public:
    char* Take() {
        std::lock_guard<std::mutex> hold(m_Lock);
        if (m_Free != nullptr) {
            char* chunk = m_Free;
            m_Free = HeaderOf(chunk).next;
            return chunk;
        }
        // Both pointers are null before the first slab, so the first call makes one too.
        if (m_Cut == m_CutEnd && !NewSlab())
            return nullptr;
        char* chunk = m_Cut;
        m_Cut += RecordChunks::kChunkBytes;
        return chunk;
    }
    void GiveBack(char* first, char* last) {
        std::lock_guard<std::mutex> hold(m_Lock);
        HeaderOf(last).next = m_Free;
        m_Free = first;
    }

private:
    bool NewSlab() {
        // Aligned to a chunk's size, so that every cut 16 KB further on is aligned as well, as
        // OwnerOf's masking needs.
        void* slab = ::operator new(kSlabBytes, std::align_val_t(RecordChunks::kChunkBytes), std::nothrow);
        if (slab == nullptr)
            return false;
        m_Slabs.push_back(slab);
        m_Cut = static_cast<char*>(slab);
        m_CutEnd = m_Cut + kSlabBytes;
        return true;
    }

    std::mutex m_Lock;
    char* m_Free = nullptr;
    char* m_Cut = nullptr;
    char* m_CutEnd = nullptr;
    std::vector<void*> m_Slabs;
};

// Never destroyed: threads and static destructors release records after every other clean-up.
Source& GetSource() {
    static Source* const source = new Source;
    return *source;
}

// The header stays readable, as OwnerOf and the links need it while the blocks are poisoned.
void PoisonSpace(char* chunk) {
    Orvex::PoisonMemoryRegion(chunk + RecordChunks::kHeaderBytes, RecordChunks::kChunkBytes - RecordChunks::kHeaderBytes);
}

} // namespace

char* RecordChunks::Take(RecordArena* owner) {
    char* chunk = GetSource().Take();
    if (chunk == nullptr)
        return nullptr;
    // Clears the link left from the free list, which GiveBack would otherwise follow into chunks
    // that are free or serve others.
    HeaderOf(chunk) = Header{owner, nullptr};
    PoisonSpace(chunk);
    return chunk;
}

void RecordChunks::GiveBack(char* first) {
    if (first == nullptr)
        return;
    char* last = first;
    for (char* chunk = first; chunk != nullptr; chunk = NextOf(chunk)) {
        PoisonSpace(chunk);
        last = chunk;
    }
    GetSource().GiveBack(first, last);
}


void RecordChunks::SetOwner(char* chunk, RecordArena* owner) { HeaderOf(chunk).owner = owner; }

char* RecordChunks::NextOf(const char* chunk) { return HeaderOf(chunk).next; }

void RecordChunks::SetNext(char* chunk, char* next) { HeaderOf(chunk).next = next; }

} // namespace Tovrel::Wave
