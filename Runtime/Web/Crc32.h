#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

// The reflected CRC-32 of downloaded bundles (polynomial 0xEDB88320). A CRC starts as 0xFFFFFFFF,
// runs over any number of pieces and is finished by complementing it. zlib computes it: its
// sliced tables run about five times faster than a byte-at-a-time table (Benchmarks/).
uint32_t Crc32Update(uint32_t crc, const uint8_t* bytes, size_t length);

} // namespace Orvex
