// Tools/GameServer/LobbyListener.cpp
#include "Tools/GameServer/LobbyListener.h"

#include "Runtime/Core/Utilities/UTF8Conversion.h"
#include "Tools/GameServer/AnswerKeys.h"

#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/PeerBody.h"

#include <ctime>

namespace Orvex {
namespace {

using namespace AnswerKeys;

// Serves the lobby connection: it answers login, player information, logout and unregister itself
// and offers other frames to the answer families in a fixed order. For its own four, Answer
// decodes the request, takes the next scripted behaviour, lets Handle check and build the reply,
// then wraps and frames it. Money, battery, cars and cards can be shared, in which case they are
// lent to a family for one answer and taken back after it. Locks nest as cards, then cars, then
// money; m_Mutex guards the scripts, sessions and requests and is taken before any of these.
constexpr int16_t kSystemError = 20001;

constexpr int16_t kLsSessionId = 119;
constexpr int16_t kConstTableVersion = 801;
constexpr int16_t kPlayerExperience = 312;
constexpr int16_t kPlayerLevel = 313;
constexpr uint32_t kFirstSessionId = 5001;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;

// The text table exists on the wire for the login (UTF-16), logout and unregister (UTF-8) only.
bool HasTexts(LobbyListener::Kind kind) { return kind != LobbyListener::Kind::kPlayerInfo; }

// Fills the request as it reads, so after a failure the entries read so far remain in it.
bool Decode(const Bytes& body, LobbyListener::Request& request) {
    BodyReader reader(body);
    if (!ReadProperties(reader, request.header))
        return false;
    // Bytes left after the last table make the body undecodable, here and at the end.
    if (!HasTexts(request.kind))
        return reader.AtEnd();
    uint32_t count = 0;
    if (!reader.Read(count))
        return false;
    // A count larger than the entries present fails at the first one missing.
    for (uint32_t i = 0; i < count; ++i) {
        std::pair<int16_t, std::string> text;
        if (!reader.Read(text.first) || !ReadText(reader, request.kind == LobbyListener::Kind::kLogin, text.second))
            return false;
        request.texts.push_back(std::move(text));
    }
    return reader.AtEnd();
}

// No value means the message is not one of the listener's own, which sends it on to the families.
std::optional<LobbyListener::Kind> KindOf(uint32_t id) {
    switch (id) {
    case LobbyListener::kLoginRequestId: return LobbyListener::Kind::kLogin;
    case LobbyListener::kPlayerInfoRequestId: return LobbyListener::Kind::kPlayerInfo;
    case LobbyListener::kLogoutRequestId: return LobbyListener::Kind::kLogout;
    case LobbyListener::kUnregisterRequestId: return LobbyListener::Kind::kUnregister;
    }
    return std::nullopt;
}

} // namespace

// The callbacks set here capture this, so the listener must stay at its address for as long as the
// families or the server may call them.
LobbyListener::LobbyListener(GameServer& server, PeerFrame::Key key, IssuedCheck issued)
    : m_Key(key), m_Issued(std::move(issued)) {
    // A crew sale reads and changes the crew the item families hold.
    m_Garage.UseCrewOf(&m_Items);
    // Every race start's items are the item shop's to give and price.
    m_Stage.UseRaceItemsOf(&m_Items);
    m_Cups.UseRaceItemsOf(&m_Items);
    m_League.UseRaceItemsOf(&m_Items);
    m_Clan.UseRaceItemsOf(&m_Items);
    // Asks for the clan at the time of the call, so joining or leaving one later is seen.
    m_Items.UseClanOf([this] { return m_Clan.GetClan().has_value(); });
    // The cups' rankings name the player's own row as the player's information does.
    m_Cups.SetNickname([this] { return PlayerNickname(); });
    m_Clan.SetNickname([this] { return PlayerNickname(); });
    GameServer::Script script;
    script.onFrame = [this](const PeerFrame& frame) { return Answer(frame); };
    // Listening comes last, so the families are wired together before a frame is answered.
    m_Port = server.Listen(m_Key, std::move(script));
}

void LobbyListener::Script(Scripted next) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Scripts are used in the order queued, one for each login, player information, logout or
    // unregister; frames for the families use none.
    m_Scripted.push_back(next);
}

std::vector<LobbyListener::Request> LobbyListener::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

uint32_t LobbyListener::GetLastSessionId() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastSessionId;
}

void LobbyListener::ShareBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_MoneyMutex);
    // Gives every money key a balance, as PutPlayerTables reads one for each. Until this is
    // called, each family works on its own balances.
    balances.resize(kMoneyKeys.size());
    m_SharedBalances = std::move(balances);
}

std::vector<int32_t> LobbyListener::SharedBalances() {
    std::lock_guard<std::mutex> lock(m_MoneyMutex);
    // An empty list means that no balances were shared, since shared ones always have an entry per
    // money key.
    return m_SharedBalances.value_or(std::vector<int32_t>());
}

void LobbyListener::ShareBattery(PeerBattery battery) {
    std::lock_guard<std::mutex> lock(m_MoneyMutex);
    m_SharedBattery = battery;
}

std::optional<PeerBattery> LobbyListener::SharedBattery() {
    std::lock_guard<std::mutex> lock(m_MoneyMutex);
    return m_SharedBattery;
}

// The family answers on the shared record, and what it charged or paid becomes the shared one; the
// lock makes the hand-over whole while other connections answer. The families that race on the
// battery answer on the shared one likewise.
template <typename Family>
std::optional<std::vector<uint8_t>> LobbyListener::AnswerFrom(Family& family, const PeerFrame& frame) {
    // Held while the family answers, so nothing the family calls back may take this mutex again.
    std::lock_guard<std::mutex> lock(m_MoneyMutex);
    // Found at compile time from whether the family has a SetBattery taking a PeerBattery; for the
    // others the battery steps are left out and need not compile.
    constexpr bool kRacesOnBattery = requires { family.SetBattery(PeerBattery{}); };
    if constexpr (kRacesOnBattery) {
        if (m_SharedBattery) {
            // Brings the battery up to the present first, so the family judges a race by its
            // charge now and not at the last answer.
            m_SharedBattery->Charge(static_cast<int32_t>(std::time(nullptr)));
            family.SetBattery(*m_SharedBattery);
        }
    }
    if (m_SharedBalances)
        family.SetBalances(*m_SharedBalances);
    std::optional<std::vector<uint8_t>> answer = family.AnswerBody(frame.id, frame.body);
    // No answer means the message was not this family's, so the shared balances stay as they were.
    if (answer && m_SharedBalances)
        m_SharedBalances = family.GetBalances();
    if constexpr (kRacesOnBattery) {
        if (answer && m_SharedBattery)
            m_SharedBattery = family.GetBattery();
    }
    return answer;
}

void LobbyListener::ShareCars(std::map<int16_t, PeerProperties> cars) {
    std::lock_guard<std::mutex> lock(m_CarMutex);
    m_SharedCars = std::move(cars);
}

std::map<int16_t, PeerProperties> LobbyListener::SharedCars() {
    std::lock_guard<std::mutex> lock(m_CarMutex);
    return m_SharedCars.value_or(std::map<int16_t, PeerProperties>());
}

template <typename Family>
std::optional<std::vector<uint8_t>> LobbyListener::AnswerOnCars(Family& family, const PeerFrame& frame) {
    // Taken before the money lock inside AnswerFrom; taking the two in the opposite order
    // elsewhere could deadlock.
    std::lock_guard<std::mutex> lock(m_CarMutex);
    // Until cars are shared, the family keeps using its own.
    if (!m_SharedCars)
        return AnswerFrom(family, frame);
    family.SetCars(*m_SharedCars);
    std::optional<std::vector<uint8_t>> answer = AnswerFrom(family, frame);
    // Cars are taken back only from the family that answered, as it may have changed them.
    if (answer)
        m_SharedCars = family.GetCars();
    return answer;
}

void LobbyListener::ShareCards(std::map<int16_t, int32_t> cards) {
    std::lock_guard<std::mutex> lock(m_CardMutex);
    m_SharedCards = std::move(cards);
}

std::map<int16_t, int32_t> LobbyListener::SharedCards() {
    std::lock_guard<std::mutex> lock(m_CardMutex);
    return m_SharedCards.value_or(std::map<int16_t, int32_t>());
}

template <typename Family, typename Answerer>
std::optional<std::vector<uint8_t>> LobbyListener::AnswerOnCards(Family& family, Answerer answer) {
    // The outermost of the three locks. The callable passed in may take the cars and money locks,
    // so its work is finished before the cards are read back.
    std::lock_guard<std::mutex> lock(m_CardMutex);
    if (!m_SharedCards)
        return answer();
    family.SetCards(*m_SharedCards);
    std::optional<std::vector<uint8_t>> answered = answer();
    if (answered)
        m_SharedCards = family.GetCards();
    return answered;
}

std::vector<GameServer::Write> LobbyListener::Answer(const PeerFrame& frame) {
    const std::optional<Kind> kind = KindOf(frame.id);
    // The first family to return an answer ends the search, so the order below decides who gets a
    // message that two would accept. The ones called directly use no shared record.
    if (!kind) {
        if (const std::optional<std::vector<uint8_t>> ranking = m_Ranking.AnswerBody(frame.id, frame.body))
            return m_Tables.Send(m_Key, *ranking);
        // The garage works on cards, cars and money at once, hence the two nested calls.
        if (const std::optional<std::vector<uint8_t>> garage =
                AnswerOnCards(m_Garage, [&] { return AnswerOnCars(m_Garage, frame); }))
            return m_Tables.Send(m_Key, *garage);
        // The mission road: the stage tables, a stage's opening, its races and their finishes.
        if (const std::optional<std::vector<uint8_t>> stage = AnswerOnCars(m_Stage, frame))
            return m_Tables.Send(m_Key, *stage);
        if (const std::optional<std::vector<uint8_t>> data = m_Data.AnswerBody(frame.id, frame.body))
            return m_Tables.Send(m_Key, *data);
        // Items use the shared cards and money but not the cars.
        if (const std::optional<std::vector<uint8_t>> items =
                AnswerOnCards(m_Items, [&] { return AnswerFrom(m_Items, frame); }))
            return m_Tables.Send(m_Key, *items);
        if (const std::optional<std::vector<uint8_t>> clan = AnswerOnCars(m_Clan, frame)) {
            // Done after the clan's answer, so the mail gets the invitation numbers as that answer
            // left them.
            m_Mail.KeepInvitations(m_Clan.GetInvitationNumbers());
            return m_Tables.Send(m_Key, *clan);
        }
        if (const std::optional<std::vector<uint8_t>> league = AnswerOnCars(m_League, frame))
            return m_Tables.Send(m_Key, *league);
        if (const std::optional<std::vector<uint8_t>> cups = AnswerOnCars(m_Cups, frame))
            return m_Tables.Send(m_Key, *cups);
        if (const std::optional<std::vector<uint8_t>> mail = AnswerFrom(m_Mail, frame))
            return m_Tables.Send(m_Key, *mail);
        if (const std::optional<std::vector<uint8_t>> events = AnswerFrom(m_Events, frame))
            return m_Tables.Send(m_Key, *events);
        if (const std::optional<std::vector<uint8_t>> coupons = AnswerFrom(m_Coupons, frame))
            return m_Tables.Send(m_Key, *coupons);
        if (const std::optional<std::vector<uint8_t>> achieve = AnswerFrom(m_Achieve, frame))
            return m_Tables.Send(m_Key, *achieve);
        if (const std::optional<std::vector<uint8_t>> notices = m_Notices.AnswerBody(frame.id, frame.body))
            return m_Tables.Send(m_Key, *notices);
        if (const std::optional<std::vector<uint8_t>> options = AnswerFrom(m_Options, frame)) {
            // The clan mission table reports the push setting the player keeps.
            if (const std::optional<int32_t> push = m_Options.GetPushEnabled())
                m_Clan.SetAnswerKeys(ClanAnswers::Kind::kClanMissionTable, {{OptionsAnswers::kPushEnabled, *push}});
            return m_Tables.Send(m_Key, *options);
        }
        // The last resort; if the tables have no answer either, nothing is written.
        return m_Tables.Answer(m_Key, frame).value_or(std::vector<GameServer::Write>{});
    }
    Request request;
    request.kind = *kind;
    // With wrong sums the body is not decoded at all. Either fault makes Check answer
    // kSystemError.
    if (!frame.sumsMatch)
        request.fault = "sums";
    else if (!Decode(frame.body, request))
        request.fault = "undecodable body";
    // Held to the end, so concurrent requests take scripts and session numbers one at a time.
    std::lock_guard<std::mutex> lock(m_Mutex);
    Scripted scripted;
    if (!m_Scripted.empty()) {
        scripted = m_Scripted.front();
        m_Scripted.pop_front();
    }
    // Runs even when the reply is then dropped, withheld or replaced, so a login still opens its
    // session and the request is still recorded.
    Bytes answer = Handle(request, scripted);
    m_Requests.push_back(request);
    // Drop is tested before silence, and both before any change to the answer. A drop keeps its
    // delay, while silence returns no write at all.
    if (scripted.drop)
        return {{{}, scripted.delayMs, true}};
    if (scripted.silent)
        return {};
    if (scripted.answer)
        answer = *scripted.answer;
    // One byte is half of the two-byte result. It is cut before wrapping, so the wrapping itself
    // stays whole and only the content cannot be read.
    if (scripted.undecodable)
        answer.resize(1);
    Bytes data = AuthListener::Wrap(answer, false);
    // Inverts the last wrapped byte, which changes it whatever it was: 0x3C becomes 0xC3. The
    // frame is built afterwards, around the damaged data.
    if (scripted.damaged)
        data.back() ^= 0xFF;
    const Bytes body = BodyWriter().PutBytes(data).Take();
    return {{PeerFrame::Build(m_Key, AuthListener::kCompressedAnswerId, body), scripted.delayMs, false}};
}

int16_t LobbyListener::Check(Request& request) {
    if (!request.fault.empty())
        return kSystemError;
    const Keys header = KeysOf(request.header);
    const Keys texts = KeysOf(request.texts);
    // Login and logout keep this demand for no texts. Unregister replaces it with its own,
    // comparing the text keys before it reads the first text, so there is one to read.
    bool ordered = texts.empty();
    if (request.kind == Kind::kLogin)
        ordered = ordered && (header == Keys{kAccessToken, kAsSessionId, kStartup, kCompressing} ||
                              header == Keys{kAccessToken, kAsSessionId, kConstTableVersion, kCompressing});
    else if (request.kind == Kind::kPlayerInfo)
        ordered = header == Keys{kInvitedUser, kCompressing};
    else if (request.kind == Kind::kLogout)
        ordered = ordered && header.empty();
    else
        ordered = header == Keys{kAccessToken, kLsSessionId, kCompressing} && texts == Keys{kAccessToken} &&
                  !request.texts.front().second.empty();
    // Past this point the keys that the checks below read are known to be present.
    if (!ordered) {
        request.fault = "header or texts out of order";
        return kSystemError;
    }
    // Read for every kind, but used only for a login.
    const auto token = static_cast<uint32_t>(ValueOf(request.header, kAccessToken));
    if (request.kind == Kind::kLogin &&
        !m_Issued(token, static_cast<uint32_t>(ValueOf(request.header, kAsSessionId))))
        return kInvalidSessionId;
    // The session must be one that Handle opened and no unregister has closed.
    if (request.kind == Kind::kUnregister &&
        m_Sessions.count(static_cast<uint32_t>(ValueOf(request.header, kLsSessionId))) == 0)
        return kInvalidSessionId;
    return kSuccess;
}

std::vector<uint8_t> LobbyListener::Handle(Request& request, const Scripted& scripted) {
    const int16_t checked = Check(request);
    // A scripted result changes only the code reported; what Check found still decides whether an
    // unregister closes the session.
    request.answered = scripted.result.value_or(checked);
    BodyWriter answer;
    answer.Put(request.answered);
    // Any scripted result opens a session, even one that reports a failure.
    if (request.kind == Kind::kLogin && (checked == kSuccess || scripted.result.has_value())) {
        // Zero stands for no login yet, so the first session is 5001 and the next 5002.
        m_LastSessionId = m_LastSessionId == 0 ? kFirstSessionId : m_LastSessionId + 1;
        m_Sessions.insert(m_LastSessionId);
        // A table of one entry: the count, the key, then the session number.
        answer.Put(uint32_t(1)).Put(kLsSessionId).Put(static_cast<int32_t>(m_LastSessionId));
    } else if (request.kind == Kind::kPlayerInfo) {
        // The money lock also guards the progress and the level, which SetPlayerProgress and
        // SetPlayerLevel write under it.
        std::lock_guard<std::mutex> lock(m_MoneyMutex);
        PutProperties(answer, m_Progress);
    } else {
        // An empty table still needs its count, or the reader would take the next field for it.
        answer.Put(uint32_t(0));
    }
    if (request.kind == Kind::kUnregister) {
        if (checked == kSuccess)
            m_Sessions.erase(static_cast<uint32_t>(ValueOf(request.header, kLsSessionId)));
        // An unregister answer ends after its first table, without the text table the others have.
        return answer.Take();
    }
    if (request.kind != Kind::kPlayerInfo)
        return answer.Put(uint32_t(0)).Take();  // no texts
    // Written whatever the result was, so refused player information has the full layout too.
    PutPlayerTexts(answer);
    PutPlayerTables(answer);
    return answer.Take();
}

std::string LobbyListener::PlayerNickname() {
    // The name kept by the options wins, then the one the callback supplies, then an empty one. No
    // listener lock is taken here, because families may call this while AnswerFrom holds one.
    return m_Options.GetNickname().value_or(m_Nickname ? m_Nickname() : std::string());
}

void LobbyListener::PutPlayerTexts(BodyWriter& answer) {
    const std::string nickname = PlayerNickname();
    // Without a name the text table is empty, rather than holding an empty text.
    if (nickname.empty()) {
        answer.Put(uint32_t(0));
        return;
    }
    // One unit per byte is enough, as UTF-8 never needs fewer bytes than UTF-16 needs units: "né"
    // is 3 bytes and 2 units. The count then cuts off the unused rest.
    std::vector<uint16_t> units(nickname.size());
    size_t count = 0;
    if (!UTF8ToUTF16(nickname.data(), nickname.size(), units.data(), count)) {
        answer.Put(uint32_t(0));
        return;
    }
    PutTexts16(answer, {{kNickname, std::u16string(units.begin(), units.begin() + static_cast<ptrdiff_t>(count))}});
}

void LobbyListener::SetPlayerLevel(int32_t level, int32_t experience) {
    std::lock_guard<std::mutex> lock(m_MoneyMutex);
    // Kept here for the player information, and passed on because the cups and the clan hold their
    // own copy of the level.
    m_Level = {{kPlayerLevel, level}, {kPlayerExperience, experience}};
    m_Cups.SetPlayerLevel(level);
    m_Clan.SetPlayerLevel(level);
}

void LobbyListener::SetPlayerProgress(PeerProperties progress) {
    std::lock_guard<std::mutex> lock(m_MoneyMutex);
    m_Progress = std::move(progress);
}

// The shared cars and the shared cards (the garage's before they are shared), or two empty tables
// before the cars are shared.
void LobbyListener::PutPlayerCars(BodyWriter& answer) {
    std::map<int16_t, int32_t> cards;
    {
        // Copies the cards and releases their lock before the cars are locked, so cards and cars
        // are read at two separate moments.
        std::lock_guard<std::mutex> lock(m_CardMutex);
        cards = m_SharedCards ? *m_SharedCards : m_Garage.GetCards();
    }
    std::lock_guard<std::mutex> lock(m_CarMutex);
    // Cards are left out too while no cars are shared, even if there are some.
    if (!m_SharedCars) {
        PutEmptyTables(answer, 2);
        return;
    }
    answer.Put(static_cast<uint32_t>(m_SharedCars->size()));
    for (const auto& [carNo, car] : *m_SharedCars)
        PutProperties(answer.Put(carNo), car);
    answer.Put(static_cast<uint32_t>(cards.size()));
    for (const auto& [cardNo, count] : cards)
        PutProperties(answer.Put(cardNo), {{kCardCount, count}});
}

// Level, money, cars, cards, stages, the current stage's two tables, crew and crew set.
void LobbyListener::PutPlayerTables(BodyWriter& answer) {
    PeerProperties money;
    {
        // This scope ends before PutPlayerCars, which takes the cards and cars locks; holding
        // money across it would reverse the order the families use.
        std::lock_guard<std::mutex> lock(m_MoneyMutex);
        PutProperties(answer, m_Level);
        // The test inside the loop condition leaves the money list without balances when none are
        // shared.
        for (size_t i = 0; m_SharedBalances && i < kMoneyKeys.size(); ++i)
            money.emplace_back(kMoneyKeys[i], (*m_SharedBalances)[i]);
        if (m_SharedBattery) {
            // Charging updates the shared battery itself, so the next answer continues from this
            // moment.
            m_SharedBattery->Charge(static_cast<int32_t>(std::time(nullptr)));
            const PeerProperties battery = m_SharedBattery->Money();
            money.insert(money.end(), battery.begin(), battery.end());
        }
    }
    PutProperties(answer, money);
    PutPlayerCars(answer);
    m_Stage.PutPlayerStages(answer);
    // The crew comes from the items family, the same crew that the garage sells from.
    const std::map<int16_t, int32_t> crew = m_Items.GetCrew();
    answer.Put(static_cast<uint32_t>(crew.size()));
    for (const auto& [crewNo, level] : crew)
        PutProperties(answer.Put(crewNo), ItemAnswers::CrewRecord(level));
    PutProperties(answer, m_Garage.GetCrewSet());
}

} // namespace Orvex
