// Runtime/Core/Memory/IphoneNewLabelAllocator.h
#pragma once
#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"

namespace Orvex {

// The allocator behind the global allocation operators: blocks straight from the system allocator,
// with the default heap's header and pointer table so that ownership and block size are known
// without asking the system about a pointer that may not be its own. It keeps no statistics.
class IphoneNewLabelAllocator : public OrvexDefaultAllocator {
public:
    explicit IphoneNewLabelAllocator(ThreadCaching caching = ThreadCaching::kOff);

    // The requested size of one of its blocks.
    size_t GetMallocSize(const void* pointer) const { return GetRequestedSize(pointer); }
};

} // namespace Orvex
