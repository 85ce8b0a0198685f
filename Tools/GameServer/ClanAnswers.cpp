// Tools/GameServer/ClanAnswers.cpp
#include "Tools/GameServer/ClanAnswers.h"

#include "Assets/net/Wave/ElfHash.h"

namespace Orvex {
namespace {

using Bytes = std::vector<uint8_t>;
using Kind = ClanAnswers::Kind;

constexpr int16_t kClanAuthority = 15110;
constexpr int16_t kClanForcedFire = 15115;
constexpr int16_t kRaceTime = 361;
constexpr int16_t kServerKey = 732;
constexpr int16_t kClanMissionKey = 618;
constexpr int16_t kClanMissionNo = 619;

// The family's ids follow from their full names by the records' hash, so the peer names its
// messages as the client does without its classes.
uint32_t IdOf(const std::string& name) { return Tovrel::Wave::ElfHash("brask.protocol." + name); }

const char* NameOf(Kind kind) {
    switch (kind) {
    case Kind::kEditClanMember: return "gc_ls_player_edit_clan_member_req";
    case Kind::kRecordRaceStart: return "gc_ls_player_clan_match_record_race_start_req";
    case Kind::kAttackRaceStart: return "gc_ls_player_clan_match_attack_race_start_req";
    case Kind::kDefenceRaceStart: return "gc_ls_player_clan_match_defence_race_start_req";
    case Kind::kRecordRaceFinish: return "gc_ls_player_clan_match_record_race_finish_req";
    case Kind::kAttackRaceFinish: return "gc_ls_player_clan_match_attack_race_finish_req";
    case Kind::kDefenceRaceFinish: return "gc_ls_player_clan_match_defence_race_finish_req";
    case Kind::kMakeClanMission: return "gc_ls_player_make_clan_mission_req";
    }
    return "";
}

constexpr Kind kKinds[] = {Kind::kEditClanMember,   Kind::kRecordRaceStart,  Kind::kAttackRaceStart,
                           Kind::kDefenceRaceStart, Kind::kRecordRaceFinish, Kind::kAttackRaceFinish,
                           Kind::kDefenceRaceFinish, Kind::kMakeClanMission};

bool IsStart(Kind kind) {
    return kind == Kind::kRecordRaceStart || kind == Kind::kAttackRaceStart || kind == Kind::kDefenceRaceStart;
}
bool IsFinish(Kind kind) {
    return kind != Kind::kEditClanMember && kind != Kind::kMakeClanMission && !IsStart(kind);
}
Kind StartOf(Kind finish) {
    return finish == Kind::kRecordRaceFinish   ? Kind::kRecordRaceStart
           : finish == Kind::kAttackRaceFinish ? Kind::kAttackRaceStart
                                               : Kind::kDefenceRaceStart;
}

bool ReadGhost(BodyReader& reader, Bytes& ghost) {
    PeerProperties properties;
    uint32_t texts = 0;
    if (!ReadProperties(reader, properties) || !reader.Read(texts))
        return false;
    for (uint32_t i = 0; i < texts; ++i) {
        int16_t key = 0;
        std::string text;
        if (!reader.Read(key) || !ReadText(reader, true, text))
            return false;
    }
    uint32_t count = 0;
    std::string bytes;
    if (!reader.Read(count) || !reader.Take(count, bytes))
        return false;
    ghost.assign(bytes.begin(), bytes.end());
    return true;
}

bool DecodeRequest(const Bytes& body, ClanAnswers::Request& request) {
    BodyReader reader(body);
    if (request.kind == Kind::kMakeClanMission && !reader.Read(request.missionKeyField))
        return false;
    if (!ReadProperties(reader, request.header))
        return false;
    if (request.kind == Kind::kEditClanMember && !reader.Read(request.playerNo))
        return false;
    if (!ReadProperties(reader, request.money))
        return false;
    if (IsStart(request.kind) && !ReadInt16List(reader, request.gameItems))
        return false;
    if ((request.kind == Kind::kRecordRaceFinish || request.kind == Kind::kAttackRaceFinish) &&
        !ReadGhost(reader, request.ghost))
        return false;
    return reader.AtEnd();
}

} // namespace

uint32_t ClanAnswers::RequestId(Kind kind) { return IdOf(NameOf(kind)); }

void ClanAnswers::Seed(int32_t& field, int32_t value) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    field = value;
}

void ClanAnswers::OfferClanMission(int32_t key, int32_t missionNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Offer = std::make_pair(key, missionNo);
}

std::vector<ClanAnswers::Request> ClanAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::string ClanAnswers::Check(const Request& request) const {
    if (request.kind == Kind::kEditClanMember) {
        const bool edits = PropertyOf(request.header, kClanAuthority) || PropertyOf(request.header, kClanForcedFire);
        return edits && m_Authority > 1 ? "the sender may not edit members" : "";
    }
    if (request.kind == Kind::kMakeClanMission) {
        if (KeysOf(request.header) != std::vector<int16_t>{kClanMissionKey, kCompressing})
            return "header out of order";
        if (KeysOf(request.money) != kMoneyKeys)
            return "money record out of order";
        return m_Offer && PropertyOf(request.header, kClanMissionKey) == m_Offer->first
                   ? ""
                   : "no clan mission is offered under this key";
    }
    if (!IsFinish(request.kind))
        return "";
    if (!m_Started || m_Started->mode != StartOf(request.kind))
        return "no race of this mode was started";
    if (PropertyOf(request.header, kServerKey).value_or(0) != m_Started->serverKey)
        return "the server key is not the start's";
    if (PropertyOf(request.header, kRaceTime).value_or(0) < m_LeastRaceTime)
        return "the race time is shorter than the race allows";
    return "";
}

std::optional<std::vector<uint8_t>> ClanAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (RequestId(k) == id)
            kind = &k;
    if (kind == nullptr)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_Mutex);
    Request request;
    request.kind = *kind;
    request.fault = DecodeRequest(body, request) ? Check(request) : "the body does not hold its layout";
    request.answered = request.fault.empty() ? kSuccess : kMismatch;

    PeerProperties answerInfo;
    if (request.answered == kSuccess && IsStart(request.kind)) {
        m_Started = Started{request.kind, m_NextServerKey++};
        answerInfo.emplace_back(kServerKey, m_Started->serverKey);
    } else if (request.answered == kSuccess && IsFinish(request.kind)) {
        m_Started.reset();
    } else if (request.answered == kSuccess && request.kind == Kind::kMakeClanMission) {
        answerInfo.emplace_back(kClanMissionNo, m_Offer->second);
        m_Offer.reset();
    }
    BodyWriter writer;
    writer.Put(request.answered);
    PutProperties(writer, answerInfo);
    if (request.kind != Kind::kEditClanMember && request.kind != Kind::kMakeClanMission)
        PutProperties(writer, request.money);
    // A start's cars, ghost (both tables and its bytes), level statistics and items, all empty.
    if (IsStart(request.kind))
        for (int empty = 0; empty < 6; ++empty)
            writer.Put(uint32_t{0});
    m_Requests.push_back(request);
    return writer.Take();
}

} // namespace Orvex
