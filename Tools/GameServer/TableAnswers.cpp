// Tools/GameServer/TableAnswers.cpp
#include "Tools/GameServer/TableAnswers.h"

#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/PeerBody.h"

namespace Orvex {
namespace {

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;
using Properties = std::vector<std::pair<int16_t, int32_t>>;
using Kind = TableAnswers::Kind;

struct Shape {
    uint32_t id;
    Kind kind;
    // The header keys in the order the client sets them; either of two where one is optional.
    Keys keys;
    Keys otherKeys;
};

const Shape kShapes[] = {
    {0x00911AC1u, Kind::kConfig, {kCompressing}, {}},
    {0x0A5BC591u, Kind::kConstTable, {kCompressing}, {}},
    {0x02C4C201u, Kind::kInviteReward, {kCompressing}, {}},
    {0x0DFC78D1u, Kind::kInviteList, {kCompressing}, {}},
    {0x037808E1u, Kind::kBuddyGift, {}, {}},
    {0x0A8FB211u, Kind::kStoreCode, {101, kCompressing}, {}},
    {0x063DAE31u, Kind::kRps, {kCompressing}, {}},
};

const Shape* ShapeOf(uint32_t id) {
    for (const Shape& shape : kShapes) {
        if (shape.id == id)
            return &shape;
    }
    return nullptr;
}

bool ReadPlayerNos(BodyReader& reader, std::vector<int64_t>& numbers) {
    uint32_t count = 0;
    if (!reader.Read(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        int64_t number = 0;
        if (!reader.Read(number))
            return false;
        numbers.push_back(number);
    }
    return true;
}

bool HasMoney(Kind kind) {
    return kind == Kind::kInviteList;
}

bool DecodeRequest(const Bytes& body, TableAnswers::Request& request) {
    BodyReader reader(body);
    if (!ReadProperties(reader, request.header))
        return false;
    if (request.kind == Kind::kBuddyGift)
        return reader.Read(request.playerNo) && ReadProperties(reader, request.money) && reader.AtEnd();
    if (HasMoney(request.kind) && !ReadProperties(reader, request.money))
        return false;
    if (request.kind == Kind::kInviteList && !ReadPlayerNos(reader, request.playerNos))
        return false;
    return reader.AtEnd();
}

// Empty records and tables: a zero count each.
BodyWriter& PutEmpty(BodyWriter& writer, int count) {
    for (int i = 0; i < count; ++i)
        writer.Put(uint32_t{0});
    return writer;
}

} // namespace

TableAnswers::TableAnswers() : m_ConstTable(50, 0), m_StoreCodes{"coin_pack_1", "star_pack_1"} {
    m_ConstTable[0] = 1;
}

std::optional<std::vector<GameServer::Write>> TableAnswers::Answer(const PeerFrame::Key& key, const PeerFrame& frame) {
    const std::optional<Bytes> answer = AnswerBody(frame.id, frame.body);
    if (!answer)
        return std::nullopt;
    return Send(key, *answer);
}

std::vector<GameServer::Write> TableAnswers::Send(const PeerFrame::Key& key, const std::vector<uint8_t>& answer) {
    const Bytes body = BodyWriter().PutBytes(AuthListener::Wrap(answer, false)).Take();
    Bytes bytes = PeerFrame::Build(key, AuthListener::kCompressedAnswerId, body);
    if (bytes.size() > kMaxFrameBytes) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Log.push_back("refused to send a frame of " + std::to_string(bytes.size()) + " bytes, above " +
                        std::to_string(kMaxFrameBytes));
        return std::vector<GameServer::Write>{};
    }
    return std::vector<GameServer::Write>{{std::move(bytes), 0, false}};
}

std::optional<std::vector<uint8_t>> TableAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const Shape* shape = ShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    request.kind = shape->kind;
    if (!DecodeRequest(body, request))
        request.fault = "undecodable body";
    else if (const Keys keys = KeysOf(request.header);
             shape->kind != Kind::kBuddyGift && keys != shape->keys && keys != shape->otherKeys)
        request.fault = "header out of order";
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Requests.push_back(request);
    if (!request.fault.empty())
        return Build(request, kSystemError);
    return Build(request, request.kind == Kind::kInviteList ? m_InviteListResult : kSuccess);
}

std::vector<uint8_t> TableAnswers::Build(const Request& request, int16_t result) const {
    if (request.kind == Kind::kConstTable && result == kSuccess)
        return m_ConstTable;
    BodyWriter writer;
    writer.Put(result);
    switch (request.kind) {
    case Kind::kConfig: {
        PutEmpty(writer, 1);
        PeerProperties config = {{801, m_ConstTableVersion}, {802, ByteSum(m_ConstTable)}};
        config.insert(config.end(), m_Config.begin(), m_Config.end());
        PutProperties(writer, config);
        return PutEmpty(writer, 1).Take();
    }
    case Kind::kConstTable: return PutEmpty(writer, 12).Take();
    case Kind::kInviteReward:
        PutProperties(writer, m_InviteInfo);
        writer.Put(static_cast<uint32_t>(m_InviteRewards.size()));
        for (const auto& [count, items] : m_InviteRewards)
            PutProperties(writer.Put(count), items);
        return writer.Take();
    case Kind::kInviteList: {
        std::vector<std::pair<int64_t, std::u16string>> listed;
        for (int64_t playerNo : request.playerNos)
            if (const auto found = m_InvitedPlayers.find(playerNo); found != m_InvitedPlayers.end())
                listed.emplace_back(playerNo, found->second);
        PutProperties(writer, {{852, static_cast<int32_t>(listed.size())}});
        PutEmpty(writer, 1).Put(static_cast<uint32_t>(listed.size()));
        for (size_t at = 0; at < listed.size(); ++at) {
            writer.Put(static_cast<int16_t>(at + 1)).Put(listed[at].first);
            PutTexts16(PutEmpty(writer, 1), {{403, listed[at].second}});
        }
        return writer.Take();
    }
    case Kind::kBuddyGift: return PutEmpty(writer, 2).Take();
    case Kind::kStoreCode:
        PutEmpty(writer, 1).Put(static_cast<uint32_t>(m_StoreCodes.size()));
        for (const std::string& code : m_StoreCodes)
            writer.PutBytes(Bytes(code.begin(), code.end()));
        return writer.Take();
    case Kind::kRps: return PutEmpty(writer, 2).Take();
    }
    return writer.Take();
}

void TableAnswers::SetConstTable(int32_t version, std::vector<uint8_t> encodedAnswer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ConstTableVersion = version;
    m_ConstTable = std::move(encodedAnswer);
}

void TableAnswers::SetInvitedPlayers(std::map<int64_t, std::u16string> nicknames) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_InvitedPlayers = std::move(nicknames);
}

void TableAnswers::SetInviteListResult(int16_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_InviteListResult = result;
}

void TableAnswers::SetInviteRewards(std::vector<std::pair<int16_t, int32_t>> info,
                                    std::map<int16_t, std::vector<std::pair<int16_t, int32_t>>> rewards) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_InviteInfo = std::move(info);
    m_InviteRewards = std::move(rewards);
}

void TableAnswers::SetConfig(std::vector<std::pair<int16_t, int32_t>> values) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Config = std::move(values);
}

void TableAnswers::SetStoreCodes(std::vector<std::string> codes) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_StoreCodes = std::move(codes);
}

std::vector<TableAnswers::Request> TableAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::vector<std::string> TableAnswers::GetLog() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Log;
}

int32_t TableAnswers::ByteSum(const std::vector<uint8_t>& bytes) {
    int32_t sum = 0;
    for (uint8_t byte : bytes)
        sum += static_cast<int8_t>(byte);
    return sum;
}

} // namespace Orvex
