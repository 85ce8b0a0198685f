// Routes the global allocation operators through the "NewDelete" label. Linked into programs, not
// into the engine library, so that a sanitized test build may keep the system's operators.
#include "Runtime/Core/Memory/Allocation.h"

#include <cstddef>
#include <new>

namespace {

// Used by the forms that take no alignment of their own.
constexpr size_t kNewAlignment = 16;

// The operators do not know their call site, so a fixed text takes the place of the file name and
// the line is 0.
void* AllocateForOperator(size_t size, size_t alignment, const char* file) {
    return Orvex::AllocateWithLabel(size, alignment, Orvex::kMemNewDelete, Orvex::kAllocateOptionNone, file,
                                    0);
}

// A new-expression may not yield null: after the out-of-memory report the throwing forms keep
// the language's contract and throw.
void* AllocateOrThrow(size_t size, size_t alignment, const char* file) {
    // The language requires a non-null pointer even for a request of zero bytes, so such a request
    // is raised to 4.
    if (size == 0)
        size = 4;
    void* block = AllocateForOperator(size, alignment, file);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

// Every delete form ends here with the pointer alone. Size and alignment are dropped, since the
// label is all that is passed on to find the allocator; new and delete must therefore use the same
// label.
void Free(void* pointer) {
    Orvex::FreeWithLabel(pointer, Orvex::kMemNewDelete);
}

} // namespace

// The scalar and array forms differ only in the text they pass along.
void* operator new(size_t size) {
    return AllocateOrThrow(size, kNewAlignment, "Overloaded New");
}
void* operator new[](size_t size) {
    return AllocateOrThrow(size, kNewAlignment, "Overloaded New[]");
}
// Chosen by the compiler for types aligned more strictly than the default for new; the type's own
// alignment replaces the 16.
void* operator new(size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<size_t>(alignment), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<size_t>(alignment), "Overloaded New[]");
}

// The nothrow forms hand a null straight back, as throwing out of a noexcept function would end
// the program.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return AllocateForOperator(size, kNewAlignment, "Overloaded New");
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return AllocateForOperator(size, kNewAlignment, "Overloaded New[]");
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateForOperator(size, static_cast<size_t>(alignment), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateForOperator(size, static_cast<size_t>(alignment), "Overloaded New[]");
}

void operator delete(void* pointer) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer) noexcept {
    Free(pointer);
}
// The compiler may call the sized or the unsized form for the same block, so both have to behave
// alike.
void operator delete(void* pointer, size_t) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
    Free(pointer);
}
// A nothrow new-expression calls this form itself when the object's constructor throws.
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    Free(pointer);
}
// Blocks from the aligned new forms come back through these overloads, and need no separate path.
void operator delete(void* pointer, std::align_val_t) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
    Free(pointer);
}
void operator delete(void* pointer, size_t, std::align_val_t) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept {
    Free(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(pointer);
}
