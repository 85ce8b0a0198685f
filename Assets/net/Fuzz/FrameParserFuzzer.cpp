// Assets/net/Fuzz/FrameParserFuzzer.cpp
// Feeds bytes off the network to the frame parser, in two pieces as two receives would bring
// them, cutting every frame it finds, with the read stream compacted between the pieces. The
// first byte chooses a keyed link (its low bit) and the next eight are the key, so every frame cut
// goes through the sums and the decipher as on a link after its handshake. A frame still waiting
// at the end is sent the rest of its length as zeros, as a peer that keeps sending would, until it
// completes or the backlog passes the parser's limit.
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Network/SeekOrigin.h"
#include "Assets/net/Network/TCP/TCPLink.h"
#include "Assets/net/Wave/PacketHandler.h"
#include "Assets/net/Wave/ProtocolParser.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using Tovrel::Wave::Link;
using Tovrel::Wave::PacketHandler;
using Tovrel::Wave::ProtocolParser;
using ParseRet = ProtocolParser::ParseRet;

void Append(Tovrel::Network::MemStream& stream, const uint8_t* data, int32_t size) {
    const int64_t position = stream.GetPosition();
    stream.Seek(0, Tovrel::Network::SeekOrigin::End);
    if (size > 0)
        stream.Write(data, size, 0, size);
    stream.SetPosition(position);
}

// Cuts until the stream needs more or cannot be cut; answers the parser's last result.
ParseRet CutAll(Tovrel::Network::MemStream& stream, const std::optional<Link::Key>& key) {
    std::vector<uint8_t> body;
    uint8_t flag;
    uint32_t crc1, crc2, id;
    for (;;) {
        const ParseRet result = ProtocolParser::ExtractMessage(stream, flag, crc1, crc2, id, body);
        if (result != ParseRet::SUCCESS)
            return result;
        if (key)
            PacketHandler::OpenBody(*key, id, crc1, crc2, body);
    }
}

// The receives a waiting frame needs at most before the backlog passes the limit.
ParseRet SendZerosToAWaitingFrame(Tovrel::Network::MemStream& stream, const std::optional<Link::Key>& key) {
    static const std::vector<uint8_t> zeros(64 * 1024, 0);
    ParseRet result = ParseRet::NEED_MORE_PACKET;
    for (int64_t sent = 0; result == ParseRet::NEED_MORE_PACKET &&
                           stream.Length() - stream.GetPosition() >= ProtocolParser::HEADER_SIZE &&
                           sent <= ProtocolParser::MAX_PACKET_SIZE;
         sent += static_cast<int64_t>(zeros.size())) {
        Tovrel::Network::TCP::TCPLink::CompactReadStream(stream);
        Append(stream, zeros.data(), static_cast<int32_t>(zeros.size()));
        result = CutAll(stream, key);
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (ProtocolParser::MAX_PACKET_SIZE << 1))
        return 0;
    std::optional<Link::Key> key;
    if (size > Link::Key().size() && (data[0] & 1) != 0) {
        key.emplace();
        std::memcpy(key->data(), data + 1, key->size());
    }
    if (size > Link::Key().size()) {
        data += 1 + Link::Key().size();
        size -= 1 + Link::Key().size();
    }
    const int32_t first = static_cast<int32_t>(size / 2);
    Tovrel::Network::MemStream stream;
    Append(stream, data, first);
    if (CutAll(stream, key) != ParseRet::NEED_MORE_PACKET)
        return 0;
    Tovrel::Network::TCP::TCPLink::CompactReadStream(stream);
    Append(stream, data + first, static_cast<int32_t>(size) - first);
    if (CutAll(stream, key) == ParseRet::NEED_MORE_PACKET)
        SendZerosToAWaitingFrame(stream, key);
    return 0;
}
