// Tools/GameServer/PeerFrame.cpp
#include "Tools/GameServer/PeerFrame.h"

namespace Orvex {
namespace {

// Builds frames and cuts them from received bytes: a version and a flag byte, four little-endian
// 32-bit fields, then the body. With a key, the body is XORed and two byte sums cover its plain
// and sent forms; without one, both sums are zero. Build and Cut must keep the same field order
// and offsets.
void Append32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 24));
}

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
    // The top byte is widened to unsigned first, so a value of 0x80 or more does not shift into an
    // int's sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint32_t SumOf(const std::vector<uint8_t>& bytes) {
    uint32_t sum = 0;
    for (uint8_t byte : bytes)
        sum += byte;
    return sum;
}

void Xor(std::vector<uint8_t>& bytes, const PeerFrame::Key& key) {
    // The eight key bytes repeat, and applying the same key twice restores the bytes, so this
    // serves both directions.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= key[i % 8];
}

} // namespace

std::vector<uint8_t> PeerFrame::Build(const std::optional<Key>& key, uint32_t id, const std::vector<uint8_t>& body,
                                      const Faults& faults) {
    std::vector<uint8_t> sent = body;
    uint32_t plainSum = 0;
    uint32_t sentSum = 0;
    if (key) {
        plainSum = SumOf(body);
        Xor(sent, *key);
        sentSum = SumOf(sent);
    }
    if (faults.badSums) {
        plainSum += 1;
        sentSum += 1;
    }
    std::vector<uint8_t> frame = {faults.version, 0};
    Append32(frame, plainSum);
    Append32(frame, id);
    // The length counts the header as well as the body, unless a fault overrides it.
    Append32(frame, faults.length.value_or(kHeaderSize + static_cast<uint32_t>(body.size())));
    Append32(frame, sentSum);
    frame.insert(frame.end(), sent.begin(), sent.end());
    return frame;
}

long PeerFrame::Cut(const std::vector<uint8_t>& bytes, const std::optional<Key>& key, PeerFrame& frame) {
    if (bytes.size() < kHeaderSize)
        return 0;
    frame.version = bytes[0];
    frame.flag = bytes[1];
    frame.crc1 = Read32(bytes, 2);
    frame.id = Read32(bytes, 6);
    frame.length = Read32(bytes, 10);
    frame.crc2 = Read32(bytes, 14);
    if (frame.version != 1 || frame.length < kHeaderSize)
        return -1;
    // 0 means more bytes are needed and -1 that the header is unacceptable.
    if (bytes.size() < frame.length)
        return 0;
    frame.body.assign(bytes.begin() + kHeaderSize, bytes.begin() + frame.length);
    frame.sumsMatch = true;
    if (key) {
        // The sent sum must be taken before Xor and the plain sum after it. A mismatch only clears
        // the flag; the frame is still cut.
        frame.sumsMatch = SumOf(frame.body) == frame.crc2;
        Xor(frame.body, *key);
        frame.sumsMatch = frame.sumsMatch && SumOf(frame.body) == frame.crc1;
    } else {
        frame.sumsMatch = frame.crc1 == 0 && frame.crc2 == 0;
    }
    return static_cast<long>(frame.length);
}

} // namespace Orvex
