// Platform/PeerNetwork/BitStream.h
#pragma once
// The networking kit's packet body: bits that fill each byte from its most significant bit down.
// Whole numbers travel most significant byte first; an n-bit field takes a value's in-memory bytes
// from the least significant up, its last partial byte contributing only its low bits. A read that
// would pass the written bits fails and leaves its target unchanged.
#include "Platform/PeerNetwork/SystemAddress.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class BitStream {
public:
    BitStream() = default;
    // A stream to read that holds a copy of these bytes.
    BitStream(const uint8_t* data, size_t byteCount);
    // A stream to read that holds a copy of the bytes covering bitCount bits, bitCount of them readable.
    static BitStream FromBits(const uint8_t* data, uint32_t bitCount);

    // Empty again, for writing anew.
    void Reset();
    void ResetReadPointer() { m_ReadOffset = 0; }
    // Clamped to the bits written.
    void SetReadOffset(uint32_t bit) { m_ReadOffset = bit < m_BitsWritten ? bit : m_BitsWritten; }
    // Skips bits as a read would; false, nothing skipped, past the end.
    bool IgnoreBits(uint32_t bitCount);

    void Write0() { WriteBit(false); }
    void Write1() { WriteBit(true); }
    void WriteBit(bool bit);
    bool ReadBit(bool& bit);

    // The low bitCount bits of the little-endian value at data, right-aligned in its last byte.
    void WriteBits(const void* data, uint32_t bitCount);
    // Fills the bytes the field covers the way WriteBits takes them, its last byte's high bits cleared.
    bool ReadBits(void* data, uint32_t bitCount);

    // Most significant byte first.
    void WriteUInt32(uint32_t value);
    bool ReadUInt32(uint32_t& value);
    void WriteFloat(float value);
    bool ReadFloat(float& value);
    void WriteUInt8(uint8_t value) { WriteBits(&value, 8); }
    bool ReadUInt8(uint8_t& value) { return ReadBits(&value, 8); }
    void WriteUInt16(uint16_t value);
    bool ReadUInt16(uint16_t& value);
    void WriteUInt64(uint64_t value);
    bool ReadUInt64(uint64_t& value);
    // An address inside a message: the complement of its four bytes as stored, then the port, so
    // that an all-zero field names no address.
    void WriteAddress(const SystemAddress& address);
    bool ReadAddress(SystemAddress& address);
    // The unread bits of another stream, from its read position on, unaligned.
    void WriteUnreadBitsOf(const BitStream& other);

    uint32_t GetNumberOfBitsUsed() const { return m_BitsWritten; }
    uint32_t GetNumberOfBytesUsed() const { return (m_BitsWritten + 7) / 8; }
    uint32_t GetReadOffset() const { return m_ReadOffset; }
    uint32_t GetNumberOfUnreadBits() const { return m_BitsWritten - m_ReadOffset; }
    const uint8_t* GetData() const { return m_Bytes.data(); }

private:
    // The low width (1 to 8) bits of a byte, most significant first, at any bit position.
    void WriteLowBits(uint8_t byte, uint32_t width);
    uint8_t ReadLowBits(uint32_t width);

    std::vector<uint8_t> m_Bytes;
    uint32_t m_BitsWritten = 0;
    uint32_t m_ReadOffset = 0;
};

} // namespace Orvex
