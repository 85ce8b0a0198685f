// Platform/SoundKit/KitByteReader.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex::SoundKit {

// Reads fixed-size fields from untrusted bytes; a read past the end fails and moves nothing.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    size_t GetLeft() const { return m_Size - m_Position; }
    const uint8_t* GetCurrent() const { return m_Data + m_Position; }
    bool Skip(size_t count);
    bool ReadTag(char (&tag)[5]);
    bool ReadU16LE(uint16_t& value);
    bool ReadU32LE(uint32_t& value);
    bool ReadU16BE(uint16_t& value);
    bool ReadU32BE(uint32_t& value);
    // An 80-bit big-endian extended float, as sample rates are stored in some containers.
    bool ReadExtendedBE(double& value);

    // Reads a container's identifier, its length (unused: the chunks are checked one by one) and
    // its form tag.
    bool ReadContainerHeader(const char* identifier, bool bigEndian, char (&form)[5]);
    // Reads one tagged chunk of a container and steps past it and its pad byte; the chunk's body
    // must lie inside the bytes left.
    enum class ChunkStep { kChunk, kEnd, kDamaged };
    ChunkStep ReadChunk(bool bigEndian, char (&tag)[5], ByteReader& body);

private:
    bool Take(size_t count, const uint8_t*& bytes);

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

} // namespace Orvex::SoundKit
