// Assets/net/Fuzz/FrameParserFuzzer.cpp
// Feeds bytes off the network to the frame parser, in two pieces as two receives would bring
// them, cutting every frame it finds, with the read stream compacted between the pieces.
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Network/SeekOrigin.h"
#include "Assets/net/Network/TCP/TCPLink.h"
#include "Assets/net/Wave/ProtocolParser.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Tovrel::Wave::ProtocolParser;

void Append(Tovrel::Network::MemStream& stream, const uint8_t* data, int32_t size) {
    const int64_t position = stream.GetPosition();
    stream.Seek(0, Tovrel::Network::SeekOrigin::End);
    if (size > 0)
        stream.Write(data, size, 0, size);
    stream.SetPosition(position);
}

// Cuts until the stream needs more or cannot be cut; answers false when the link would close.
bool CutAll(Tovrel::Network::MemStream& stream) {
    std::vector<uint8_t> body;
    uint8_t flag;
    uint32_t crc1, crc2, id;
    for (;;) {
        const ProtocolParser::ParseRet result = ProtocolParser::ExtractMessage(stream, flag, crc1, crc2, id, body);
        if (result == ProtocolParser::ParseRet::NEED_MORE_PACKET)
            return true;
        if (result != ProtocolParser::ParseRet::SUCCESS)
            return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (ProtocolParser::MAX_PACKET_SIZE << 1))
        return 0;
    const int32_t first = static_cast<int32_t>(size / 2);
    Tovrel::Network::MemStream stream;
    Append(stream, data, first);
    if (!CutAll(stream))
        return 0;
    Tovrel::Network::TCP::TCPLink::CompactReadStream(stream);
    Append(stream, data + first, static_cast<int32_t>(size) - first);
    CutAll(stream);
    return 0;
}
