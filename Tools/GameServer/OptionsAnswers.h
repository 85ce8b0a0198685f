// Tools/GameServer/OptionsAnswers.h
#pragma once
#include "Tools/GameServer/PeerBody.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

// The lobby's answers to the options screen's language and nickname changes, read and written from
// their byte layout. A language is one of the nine codes 15301 to 15309; any other is refused with
// mismatch_server_data (20002) and the held one stays. A nickname change is charged the peer's own
// price in trophies, whatever the request's nickname_cost claims: too few trophies are refused
// (20002), a name of fewer than 2 or more than 9 code points is player_nickname_short_or_long
// (23002), one another player holds player_nickname_duplicated (23003); the name taken is the
// player's from then on. A request whose header, money record or texts are not the client's
// layout is refused with 20002 and changes nothing. The push setting is 0 or 1; any other value is
// refused (20002) and the held one stays. Every request is recorded with its fault.
class OptionsAnswers {
public:
    static constexpr int16_t kRefused = 20002;
    static constexpr int16_t kNicknameLength = 23002;
    static constexpr int16_t kNicknameDuplicated = 23003;
    static constexpr int16_t kLangNo = 121;
    static constexpr int16_t kNicknameCost = 22400;
    static constexpr int16_t kPushEnabled = 6;
    static constexpr int32_t kFirstLanguage = 15301;
    static constexpr int32_t kLastLanguage = 15309;

    enum class Kind { kLanguage, kNickname, kPushConfig };
    struct Request {
        Kind kind = Kind::kLanguage;
        PeerProperties header;
        PeerProperties money;
        // The nickname text as it came and as UTF-8.
        std::u16string units;
        std::string nickname;
        std::string fault;
        int16_t answered = 0;
    };

    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    // What a nickname change costs in trophies; 100 unless set.
    void SetNicknamePrice(int32_t trophies);
    // A name another player holds.
    void AddTakenNickname(const std::string& nickname);
    // The next request of either kind is answered with this result instead of the peer's judgement.
    void ScriptResult(int16_t result);

    // The encoded answer to a request body of the three; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();
    std::vector<int32_t> GetBalances();
    // The language and nickname held for the player; nullopt until one was taken.
    std::optional<int32_t> GetLanguage();
    std::optional<std::string> GetNickname();
    // The language and nickname an earlier run of the peer confirmed.
    void SetLanguage(int32_t language);
    void SetNickname(std::string nickname);
    // The push setting held for the player; nullopt until one was taken.
    std::optional<int32_t> GetPushEnabled();

    static uint32_t RequestId(Kind kind);

private:
    std::string Refusal(BodyReader& reader, Request& request) const;
    int16_t Judge(const Request& request) const;
    void Take(BodyWriter& writer, const Request& request);

    std::mutex m_Mutex;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(kMoneyKeys.size(), 0);
    int32_t m_NicknamePrice = 100;
    std::set<std::string> m_TakenNicknames;
    std::optional<int32_t> m_Language;
    std::optional<std::string> m_Nickname;
    std::optional<int32_t> m_PushEnabled;
    std::optional<int16_t> m_ScriptedResult;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
