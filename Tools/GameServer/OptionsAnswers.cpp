// Tools/GameServer/OptionsAnswers.cpp
#include "Tools/GameServer/OptionsAnswers.h"

#include "Tools/GameServer/AnswerKeys.h"

#include <utility>

namespace Orvex {
namespace {

using OptionsKind = OptionsAnswers::Kind;
using O = OptionsAnswers;

// Answers the options screen's language, nickname and push requests. AnswerBody finds the
// request's shape by message id, has Refusal decode the body, compares the header's keys with the
// shape, and then takes a scripted result or asks Judge. A success goes through Take, which
// changes the held state and writes the answer's tables; other results carry empty tables. The
// mutex guards the shared state: public methods lock it, while Refusal, Judge and Take run with
// AnswerBody's lock already held and must not call the locking methods.
struct OptionsShape {
    uint32_t id;
    OptionsKind kind;
    std::vector<int16_t> header;
};

// The header list is the exact key sequence a request must carry, so a missing, extra, repeated or
// swapped key fails the comparison in AnswerBody.
const OptionsShape kOptionsShapes[] = {
    {MessageIdOf("gc_ls_player_language_set_req"), OptionsKind::kLanguage, {O::kLangNo, kCompressing}},
    {MessageIdOf("gc_ls_player_set_nickname_req"), OptionsKind::kNickname, {O::kNicknameCost, kCompressing}},
    {MessageIdOf("gc_ls_player_push_config_req"), OptionsKind::kPushConfig, {O::kPushEnabled, kCompressing}},
};

// The nickname request's text table: exactly one nickname text, kept as its UTF-16 units.
bool ReadNickname(BodyReader& reader, std::u16string& nickname) {
    uint32_t count = 0;
    int16_t key = 0;
    int32_t units = 0;
    std::string bytes;
    // The negative test comes before the cast to size_t, which would turn -1 into a huge count.
    // Two bytes are taken per unit.
    if (!reader.Read(count) || count != 1 || !reader.Read(key) || key != AnswerKeys::kNickname ||
        !reader.Read(units) || units < 0 || !reader.Take(static_cast<size_t>(units) * 2, bytes))
        return false;
    nickname.clear();
    // Take delivered an even number of bytes, so at + 1 stays in range. The low byte comes first:
    // 0x41 0x00 gives the unit 0x0041.
    for (size_t at = 0; at < bytes.size(); at += 2)
        nickname.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8));
    return true;
}

// A surrogate pair is one code point.
size_t CodePoints(const std::u16string& text) {
    size_t count = 0;
    // Low surrogates add nothing, so the pair D83D DE00 counts once and a name of nine such pairs,
    // 18 units, still fits the limit of 9.
    for (const char16_t unit : text)
        count += unit >= 0xDC00 && unit <= 0xDFFF ? 0 : 1;
    return count;
}

// UTF16ToUTF8 expects little-endian bytes, so each unit is split low byte first.
std::string UTF8Of(const std::u16string& text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return UTF16ToUTF8(bytes);
}

} // namespace

uint32_t OptionsAnswers::RequestId(OptionsKind kind) {
    return ShapeOfKind(kOptionsShapes, kind).id;
}

void OptionsAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Judge and Take index the first balance, so the list is brought to the record's length
    // whatever is passed: {500} becomes 500 and five zeros, and surplus values are dropped.
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

void OptionsAnswers::SetNicknamePrice(int32_t trophies) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_NicknamePrice = trophies;
}

void OptionsAnswers::AddTakenNickname(const std::string& nickname) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TakenNicknames.insert(nickname);
}

void OptionsAnswers::ScriptResult(int16_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ScriptedResult = result;
}

std::optional<std::vector<uint8_t>> OptionsAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const OptionsShape* shape = ShapeWithId(kOptionsShapes, id);
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    request.kind = shape->kind;
    BodyReader reader(body);
    // Held until the request is recorded, so the balance Judge compares is the one Take charges.
    std::lock_guard<std::mutex> lock(m_Mutex);
    request.fault = Refusal(reader, request);
    if (request.fault.empty() && KeysOf(request.header) != shape->header)
        request.fault = "header out of order";
    // A faulty request leaves the scripted result waiting for the next well-formed one; the
    // exchange clears it once used. A scripted success skips Judge but still applies the change
    // through Take.
    if (!request.fault.empty())
        request.answered = kRefused;
    else if (m_ScriptedResult)
        request.answered = *std::exchange(m_ScriptedResult, std::nullopt);
    else
        request.answered = Judge(request);
    BodyWriter writer;
    writer.Put(request.answered);
    // Both branches write the same number of tables for a kind, three for a nickname and one
    // otherwise, so the answer's layout does not depend on the result.
    if (request.answered == kSuccess)
        Take(writer, request);
    else
        PutEmptyTables(writer, request.kind == OptionsKind::kNickname ? 3 : 1);
    m_Requests.push_back(request);
    return writer.Take();
}

// The nickname request carries its text table between the header and the money record.
std::string OptionsAnswers::Refusal(BodyReader& reader, Request& request) const {
    // The reads follow the wire order, as each starts where the last one stopped.
    if (!ReadProperties(reader, request.header))
        return "undecodable body";
    if (request.kind == OptionsKind::kNickname && !ReadNickname(reader, request.units))
        return "no nickname text";
    if (!ReadProperties(reader, request.money) || !reader.AtEnd())
        return "undecodable body";
    // Converted before the money check, so a request refused for its money record is still
    // recorded with its name.
    request.nickname = UTF8Of(request.units);
    // Only the keys are compared; the amounts the client claims are not held against the balances
    // here.
    if (KeysOf(request.money) != kMoneyKeys)
        return "money record out of order";
    return {};
}

int16_t OptionsAnswers::Judge(const Request& request) const {
    if (request.kind == OptionsKind::kPushConfig) {
        // ValueOf gives 0 for a missing key, which would pass as push off, but AnswerBody has
        // already matched the header's keys.
        const int32_t push = ValueOf(request.header, kPushEnabled);
        return push == 0 || push == 1 ? kSuccess : kRefused;
    }
    if (request.kind == OptionsKind::kLanguage) {
        const int32_t language = ValueOf(request.header, kLangNo);
        return language >= kFirstLanguage && language <= kLastLanguage ? kSuccess : kRefused;
    }
    // Length is judged before duplication, so a taken name of one code point is answered with
    // 23002, not 23003.
    const size_t length = CodePoints(request.units);
    if (length < 2 || length > 9)
        return kNicknameLength;
    // An exact comparison of UTF-8 bytes, so names differing in case are different names.
    if (m_TakenNicknames.count(request.nickname) != 0)
        return kNicknameDuplicated;
    // The exact price is enough: 100 trophies at a price of 100 pass and leave 0.
    return m_Balances[0] >= m_NicknamePrice ? kSuccess : kRefused;
}

// The change taken, and what its answer carries: the language held, or the name, the charged balances and
// the name again as the answer's text.
void OptionsAnswers::Take(BodyWriter& writer, const Request& request) {
    if (request.kind == OptionsKind::kPushConfig) {
        m_PushEnabled = ValueOf(request.header, kPushEnabled);
        PutProperties(writer, {{kPushEnabled, *m_PushEnabled}});
        return;
    }
    if (request.kind == OptionsKind::kLanguage) {
        m_Language = ValueOf(request.header, kLangNo);
        PutProperties(writer, {{kLangNo, *m_Language}});
        return;
    }
    m_Balances[0] -= m_NicknamePrice;
    m_Nickname = request.nickname;
    // The empty property table keeps its place, so that the money record is read as the second
    // table.
    PutProperties(writer, {});
    PutProperties(writer, MoneyRecordOf(m_Balances));
    // The units go back as they came, since the UTF-8 form has lost any lone surrogate to U+FFFD.
    PutTexts16(writer, {{AnswerKeys::kNickname, request.units}});
}

std::vector<OptionsAnswers::Request> OptionsAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::vector<int32_t> OptionsAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

std::optional<int32_t> OptionsAnswers::GetLanguage() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Language;
}

std::optional<int32_t> OptionsAnswers::GetPushEnabled() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PushEnabled;
}

std::optional<std::string> OptionsAnswers::GetNickname() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Nickname;
}

// Held as given; the language range is tested only for requests, in Judge.
void OptionsAnswers::SetLanguage(int32_t language) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Language = language;
}

void OptionsAnswers::SetNickname(std::string nickname) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Nickname = std::move(nickname);
}

} // namespace Orvex
