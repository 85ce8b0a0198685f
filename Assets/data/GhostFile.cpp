// Assets/data/GhostFile.cpp
#include "Assets/data/GhostFile.h"

#include <algorithm>
#include <array>

namespace Game {
namespace {

// Wraps a ghost's bytes as one serialized byte array and unwraps them again. Encode puts the
// header for the length in front and the end byte behind. Decode does not parse the header: it
// builds the one Encode would write for a file of that size and compares, so whatever decodes also
// encodes back to the same bytes.
constexpr uint8_t kEndOfMessage = 0x0B;

// The header for a count of n bytes: serialization header (record 0, root 1, header -1, version
// 1.0), then a single-dimensional primitive array (record 15) of object 1, n elements of bytes (2).
std::array<uint8_t, GhostFile::kHeaderBytes> Header(uint32_t n) {
    std::array<uint8_t, GhostFile::kHeaderBytes> header{};
    size_t at = 0;
    const auto put8 = [&](uint8_t value) { header[at++] = value; };
    const auto put32 = [&](uint32_t value) {
        // Lowest byte first: n = 300 (0x12C) is stored as 2C 01 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            put8(static_cast<uint8_t>(value >> shift));
    };
    // The calls below fill the array exactly, 1 + 4*4 + 1 + 4 + 4 + 1 = 27 bytes; put8 has no
    // bounds check, so a field added here needs kHeaderBytes raised with it.
    put8(0);
    put32(1);
    put32(0xFFFFFFFFu);
    put32(1);
    put32(0);
    put8(15);
    put32(1);
    put32(n);
    put8(2);
    return header;
}

} // namespace

std::vector<uint8_t> GhostFile::Encode(std::span<const uint8_t> ghost) {
    const auto header = Header(static_cast<uint32_t>(ghost.size()));
    std::vector<uint8_t> file(kFramingBytes + ghost.size());
    std::copy(header.begin(), header.end(), file.begin());
    std::copy(ghost.begin(), ghost.end(), file.begin() + kHeaderBytes);
    file.back() = kEndOfMessage;
    return file;
}

std::optional<std::vector<uint8_t>> GhostFile::Decode(std::span<const uint8_t> file) {
    // The size test must come first: it keeps the subtraction from wrapping around and back() from
    // being called on an empty span.
    if (file.size() < kFramingBytes || file.size() - kFramingBytes > UINT32_MAX || file.back() != kEndOfMessage)
        return std::nullopt;
    const size_t n = file.size() - kFramingBytes;
    const auto header = Header(static_cast<uint32_t>(n));
    if (!std::equal(header.begin(), header.end(), file.begin()))
        return std::nullopt;
    // A file of just the 28 framing bytes gives an empty vector, which is a ghost of length zero
    // and not nullopt.
    return std::vector<uint8_t>(file.begin() + kHeaderBytes, file.end() - 1);
}

} // namespace Game
