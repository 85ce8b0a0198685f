/*
 * Writes and reads length-prefixed strings in a bit stream. Encoding first cuts the text to what
 * the receiver's limit and the 16-bit count allow; decoding checks the count against the same
 * limit before it allocates or reads the bytes, so both sides must pass the same maxBytes.
 */
#include "Platform/PeerNetwork/StringCompressor.h"

#include "Platform/PeerNetwork/BitStream.h"

namespace Orvex {
namespace {

bool IsContinuationByte(uint8_t byte) {
    return (byte & 0xC0u) == 0x80u;
}

} // namespace

size_t StringCompressor::CutAtCharacter(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text.size();
    size_t cut = maxBytes;
    // Looks at the first byte left out: if it continues a character, the cut moves back to that
    // character's start. With bytes 61 C3 A9 and a maximum of 2, the cut goes from 2 to 1.
    while (cut > 0 && IsContinuationByte(static_cast<uint8_t>(text[cut])))
        --cut;
    return cut;
}

void StringCompressor::EncodeString(const std::string& text, uint32_t maxBytes, BitStream& stream) {
    // Zero is handled apart because subtracting 1 would wrap around.
    const size_t limit = maxBytes == 0 ? 0 : maxBytes - 1;
    const uint16_t length = static_cast<uint16_t>(CutAtCharacter(text, limit < 0xFFFF ? limit : 0xFFFF));
    const uint8_t count[2] = {static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    stream.WriteBits(count, 16);
    stream.WriteBits(text.data(), length * 8u);
}

bool StringCompressor::DecodeString(std::string& text, uint32_t maxBytes, BitStream& stream) {
    const uint32_t start = stream.GetReadOffset();
    uint8_t count[2];
    if (!stream.ReadBits(count, 16))
        return false;
    const uint32_t length = (static_cast<uint32_t>(count[0]) << 8) | count[1];
    if (length >= maxBytes || stream.GetNumberOfUnreadBits() / 8 < length) {
        // Rewinds to before the count, so a refused string leaves the stream where it was.
        stream.SetReadOffset(start);
        return false;
    }
    std::string bytes(length, '\0');
    stream.ReadBits(bytes.data(), length * 8u);
    text = std::move(bytes);
    return true;
}

} // namespace Orvex
