// Tools/GameServer/MailAnswers.cpp
#include "Tools/GameServer/MailAnswers.h"
#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/PeerArithmetic.h"

#include <algorithm>

namespace Orvex {
namespace {

using namespace AnswerKeys;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;
using MailKind = MailAnswers::Kind;

constexpr int16_t kMessageCategory = 575;
constexpr int16_t kMessageTypeNo = 572;
constexpr int16_t kTitle = 576;
constexpr int16_t kSummary = 577;
constexpr int16_t kContents = 574;

// Ties a request name to its kind and to the header keys it must carry, in exactly this order; the
// same row serves the lookup by id and the lookup by kind.
struct MailShape {
    const char* name;
    MailKind kind;
    Keys keys;
};

// A new request needs a row here as well as an enumerator: without the row, RequestId returns 0
// for its kind and AnswerBody passes its messages by.
const MailShape kMailShapes[] = {
    {"gc_ls_player_message_box_req", MailKind::kMessageBox, {kCompressing}},
    {"gc_ls_player_message_box_read_req", MailKind::kRead, {kMessageNo, kCompressing}},
    {"gc_ls_player_message_box_all_read_req", MailKind::kReadAll, {kCompressing}},
};

const MailShape* MailShapeOf(uint32_t id) {
    for (const MailShape& shape : kMailShapes) {
        if (MessageIdOf(shape.name) == id)
            return &shape;
    }
    return nullptr;
}

// The answer's whole layout, every table empty.
Bytes Refused(MailKind kind) {
    BodyWriter writer;
    writer.Put(MailAnswers::kRefused).Put(uint32_t{0});
    // The count must match what a successful answer writes after the result and the zero word: one
    // message table for the box, but money, an empty table, cards and items for either read.
    const int tables = kind == MailKind::kMessageBox ? 1 : 4;
    return PutEmptyTables(writer, tables).Take();
}

} // namespace

uint32_t MailAnswers::RequestId(MailKind kind) {
    for (const MailShape& shape : kMailShapes) {
        if (shape.kind == kind)
            return MessageIdOf(shape.name);
    }
    return 0;
}

void MailAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Read indexes the balances by a key's position in kMoneyKeys, so the list is brought to that
    // length: missing balances become 0 and surplus ones are dropped.
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

void MailAnswers::SetMessage(int32_t messageNo, Message message) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Messages[messageNo] = std::move(message);
}

void MailAnswers::SetMessages(std::map<int32_t, Message> messages) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Messages = std::move(messages);
}

std::map<int32_t, MailAnswers::Message> MailAnswers::GetMessages() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Messages;
}

// Each SetMessage takes the mutex itself, so this must not run with it held. It replaces messages
// 1 to 4 and leaves other numbers as they are.
void MailAnswers::SetDefaultMailbox() {
    constexpr int32_t kWeek = 7 * 24 * 3600;
    SetMessage(1, {1, {{kTitle, u"Welcome bonus"}, {kSummary, u"500 coins to start with"}}, {{315, 500}}, {}, {},
                   {{kExpireInSec, kWeek}}});
    SetMessage(2, {kExchangeMessage, {{kTitle, u"Exchange ticket"}, {kSummary, u"Two car cards"}}, {},
                   {{1203, 1}, {1207, 1}}, {}, {{kMessageTypeNo, 26}, {kExpireInSec, kWeek}}});
    SetMessage(3, {3, {{kTitle, u"Notice"}, {kSummary, u"Welcome to the game"}, {kContents, u"Have a good race!"}},
                   {}, {}, {}, {{kExpireInSec, kWeek}}});
    SetMessage(kDefaultInvitation, {kClanInvitation, {{kTitle, u"NIGHT DRIFT"}, {kSummary, u"A clan invitation"}}, {}, {},
                                    {}, {{kExpireInSec, kWeek}}});
}

void MailAnswers::KeepInvitations(const std::vector<int32_t>& held) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Only clan invitations are candidates, whatever numbers the list holds; an empty list
    // therefore removes every invitation and no other mail.
    std::erase_if(m_Messages, [&held](const auto& entry) {
        return entry.second.category == kClanInvitation &&
               std::find(held.begin(), held.end(), entry.first) == held.end();
    });
}

// An id outside the table returns before anything is locked or recorded. Otherwise one lock spans
// the check, the crediting and the recording, so the balances that were checked are the ones
// credited. Refusal, Answer and Read rely on this lock, and since std::mutex is not recursive they
// must not call the public methods that take it.
std::optional<std::vector<uint8_t>> MailAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const MailShape* shape = MailShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    request.kind = shape->kind;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The order matters: Refusal looks up header values, so the body must first decode and its
    // keys match. The key comparison is exact, so a missing, extra or swapped key is refused.
    if (!ReadHeaderAndMoney(body, request.header, request.money))
        request.fault = "undecodable body";
    else if (KeysOf(request.header) != shape->keys)
        request.fault = "header out of order";
    else
        request.fault = Refusal(request);
    Bytes answer = request.fault.empty() ? Answer(request) : Refused(request.kind);
    // The result is read back from the answer's first two bytes, low byte first, so the record
    // shows what was really sent: bytes 34 and 78 give 34 + 78 * 256 = 20002.
    request.answered = static_cast<int16_t>(answer[0] | (answer[1] << 8));
    m_Requests.push_back(request);
    return answer;
}

std::string MailAnswers::Refusal(const Request& request) const {
    if (std::string fault = MoneyRecordFault(request.money, m_Balances); !fault.empty())
        return fault;
    // This check is what lets Read use at() on the requested number without throwing. A read of
    // all needs none, as its numbers come from the mailbox itself.
    if (request.kind == MailKind::kRead && m_Messages.count(ValueOf(request.header, kMessageNo)) == 0)
        return "no such message";
    return {};
}

std::vector<uint8_t> MailAnswers::Answer(const Request& request) {
    BodyWriter writer;
    writer.Put(kSuccess).Put(uint32_t{0});
    if (request.kind == MailKind::kMessageBox) {
        writer.Put(static_cast<uint32_t>(m_Messages.size()));
        for (const auto& [messageNo, message] : m_Messages) {
            // The category is kept apart from the message's other properties and is put in front
            // of them here, so a listed message starts with it.
            PeerProperties listed{{kMessageCategory, message.category}};
            listed.insert(listed.end(), message.properties.begin(), message.properties.end());
            PutProperties(writer.Put(messageNo), listed);
            PutTexts16(writer, message.texts);
        }
        return writer.Take();
    }
    // The numbers are gathered before anything is credited, because Read erases from the map that
    // the loop below walks. With nothing to read the list stays empty, and the answer still
    // succeeds with the current balances.
    std::vector<int32_t> read;
    if (request.kind == MailKind::kRead) {
        read.push_back(ValueOf(request.header, kMessageNo));
    } else {
        // Exchange messages and clan invitations need the player's choice, so a read of all leaves them.
        for (const auto& [messageNo, message] : m_Messages) {
            if (message.category != kExchangeMessage && message.category != kClanInvitation)
                read.push_back(messageNo);
        }
    }
    Read(read, writer);
    return writer.Take();
}

void MailAnswers::Read(const std::vector<int32_t>& messageNos, BodyWriter& writer) {
    PeerProperties cards;
    std::map<int16_t, int32_t> items;
    for (int32_t messageNo : messageNos) {
        const Message& message = m_Messages.at(messageNo);
        for (const auto& [key, amount] : message.money) {
            const auto at = std::find(kMoneyKeys.begin(), kMoneyKeys.end(), key);
            // A key that is not a balance is skipped entirely: it is neither credited nor told in
            // the item table.
            if (at == kMoneyKeys.end())
                continue;
            int32_t& balance = m_Balances[static_cast<size_t>(at - kMoneyKeys.begin())];
            balance = SaturatingAdd(balance, amount);
            // Amounts under one key add up across messages: two messages with 500 and 300 coins
            // under 315 give one entry of 800, while the balance rises by the same sum.
            items[key] = SaturatingAdd(items[key], amount);
        }
        for (const auto& [cardNo, count] : message.cards) {
            m_Cards[cardNo] = SaturatingAdd(m_Cards[cardNo], count);
            // The card table carries the new total and the item table the amount given: with 2 of
            // card 1203 held and 1 in the message, the first says 3 and the second 1.
            cards.emplace_back(cardNo, m_Cards[cardNo]);
            items[cardNo] = SaturatingAdd(items[cardNo], count);
        }
        for (const auto& [key, count] : message.items)
            items[key] = SaturatingAdd(items[key], count);
        // This must stay the last step of the loop, as `message` refers into the map entry being
        // erased.
        m_Messages.erase(messageNo);
    }
    // The money record is written after the loop so that it holds the balances with all rewards
    // added, which the next request's record is then checked against.
    PutProperties(writer, MoneyRecordOf(m_Balances));
    writer.Put(uint32_t{0});
    writer.Put(static_cast<uint32_t>(cards.size()));
    for (const auto& [cardNo, count] : cards)
        PutProperties(writer.Put(cardNo), {{kCardCount, count}});
    PutProperties(writer, PeerProperties(items.begin(), items.end()));
}

std::vector<MailAnswers::Request> MailAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::vector<int32_t> MailAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

std::vector<int32_t> MailAnswers::GetMessageNumbers() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<int32_t> numbers;
    for (const auto& [messageNo, message] : m_Messages)
        numbers.push_back(messageNo);
    return numbers;
}

// Counts start from nothing and grow only through reads. Looking up with find keeps a query for an
// unknown card from adding an entry.
int32_t MailAnswers::GetCardCount(int16_t cardNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto card = m_Cards.find(cardNo);
    return card != m_Cards.end() ? card->second : 0;
}

} // namespace Orvex
