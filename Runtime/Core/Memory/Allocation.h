// Runtime/Core/Memory/Allocation.h
#pragma once
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"

#include <cstddef>
#include <new>
#include <utility>

namespace Orvex {

// Labelled allocation: the forms the rest of the engine allocates through. Alignments are powers
// of two and are raised to at least 16. `file` and `line` only feed the out-of-memory report.

enum AllocateOptions : uint32_t {
    kAllocateOptionNone = 0,
    // Answer null instead of printing the out-of-memory report.
    kAllocateOptionReturnNullIfOutOfMemory = 1,
};

// Everything but the temporary label's bump and pop, which the inline forms below do themselves.
void* AllocateWithLabelOutOfLine(size_t size, size_t alignment, MemLabelId label, uint32_t options,
                                 const char* file, int32_t line);
void FreeWithLabelOutOfLine(void* pointer, MemLabelId label);

// Inline, so that a temporary block of the common alignment costs its caller no call: the calling
// thread's stack bumps and pops in place, and whatever it cannot serve goes out of line.
inline void* AllocateWithLabel(size_t size, size_t alignment, MemLabelId label, uint32_t options,
                               const char* file, int32_t line) {
    if (label == kMemTempAlloc && alignment <= 16) {
        if (StackAllocator* stack = TLSAllocator::GetServingStack()) {
            if (void* block = stack->TryAllocateAligned16(size))
                return block;
        }
    }
    return AllocateWithLabelOutOfLine(size, alignment, label, options, file, line);
}
void* AllocateForNew(size_t size, MemLabelId label, size_t alignment, const char* file, int32_t line);
// A null pointer allocates.
void* ReallocateWithLabel(void* pointer, size_t size, size_t alignment, MemLabelId label, uint32_t options,
                          const char* file, int32_t line);
// A null pointer is ignored.
inline void FreeWithLabel(void* pointer, MemLabelId label) {
    if (label == kMemTempAlloc) {
        StackAllocator* stack = TLSAllocator::GetServingStack();
        if (stack != nullptr && stack->TryPop(pointer))
            return;
    }
    FreeWithLabelOutOfLine(pointer, label);
}
void FreeForDelete(void* pointer, MemLabelId label);
void FreeTempThreadAllocation(void* pointer);

// Constructs a T on labelled memory; pair with OrvexDelete under the same label.
template <typename T, typename... Arguments>
T* OrvexNew(MemLabelId label, const char* file, int32_t line, Arguments&&... arguments) {
    void* memory = AllocateForNew(sizeof(T), label, alignof(T), file, line);
    return memory ? new (memory) T(std::forward<Arguments>(arguments)...) : nullptr;
}

template <typename T>
void OrvexDelete(T* object, MemLabelId label) {
    if (object == nullptr)
        return;
    object->~T();
    FreeForDelete(object, label);
}

} // namespace Orvex

#define ORVEX_MALLOC_ALIGNED(label, size, alignment)                                                         \
    ::Orvex::AllocateWithLabel((size), (alignment), (label), ::Orvex::kAllocateOptionNone, __FILE__, __LINE__)
#define ORVEX_MALLOC(label, size) ORVEX_MALLOC_ALIGNED(label, size, 16)
#define ORVEX_REALLOC(label, pointer, size)                                                                  \
    ::Orvex::ReallocateWithLabel((pointer), (size), 16, (label), ::Orvex::kAllocateOptionNone, __FILE__,     \
                                 __LINE__)
#define ORVEX_FREE(label, pointer) ::Orvex::FreeWithLabel((pointer), (label))
#define ORVEX_NEW(Type, label, ...)                                                                          \
    ::Orvex::OrvexNew<Type>((label), __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__)
#define ORVEX_DELETE(object, label) ::Orvex::OrvexDelete((object), (label))
