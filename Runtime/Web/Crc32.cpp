#include "Runtime/Web/Crc32.h"

#include <zlib.h>

namespace Orvex {

uint32_t Crc32Update(uint32_t crc, const uint8_t* bytes, size_t length) {
    // zlib complements on entry and exit; ours stays open between pieces.
    return ~static_cast<uint32_t>(crc32_z(~crc & 0xFFFFFFFFu, bytes, length));
}

} // namespace Orvex
