// Runtime/Animation/KinvarAllocator.cpp
#include "Runtime/Animation/KinvarAllocator.h"

#include "Runtime/Core/Memory/Allocation.h"

namespace kinvar::memory {

// Forwards both calls with the stored label, so memory is freed under the same label it was
// allocated with.
void* KinvarAllocator::Allocate(size_t size, size_t alignment) {
    return Orvex::AllocateWithLabel(size, alignment, m_Label, Orvex::kAllocateOptionNone, __FILE__, __LINE__);
}

void KinvarAllocator::Deallocate(void* pointer) {
    Orvex::FreeWithLabel(pointer, m_Label);
}

} // namespace kinvar::memory
