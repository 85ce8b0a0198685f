// Runtime/Core/Utilities/IndexFreeList.h
#pragma once
// Small positive ids handed out and taken back, freed ones reused most recent first; 0 is never an
// id. One owner, no lock.
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

class IndexFreeList {
public:
    IndexFreeList();

    // 0 when the list could not grow.
    uint32_t Allocate();
    // An id never handed out (0 among them) is refused with an error.
    void Free(uint32_t id);

private:
    // Entry i: the id that follows id i in the free list.
    DynamicArray<uint32_t> m_Next;
    int32_t m_Head;
};

} // namespace Orvex
