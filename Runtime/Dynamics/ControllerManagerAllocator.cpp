/*
 * Forwards the kit's requests unchanged to the C library, so its usual rules for null and zero
 * sizes apply.
 */
#include "Runtime/Dynamics/ControllerManagerAllocator.h"

#include <cstdlib>

namespace Orvex {

void* ControllerManagerAllocator::malloc(size_t size) {
    return std::malloc(size);
}

void* ControllerManagerAllocator::realloc(void* memory, size_t size) {
    return std::realloc(memory, size);
}

void ControllerManagerAllocator::free(void* memory) {
    std::free(memory);
}

} // namespace Orvex
