// Assets/net/Wave/ProtocolParser.cpp
#include "Assets/net/Wave/ProtocolParser.h"

#include "Assets/net/Network/Consts.h"
#include "Assets/net/Network/MemStream.h"

namespace Tovrel::Wave {
namespace {

uint32_t GetUInt32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

} // namespace

ProtocolParser::ParseRet ProtocolParser::ExtractMessage(Network::MemStream& stream, uint8_t& flag, uint32_t& crc1,
                                                        uint32_t& crc2, uint32_t& id,
                                                        std::vector<uint8_t>& messageBlock) {
    flag = 0;
    crc1 = crc2 = id = 0;
    messageBlock.clear();
    const int64_t start = stream.GetPosition();
    const int64_t unread = stream.Length() - start;
    if (unread > MAX_PACKET_SIZE)
        return ParseRet::TOO_LARGE_PACKET;
    if (unread < HEADER_SIZE)
        return ParseRet::NEED_MORE_PACKET;

    uint8_t header[HEADER_SIZE];
    stream.Read(header, HEADER_SIZE, 0, HEADER_SIZE);
    const uint8_t version = header[0];
    flag = header[1];
    crc1 = GetUInt32(header + 2);
    id = GetUInt32(header + 6);
    const uint32_t length = GetUInt32(header + 10);
    crc2 = GetUInt32(header + 14);
    if (version != Network::Consts::PROTOCOL_VERSION)
        return ParseRet::MISMATCH_PROTOCOL_VERSION;
    if (length < HEADER_SIZE)
        return ParseRet::MALFORMED_LENGTH;
    if (unread < static_cast<int64_t>(length)) {
        stream.SetPosition(start);
        return ParseRet::NEED_MORE_PACKET;
    }
    const int32_t bodyLength = static_cast<int32_t>(length - HEADER_SIZE);
    messageBlock.resize(static_cast<size_t>(bodyLength));
    if (bodyLength > 0)
        stream.Read(messageBlock.data(), bodyLength, 0, bodyLength);
    return ParseRet::SUCCESS;
}

} // namespace Tovrel::Wave
