// Tools/GameServer/TableAnswers.h
#pragma once
#include "Tools/GameServer/GameServer.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The lobby's answers to the game-table, invitation, gift, store-code and rps
// requests, read and written from their byte layout. The answers are canned but for the constant
// tables, which a test hands in as one encoded answer, and the store codes; the configuration
// answer carries the constant tables' version (801) and their signed byte sum (802), then the
// values set.
// A frame above the client's limit is not sent: the log says so.
class TableAnswers {
public:
    static constexpr size_t kMaxFrameBytes = 1048576;
    static constexpr int16_t kSystemError = 20001;

    enum class Kind {
        kConfig, kConstTable, kInviteReward, kInviteList, kBuddyGift, kStoreCode, kRps
    };
    // One request as received; `fault` names what a sound server refused in it.
    struct Request {
        Kind kind = Kind::kConfig;
        std::vector<std::pair<int16_t, int32_t>> header;
        std::vector<std::pair<int16_t, int32_t>> money;
        std::vector<int64_t> playerNos;
        int64_t playerNo = 0;
        std::string fault;
    };

    TableAnswers();

    // The frames answering a request frame of this share; nullopt for another message.
    std::optional<std::vector<GameServer::Write>> Answer(const PeerFrame::Key& key, const PeerFrame& frame);
    // The frame of an encoded answer of any share, in the compressed answer the client unwraps.
    std::vector<GameServer::Write> Send(const PeerFrame::Key& key, const std::vector<uint8_t>& answer);
    // The encoded answer to a request body of this share; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    void SetConstTable(int32_t version, std::vector<uint8_t> encodedAnswer);
    // Configuration values (open levels and the like) the configuration answer carries.
    void SetConfig(std::vector<std::pair<int16_t, int32_t>> values);
    // The invitation reward rules: the answer's properties (the reward per friend, item_count 390,
    // and the channels switched on, 891 to 897) and the rewards by count of invited friends, each an
    // item table. By default one item a friend, no channel and no table.
    // The players who joined through the player's invitations, by player number, with their
    // nicknames: the invite list answers those of the numbers asked, in the order asked, and counts
    // them as the successful invitations.
    void SetInvitedPlayers(std::map<int64_t, std::u16string> nicknames);
    void SetInviteRewards(std::vector<std::pair<int16_t, int32_t>> info,
                          std::map<int16_t, std::vector<std::pair<int16_t, int32_t>>> rewards);
    // Every later invite list answered with this result (success again with 1).
    void SetInviteListResult(int16_t result);
    void SetStoreCodes(std::vector<std::string> codes);
    std::vector<Request> GetRequests();
    std::vector<std::string> GetLog();

    // The bytes summed as signed 8-bit values: the constant tables' checksum.
    static int32_t ByteSum(const std::vector<uint8_t>& bytes);

private:
    std::vector<uint8_t> Build(const Request& request, int16_t result) const;

    std::mutex m_Mutex;
    int32_t m_ConstTableVersion = 1;
    std::vector<uint8_t> m_ConstTable;
    std::vector<std::pair<int16_t, int32_t>> m_Config;
    // One reward an invitation, with the e-mail and SMS channels on: the two a desktop can send.
    std::vector<std::pair<int16_t, int32_t>> m_InviteInfo = {{390, 1}, {894, 1}, {895, 1}};
    // Coins for the first friend, trophies for the third.
    std::map<int16_t, std::vector<std::pair<int16_t, int32_t>>> m_InviteRewards = {{1, {{315, 100}}},
                                                                                   {3, {{314, 2}}}};
    std::map<int64_t, std::u16string> m_InvitedPlayers;
    int16_t m_InviteListResult = 1;
    std::vector<std::string> m_StoreCodes;
    std::vector<Request> m_Requests;
    std::vector<std::string> m_Log;
};

} // namespace Orvex
