// Platform/PeerNetwork/Tests/BitStreamText.h
#pragma once
// The written bits of a stream as '0' and '1', for comparing with bit strings worked out by hand.
#include "Platform/PeerNetwork/BitStream.h"

#include <string>

namespace Orvex {

inline std::string BitStreamText(const BitStream& stream) {
    std::string bits;
    for (uint32_t i = 0; i < stream.GetNumberOfBitsUsed(); ++i)
        bits += (stream.GetData()[i / 8] & (0x80u >> (i % 8))) ? '1' : '0';
    return bits;
}

} // namespace Orvex
