// Tools/GameServer/MailAnswers.h
#pragma once
#include "Tools/GameServer/PeerBody.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The lobby's answers to the mailbox's three requests, read and written from their byte layout,
// from the mailbox a test seeds (empty unless seeded; SetDefaultMailbox for a standalone peer).
// The peer credits a message's rewards from its own record of the message, never from the
// request, and its answer's item table tells all it credited: each money key with its amount, each
// card with the count given, and the message's other items, which the client's pop-up lists. A
// read takes the message out of the mailbox, so a second read of it is refused. A
// request whose header is not the client's or whose money record differs from the balances held
// is refused with mismatch_server_data (20002) and changes nothing. Every request is recorded
// with its fault.
class MailAnswers {
public:
    static constexpr int16_t kRefused = 20002;
    static constexpr int32_t kExchangeMessage = 5;
    static constexpr int32_t kClanInvitation = 4;
    using Texts = std::vector<std::pair<int16_t, std::u16string>>;

    enum class Kind { kMessageBox, kRead, kReadAll };
    // One message: its category (575), texts (title 576, summary 577, contents 574), the rewards a
    // read hands over (money keys with amounts, cards with counts, items with counts), and the
    // listed properties besides its category (type 572, remaining seconds 379).
    struct Message {
        int32_t category = 3;
        Texts texts;
        PeerProperties money;
        PeerProperties cards;
        PeerProperties items;
        PeerProperties properties;
        bool operator==(const Message&) const = default;
    };
    struct Request {
        Kind kind = Kind::kMessageBox;
        PeerProperties header;
        PeerProperties money;
        std::string fault;
        int16_t answered = 0;
    };

    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    void SetMessage(int32_t messageNo, Message message);
    // The whole mailbox, message number to message, as a restarted peer takes it back.
    void SetMessages(std::map<int32_t, Message> messages);
    std::map<int32_t, Message> GetMessages();
    // A reward message of 500 coins, an exchange message of two cards, a plain mail, and a clan
    // invitation under kDefaultInvitation.
    void SetDefaultMailbox();
    static constexpr int32_t kDefaultInvitation = 4;
    // Invitations the clan side no longer holds leave the mailbox: refused, accepted or withdrawn.
    void KeepInvitations(const std::vector<int32_t>& held);

    // The encoded answer to a request body of the mailbox; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();
    std::vector<int32_t> GetBalances();
    std::vector<int32_t> GetMessageNumbers();
    int32_t GetCardCount(int16_t cardNo);

    static uint32_t RequestId(Kind kind);

private:
    std::string Refusal(const Request& request) const;
    std::vector<uint8_t> Answer(const Request& request);
    // Credits the messages' rewards, removes them, and writes the read answer's tail.
    void Read(const std::vector<int32_t>& messageNos, BodyWriter& writer);

    std::mutex m_Mutex;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(6, 0);
    std::map<int32_t, Message> m_Messages;
    std::map<int16_t, int32_t> m_Cards;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
