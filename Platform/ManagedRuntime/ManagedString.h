// Platform/ManagedRuntime/ManagedString.h
#pragma once
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// A string: the object header, the length in UTF-16 units, then the units (and a terminating zero
// unit that the length does not count).
struct ManagedString : ManagedObject {
    int32_t m_Length;
};

constexpr size_t kManagedStringCharsOffset = kManagedObjectHeaderSize + sizeof(int32_t);

inline uint16_t* ManagedStringGetChars(ManagedString* string) {
    return reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(string) + kManagedStringCharsOffset);
}

} // namespace Orvex
