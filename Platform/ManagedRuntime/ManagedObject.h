// Platform/ManagedRuntime/ManagedObject.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

class ManagedClass;

// The head of every object on the collected heap: its class, then a word the runtime keeps for
// itself. Fields follow; compiled-in classes derive their layout from this struct and carry no
// virtual table, so a C++ member offset is the field offset the metadata reports.
struct ManagedObject {
    ManagedClass* m_Class;
    uintptr_t m_RuntimeWord;
};

constexpr size_t kManagedObjectHeaderSize = sizeof(ManagedObject);
// References held in fields and array elements are plain pointers.
constexpr size_t kManagedReferenceSize = sizeof(ManagedObject*);

static_assert(kManagedObjectHeaderSize == 2 * sizeof(void*), "the header is two pointer words");

// Bits of the runtime word.
constexpr uintptr_t kManagedLivenessMark = 1;

// Inline data of a value-type instance (a boxed value, an array element) starts right after the header.
inline void* ManagedObjectGetData(ManagedObject* object) {
    return reinterpret_cast<char*>(object) + kManagedObjectHeaderSize;
}

} // namespace Orvex
