// Runtime/Dynamics/NovodexAllocator.h
#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"

namespace Orvex {

// The physics kit's memory: labelled as physics and 16-byte aligned, from any thread.
class NovodexAllocator : public Kit::UserAllocator {
public:
    void* malloc(size_t size) override;
    void* realloc(void* memory, size_t size) override;
    void free(void* memory) override;
};

} // namespace Orvex
