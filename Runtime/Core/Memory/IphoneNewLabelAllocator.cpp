#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"

#include <cstdlib>

namespace Orvex {

namespace {

void* SystemMalloc(size_t size) {
    return std::malloc(size);
}
void* SystemRealloc(void* pointer, size_t size) {
    return std::realloc(pointer, size);
}
void SystemFree(void* pointer) {
    std::free(pointer);
}

} // namespace

IphoneNewLabelAllocator::IphoneNewLabelAllocator()
    : OrvexDefaultAllocator("IOS new_delete", RawMemory{&SystemMalloc, &SystemRealloc, &SystemFree}, false) {}

} // namespace Orvex
