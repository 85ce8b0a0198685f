// Runtime/Dynamics/ControllerManagerAllocator.h
#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"

namespace Orvex {

// The character controllers' memory: the C library's, unlabelled.
class ControllerManagerAllocator : public Kit::UserAllocator {
public:
    void* malloc(size_t size) override;
    void* realloc(void* memory, size_t size) override;
    void free(void* memory) override;
};

} // namespace Orvex
