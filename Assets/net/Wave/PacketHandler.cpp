// Assets/net/Wave/PacketHandler.cpp
#include "Assets/net/Wave/PacketHandler.h"

#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Wave/Link.h"
#include "Assets/net/Wave/ProtocolParser.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace Tovrel::Wave {
namespace {

using ParseRet = ProtocolParser::ParseRet;

// False, with the checksum error line, when the sum of the body is not the header's.
bool SumMatches(uint32_t id, const char* which, uint32_t header, const std::vector<uint8_t>& body) {
    const uint32_t computed = Link::Checksum(body);
    if (computed == header)
        return true;
    char line[160];
    std::snprintf(line, sizeof line, "[Wave.PacketHandler] checksum error message id: %X header %s %X computed %s %X",
                  id, which, header, which, computed);
    Logging::Log::Error(line);
    return false;
}

// The link is closed only for streams that cannot be cut any further; each cause has its line.
void CloseForUncuttableStream(Link& link, ParseRet result) {
    switch (result) {
    case ParseRet::MISMATCH_PROTOCOL_VERSION:
        Logging::Log::Error("[Wave.PacketHandler] frame of another protocol version; the link is closed");
        break;
    case ParseRet::TOO_LARGE_PACKET:
        Logging::Log::Error("[Wave.PacketHandler] more than 1048576 unread bytes; the link is closed");
        break;
    default:
        Logging::Log::Error("[Wave.PacketHandler] frame length below the 18-byte header; the link is closed");
        break;
    }
    link.Close();
}

} // namespace

bool PacketHandler::OpenBody(const Link::Key& key, uint32_t id, uint32_t crc1, uint32_t crc2,
                             std::vector<uint8_t>& body) {
    if (!SumMatches(id, "crc2", crc2, body))
        return false;
    Link::Cipher(key, body, body);
    return SumMatches(id, "crc1", crc1, body);
}

void PacketHandler::ProcessReceiveStream(const std::shared_ptr<Link>& link) {
    Network::MemStream& stream = link->LockReadStream();
    std::vector<uint8_t> body;
    for (;;) {
        uint8_t flag = 0;
        uint32_t crc1 = 0, crc2 = 0, id = 0;
        const ParseRet result = ProtocolParser::ExtractMessage(stream, flag, crc1, crc2, id, body);
        if (result == ParseRet::NEED_MORE_PACKET)
            break;
        if (result != ParseRet::SUCCESS) {
            CloseForUncuttableStream(*link, result);
            break;
        }
        // The key is read per frame: a change takes effect from the next frame.
        const std::optional<Link::Key> key = link->GetCryptoKey();
        if (key && !OpenBody(*key, id, crc1, crc2, body))
            continue;
        Network::MemStream bodyStream = body.empty() ? Network::MemStream(0)
                                                     : Network::MemStream(body.data(), static_cast<int32_t>(body.size()), false);
        const bool fullLines = unknownIds_.MayWriteFullLines();
        if (!dispatcher_.Dispatch(id, link, bodyStream, fullLines))
            unknownIds_.Dropped(id, fullLines);
    }
    link->UnlockReadStream();
}

} // namespace Tovrel::Wave
