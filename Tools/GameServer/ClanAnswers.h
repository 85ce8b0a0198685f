// Tools/GameServer/ClanAnswers.h
#pragma once
#include "Tools/GameServer/PeerBody.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The lobby's answers to the clan family's member edits and clan match races, read and written from
// their byte layout. The peer holds what the client only assumes: a member edit needs the sender's
// seeded authority (0 master or 1 sub-master), and a race finishes only with the server key its start
// issued, in the start's mode, with a race time no shorter than the seeded least. A refusal is
// mismatch_server_data (20002). A clan mission is made only under the key a test seeds as offered, and
// only once. Every request is recorded with its fault.
class ClanAnswers {
public:
    static constexpr int16_t kMismatch = 20002;

    enum class Kind {
        kEditClanMember,
        kRecordRaceStart, kAttackRaceStart, kDefenceRaceStart,
        kRecordRaceFinish, kAttackRaceFinish, kDefenceRaceFinish,
        kMakeClanMission
    };
    struct Request {
        Kind kind = Kind::kEditClanMember;
        PeerProperties header;
        PeerProperties money;
        int64_t playerNo = 0;
        // The make request's own key field, ahead of its header.
        int32_t missionKeyField = 0;
        std::vector<int16_t> gameItems;
        std::vector<uint8_t> ghost;
        std::string fault;
        int16_t answered = 0;
    };

    // The sender's clan_authority; 3, a plain member, unless set.
    void SetAuthority(int32_t authority) { Seed(m_Authority, authority); }
    // The shortest race time, in milliseconds, that a finish may report; 1 unless set.
    void SetLeastRaceTime(int32_t milliseconds) { Seed(m_LeastRaceTime, milliseconds); }
    // The clan mission a finished race offered under this clan_mission_key; none unless set.
    void OfferClanMission(int32_t key, int32_t missionNo);

    // The encoded answer to a request body of this family; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);
    std::vector<Request> GetRequests();

    static uint32_t RequestId(Kind kind);

private:
    struct Started {
        Kind mode = Kind::kRecordRaceStart;
        int32_t serverKey = 0;
    };
    void Seed(int32_t& field, int32_t value);
    std::string Check(const Request& request) const;

    std::mutex m_Mutex;
    int32_t m_Authority = 3;
    int32_t m_LeastRaceTime = 1;
    int32_t m_NextServerKey = 9001;
    std::optional<Started> m_Started;
    // clan_mission_key and the clan_mission_no it makes.
    std::optional<std::pair<int32_t, int32_t>> m_Offer;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
