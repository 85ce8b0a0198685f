/*
 * Walks a cursor over a range of bytes it does not own. Field reads go through the one bounds
 * check in Take, which keeps the position from passing the size, and the larger reads are built
 * from the smaller ones. ReadChunk hands out a second reader over part of the same memory, so the
 * bytes must outlive both.
 */
#include "Platform/SoundKit/KitByteReader.h"

#include <cmath>
#include <cstring>

namespace Orvex::SoundKit {

bool ByteReader::Take(size_t count, const uint8_t*& bytes) {
    // Compared with what is left rather than added to the position, because a huge count could
    // wrap the sum around.
    if (count > GetLeft())
        return false;
    bytes = m_Data + m_Position;
    m_Position += count;
    return true;
}

bool ByteReader::Skip(size_t count) {
    const uint8_t* bytes;
    return Take(count, bytes);
}

bool ByteReader::ReadTag(char (&tag)[5]) {
    const uint8_t* bytes;
    if (!Take(4, bytes))
        return false;
    for (int i = 0; i < 4; ++i)
        tag[i] = char(bytes[i]);
    // The closing zero lets callers compare the tag with strcmp.
    tag[4] = 0;
    return true;
}

bool ByteReader::ReadU16LE(uint16_t& value) {
    const uint8_t* b;
    if (!Take(2, b))
        return false;
    // Built from shifts, so neither the host's byte order nor alignment matters: bytes 34 12 give
    // 0x1234.
    value = uint16_t(b[0] | b[1] << 8);
    return true;
}

bool ByteReader::ReadU32LE(uint32_t& value) {
    const uint8_t* b;
    if (!Take(4, b))
        return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool ByteReader::ReadU16BE(uint16_t& value) {
    const uint8_t* b;
    if (!Take(2, b))
        return false;
    value = uint16_t(b[0] << 8 | b[1]);
    return true;
}

bool ByteReader::ReadU32BE(uint32_t& value) {
    const uint8_t* b;
    if (!Take(4, b))
        return false;
    // Each byte is widened first, since a byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    value = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
    return true;
}

bool ByteReader::ReadExtendedBE(double& value) {
    uint16_t signAndExponent;
    uint32_t high, low;
    if (!ReadU16BE(signAndExponent) || !ReadU32BE(high) || !ReadU32BE(low))
        return false;
    // 16383 is the exponent bias, and 63 moves the binary point from behind the mantissa's top bit
    // to its end. For 44100 the exponent field is 16398, which gives -48, and the mantissa 0xAC44
    // * 2^48 scales back to 44100.
    const int exponent = int(signAndExponent & 0x7FFF) - 16383 - 63;
    const double mantissa = double(high) * 4294967296.0 + double(low);
    value = std::ldexp(mantissa, exponent);
    if (signAndExponent & 0x8000)
        value = -value;
    return true;
}

bool ByteReader::ReadContainerHeader(const char* identifier, bool bigEndian, char (&form)[5]) {
    char tag[5];
    uint32_t length = 0;
    if (!ReadTag(tag) || std::strcmp(tag, identifier) != 0)
        return false;
    if (!(bigEndian ? ReadU32BE(length) : ReadU32LE(length)))
        return false;
    return ReadTag(form);
}

ByteReader::ChunkStep ByteReader::ReadChunk(bool bigEndian, char (&tag)[5], ByteReader& body) {
    // This test covers the tag and the length, which is why the two reads below go unchecked.
    if (GetLeft() < 8)
        return ChunkStep::kEnd;
    uint32_t length = 0;
    ReadTag(tag);
    bigEndian ? ReadU32BE(length) : ReadU32LE(length);
    if (length > GetLeft())
        return ChunkStep::kDamaged;
    // The body's reader ends with the chunk, so a field read there cannot run into the next one. A
    // chunk of length 5 moves this reader 8 + 5 + 1 = 14 bytes.
    body = ByteReader(GetCurrent(), length);
    Skip(length);
    // Chunks are padded to an even length; a missing pad byte at the very end is tolerated.
    if (length & 1)
        Skip(1);
    return ChunkStep::kChunk;
}

} // namespace Orvex::SoundKit
