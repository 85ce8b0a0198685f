// Platform/PeerNetwork/BitStream.cpp
#include "Platform/PeerNetwork/BitStream.h"

#include <cstring>

namespace Orvex {
namespace {

constexpr uint32_t kBitsPerByte = 8;

} // namespace

BitStream::BitStream(const uint8_t* data, size_t byteCount)
    : m_Bytes(data, data + byteCount), m_BitsWritten(static_cast<uint32_t>(byteCount * kBitsPerByte)) {}

// The byte count rounds up, so 13 bits take 2 bytes. The constructor counts those as 16 written
// bits; setting 13 afterwards keeps the padding from being read as data.
BitStream BitStream::FromBits(const uint8_t* data, uint32_t bitCount) {
    BitStream stream(data, (bitCount + kBitsPerByte - 1) / kBitsPerByte);
    stream.m_BitsWritten = bitCount;
    return stream;
}

void BitStream::Reset() {
    m_Bytes.clear();
    m_BitsWritten = 0;
    m_ReadOffset = 0;
}

// Skips all the bits or none. Comparing with the unread count avoids adding to the offset first,
// where a huge count could wrap.
bool BitStream::IgnoreBits(uint32_t bitCount) {
    if (GetNumberOfUnreadBits() < bitCount)
        return false;
    m_ReadOffset += bitCount;
    return true;
}

// Bits fill each byte from the top: with 9 bits written, the next goes into byte 1 under mask
// 0x40. A zero bit only needs the count raised, as new bytes start at zero.
void BitStream::WriteBit(bool bit) {
    const uint32_t byte = m_BitsWritten / kBitsPerByte;
    if (byte == m_Bytes.size())
        m_Bytes.push_back(0);
    if (bit)
        m_Bytes[byte] |= static_cast<uint8_t>(0x80u >> (m_BitsWritten % kBitsPerByte));
    ++m_BitsWritten;
}

bool BitStream::ReadBit(bool& bit) {
    if (m_ReadOffset >= m_BitsWritten)
        return false;
    bit = (m_Bytes[m_ReadOffset / kBitsPerByte] & (0x80u >> (m_ReadOffset % kBitsPerByte))) != 0;
    ++m_ReadOffset;
    return true;
}

// When the count is not a multiple of 8, the last source byte gives its low bits: 12 bits are all
// of bytes[0], then the low four of bytes[1].
void BitStream::WriteBits(const void* data, uint32_t bitCount) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // Whole bytes onto a byte boundary go in as they are.
    if (m_BitsWritten % kBitsPerByte == 0 && bitCount % kBitsPerByte == 0) {
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + bitCount / kBitsPerByte);
        m_BitsWritten += bitCount;
        return;
    }
    for (uint32_t done = 0; done < bitCount; done += kBitsPerByte) {
        const uint32_t width = bitCount - done < kBitsPerByte ? bitCount - done : kBitsPerByte;
        WriteLowBits(bytes[done / kBitsPerByte], width);
    }
}

// Takes a width of 1 to 8. With 6 bits written, the 5-bit value 0x15 aligns to 0xA8: its top two
// bits enter the current byte as 0x02, and the other three start a new byte as 0xA0.
void BitStream::WriteLowBits(uint8_t byte, uint32_t width) {
    // The field's bits, left-aligned, then split over the current byte and the next.
    const uint32_t aligned = (static_cast<uint32_t>(byte) << (kBitsPerByte - width)) & 0xFFu;
    const uint32_t offset = m_BitsWritten % kBitsPerByte;
    if (offset == 0)
        m_Bytes.push_back(0);
    m_Bytes.back() |= static_cast<uint8_t>(aligned >> offset);
    if (offset + width > kBitsPerByte)
        m_Bytes.push_back(static_cast<uint8_t>(aligned << (kBitsPerByte - offset)));
    m_BitsWritten += width;
}

// Undoes WriteLowBits: bytes 0x02 and 0xA0 at offset 6 form 0x02A0, and shifting right by 5 gives
// 0x15 again. It checks no bounds, so the caller must have made sure the bits are there.
uint8_t BitStream::ReadLowBits(uint32_t width) {
    const uint32_t index = m_ReadOffset / kBitsPerByte;
    const uint32_t offset = m_ReadOffset % kBitsPerByte;
    uint32_t pair = static_cast<uint32_t>(m_Bytes[index]) << kBitsPerByte;
    // The second byte is touched only when the field reaches into it; otherwise a field ending in
    // the last byte would read past the buffer.
    if (offset + width > kBitsPerByte)
        pair |= m_Bytes[index + 1];
    m_ReadOffset += width;
    return static_cast<uint8_t>((pair >> (2 * kBitsPerByte - offset - width)) & ((1u << width) - 1));
}

bool BitStream::ReadBits(void* data, uint32_t bitCount) {
    // Checked before anything is copied, so a failed read leaves both the output and the read
    // offset as they were.
    if (GetNumberOfUnreadBits() < bitCount)
        return false;
    uint8_t* bytes = static_cast<uint8_t*>(data);
    if (m_ReadOffset % kBitsPerByte == 0 && bitCount % kBitsPerByte == 0 && bitCount > 0) {
        std::memcpy(bytes, m_Bytes.data() + m_ReadOffset / kBitsPerByte, bitCount / kBitsPerByte);
        m_ReadOffset += bitCount;
        return true;
    }
    for (uint32_t done = 0; done < bitCount; done += kBitsPerByte) {
        const uint32_t width = bitCount - done < kBitsPerByte ? bitCount - done : kBitsPerByte;
        // A last partial byte comes back in the low bits with the rest zero, matching what
        // WriteBits takes.
        bytes[done / kBitsPerByte] = ReadLowBits(width);
    }
    return true;
}

// Shifts put the high byte first whatever the host's byte order: 0x01020304 is written as 01 02 03
// 04.
void BitStream::WriteUInt32(uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    WriteBits(bytes, 32);
}

bool BitStream::ReadUInt32(uint32_t& value) {
    uint8_t bytes[4];
    if (!ReadBits(bytes, 32))
        return false;
    value = (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
            (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
    return true;
}

void BitStream::WriteUInt16(uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    WriteBits(bytes, 16);
}

bool BitStream::ReadUInt16(uint16_t& value) {
    uint8_t bytes[2];
    if (!ReadBits(bytes, 16))
        return false;
    value = static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
    return true;
}

// The complement is written as it lies in memory, not high byte first like the port, so
// ReadAddress has to copy it back the same way.
void BitStream::WriteAddress(const SystemAddress& address) {
    const uint32_t complement = ~address.binaryAddress;
    WriteBits(&complement, 32);
    WriteUInt16(address.port);
}

bool BitStream::ReadAddress(SystemAddress& address) {
    uint32_t complement = 0;
    // ReadUInt16 sets the port only on success and the address is assigned last, so a failed read
    // leaves the caller's value unchanged.
    if (!ReadBits(&complement, 32) || !ReadUInt16(address.port))
        return false;
    address.binaryAddress = ~complement;
    return true;
}

void BitStream::WriteUInt64(uint64_t value) {
    WriteUInt32(static_cast<uint32_t>(value >> 32));
    WriteUInt32(static_cast<uint32_t>(value));
}

bool BitStream::ReadUInt64(uint64_t& value) {
    // Checking all 64 bits first means the two reads below cannot fail, and no read stops after
    // the high half.
    if (GetNumberOfUnreadBits() < 64)
        return false;
    uint32_t high = 0, low = 0;
    ReadUInt32(high);
    ReadUInt32(low);
    value = (static_cast<uint64_t>(high) << 32) | low;
    return true;
}

// Goes bit by bit because the two streams may stand at different offsets within a byte. The other
// stream's read offset does not move.
void BitStream::WriteUnreadBitsOf(const BitStream& other) {
    for (uint32_t bit = other.m_ReadOffset; bit < other.m_BitsWritten; ++bit)
        WriteBit((other.m_Bytes[bit / kBitsPerByte] & (0x80u >> (bit % kBitsPerByte))) != 0);
}

void BitStream::WriteFloat(float value) {
    uint32_t bits;
    // Copies the bit pattern rather than converting the value, so fractions, infinities and signed
    // zeros survive the round trip.
    std::memcpy(&bits, &value, sizeof(bits));
    WriteUInt32(bits);
}

bool BitStream::ReadFloat(float& value) {
    uint32_t bits;
    if (!ReadUInt32(bits))
        return false;
    std::memcpy(&value, &bits, sizeof(value));
    return true;
}

} // namespace Orvex
