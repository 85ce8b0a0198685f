// Runtime/Core/Utilities/MethodSearchFlags.h
#pragma once
#include <cstdint>

namespace Orvex {

// The bits of a method search, shared by the core's method filter and the managed runtime's look-up,
// so the two can never read a bit differently.
enum MethodSearchFlags : uint32_t {
    // A static method does not match.
    kMethodSearchInstanceOnly = 0x1,
    // An instance method does not match.
    kMethodSearchStaticOnly = 0x2,
    // Only a method without parameters matches.
    kMethodSearchNoParameters = 0x4,
    // The look-up stays in the class itself; the core's filter ignores this bit.
    kMethodSearchNoParents = 0x8,
};

} // namespace Orvex
