// Runtime/Animation/Allocator.h
#pragma once
// What the animation data (muscle clips, avatar and controller constants, binding sets) is built
// through, so that one structure can live in labelled memory or in a throw-away arena alike.
#include <cstddef>

namespace kinvar::memory {

class Allocator {
public:
    Allocator(const Allocator&) = delete;
    Allocator& operator=(const Allocator&) = delete;

    // Null when no memory can be had; the alignment is a power of two.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    // Accepts null.
    virtual void Deallocate(void* pointer) = 0;

protected:
    Allocator() = default;
    // Owners embed their allocator by value; nobody deletes one through this interface.
    ~Allocator() = default;
};

} // namespace kinvar::memory
