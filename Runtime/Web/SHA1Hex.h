#pragma once
#include <cstddef>
#include <string>

namespace Orvex {

// The SHA-1 digest of the bytes as 40 lower-case hexadecimal digits; the disk cache names its
// entry folders with it. Empty when the digest cannot be computed.
std::string ComputeSHA1Hex(const void* bytes, size_t length);

} // namespace Orvex
