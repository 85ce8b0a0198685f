#include "Runtime/Core/Memory/Allocation.h"

#include "Runtime/Core/Memory/MemoryManager.h"

namespace Orvex {

void* AllocateWithLabel(size_t size, size_t alignment, MemLabelId label, uint32_t options, const char* file,
                        int32_t line) {
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

void* AllocateForNew(size_t size, MemLabelId label, size_t alignment, const char* file, int32_t line) {
    return GetMemoryManager().Allocate(size, alignment, label, kAllocateOptionNone, file, line);
}

void* ReallocateWithLabel(void* pointer, size_t size, size_t alignment, MemLabelId label, uint32_t options,
                          const char* file, int32_t line) {
    return GetMemoryManager().Reallocate(pointer, size, alignment, label, options, file, line);
}

void FreeWithLabel(void* pointer, MemLabelId label) {
    GetMemoryManager().Deallocate(pointer, label);
}

void FreeForDelete(void* pointer, MemLabelId label) {
    GetMemoryManager().Deallocate(pointer, label);
}

void FreeTempThreadAllocation(void* pointer) {
    GetMemoryManager().Deallocate(pointer, kMemTempAlloc);
}

} // namespace Orvex
