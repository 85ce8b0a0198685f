// Runtime/Core/Tests/PoisonedMemory.h
#pragma once
#include "Runtime/Core/Memory/AddressSanitizer.h"

namespace Orvex {

// AddressSanitizer's report of an access to memory an allocator keeps poisoned.
inline constexpr const char* kPoisonReport = "use-after-poison";

// One byte read that the compiler may not drop, for tests that expect the read to be reported.
inline void ReadByte(const volatile void* address) {
    [[maybe_unused]] const unsigned char byte = *static_cast<const volatile unsigned char*>(address);
}

} // namespace Orvex
