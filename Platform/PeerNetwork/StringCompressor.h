// Platform/PeerNetwork/StringCompressor.h
#pragma once
// Strings inside packet bodies: a 16-bit byte count, then the UTF-8 bytes. A text longer than the
// limit is cut at a character boundary, so the receiver never gets half a character.
#include <cstdint>
#include <string>

namespace Orvex {

class BitStream;

class StringCompressor {
public:
    // maxBytes counts the terminating zero of the receiver's buffer, so at most maxBytes - 1 travel.
    static void EncodeString(const std::string& text, uint32_t maxBytes, BitStream& stream);
    // False, text untouched, when the count exceeds the limit or the bytes left.
    static bool DecodeString(std::string& text, uint32_t maxBytes, BitStream& stream);
    // The longest prefix of at most maxBytes that does not end inside a character.
    static size_t CutAtCharacter(const std::string& text, size_t maxBytes);
};

} // namespace Orvex
