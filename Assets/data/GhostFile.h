// Assets/data/GhostFile.h
#pragma once
// A practice ghost on the device: one byte array in the binary serialization's framing, 27 bytes
// of header, the ghost bytes and the end-of-message byte, little-endian throughout.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Game {

class GhostFile {
public:
    static constexpr size_t kHeaderBytes = 27;
    static constexpr size_t kFramingBytes = kHeaderBytes + 1;

    static std::vector<uint8_t> Encode(std::span<const uint8_t> ghost);
    // The ghost bytes; nullopt unless the file is exactly the header for its length, the bytes and
    // the end byte.
    static std::optional<std::vector<uint8_t>> Decode(std::span<const uint8_t> file);
};

} // namespace Game
