/*
 * Copies any given bytes into storage that the vector has already filled with zeros.
 */
#include "Platform/Metal/MetalBuffer.h"

#include <cstring>

namespace Orvex {

MetalBuffer::MetalBuffer(const void* bytes, size_t length, uint32_t options) : m_Bytes(length), m_Options(options) {
    if (bytes != nullptr && length != 0)
        std::memcpy(m_Bytes.data(), bytes, length);
}

} // namespace Orvex
