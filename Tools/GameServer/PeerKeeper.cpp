// Tools/GameServer/PeerKeeper.cpp
#include "Tools/GameServer/PeerKeeper.h"

#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/LobbyListener.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace Orvex {
namespace {

const char* PointName(PeerKeeper::KillPoint point) {
    switch (point) {
    case PeerKeeper::KillPoint::kBeforeWrite: return "before-write";
    case PeerKeeper::KillPoint::kAfterWrite: return "after-write";
    case PeerKeeper::KillPoint::kAfterAnswer: return "after-answer";
    }
    return "";
}

// The state apart from the confirmed answers, which only a change to the rest adds to.
bool SameHoldings(PeerState a, PeerState b) {
    a.confirmed.clear();
    b.confirmed.clear();
    return a == b;
}

} // namespace

std::optional<PeerKeeper::Kill> PeerKeeper::ParseKill(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || text.compare(0, 2, "0x") != 0 || colon <= 2 || colon > 10)
        return std::nullopt;
    Kill kill;
    for (size_t i = 2; i < colon; ++i) {
        const char digit = text[i];
        const int value = digit >= '0' && digit <= '9'   ? digit - '0'
                          : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                          : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                         : -1;
        if (value < 0)
            return std::nullopt;
        kill.requestId = kill.requestId << 4 | static_cast<uint32_t>(value);
    }
    for (const KillPoint point : {KillPoint::kBeforeWrite, KillPoint::kAfterWrite, KillPoint::kAfterAnswer})
        if (text.substr(colon + 1) == PointName(point)) {
            kill.point = point;
            return kill;
        }
    return std::nullopt;
}

PeerKeeper::PeerKeeper(std::string path, PeerState state, std::optional<Kill> kill)
    : m_Path(std::move(path)), m_Kill(kill), m_State(std::move(state)) {}

void PeerKeeper::Restore(LobbyListener& lobby) const {
    lobby.ShareBalances(m_State.balances);
    lobby.ShareCars(m_State.cars);
    lobby.ShareCards(m_State.cards);
    lobby.Events().SetAttendance(m_State.daysAttended, m_State.lastAttendedDay);
    lobby.Items().SetTransactions(m_State.transactions);
    if (m_State.nickname)
        lobby.Options().SetNickname(*m_State.nickname);
    lobby.Options().SetLanguage(m_State.language);
    if (m_State.clan) {
        lobby.Clan().SetClan({m_State.clan->properties, m_State.clan->playerNo, m_State.clan->texts, {}, {}});
        lobby.Clan().SetAuthority(m_State.clan->authority);
    } else {
        lobby.Clan().SetNoClan();
    }
    lobby.League().SetLeague(m_State.leagueProgress, m_State.leagueNo);
    std::map<int16_t, LeagueAnswers::Record> records;
    for (const auto& [raceNo, record] : m_State.leagueRecords)
        records[raceNo] = {record.raceTime, record.carNo, record.carLevel};
    lobby.League().SetRecords(std::move(records));
    lobby.Cups().SetChances(m_State.cupChances);
    lobby.Cups().SetBestTimes(m_State.cupBestTimes);
    std::map<int32_t, CupOpenRace> races;
    for (const auto& [serverKey, race] : m_State.cupRaces)
        races[serverKey] = {{race.expert, race.classNo}, race.carNo};
    lobby.Cups().SetStartedRaces(std::move(races), std::max(m_State.cupNextServerKey, CupAnswers::kFirstServerKey));
    lobby.Cups().SetSeasonPoints(m_State.cupPoints);
    lobby.ShareBattery(m_State.battery);
    lobby.Stage().SetProgress(m_State.stageProgress);
    if (m_State.mailbox)
        lobby.Mail().SetMessages(*m_State.mailbox);
    if (m_State.achievements)
        lobby.Achieve().SetTable(*m_State.achievements);
}

std::set<int64_t> PeerKeeper::KnownPlayers() const {
    std::set<int64_t> players;
    for (const auto& [playerNo, nickname] : m_State.players)
        players.insert(playerNo);
    return players;
}

bool PeerKeeper::Watch(LobbyListener& lobby, AuthListener& auth, std::string& error) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lobby = &lobby;
    m_Auth = &auth;
    PeerState now = Collect();
    if (!now.Write(m_Path, error))
        return false;
    m_State = std::move(now);
    return true;
}

PeerState PeerKeeper::Collect() const {
    PeerState state = m_State;
    for (const int64_t playerNo : m_Auth->GetKnownPlayers())
        state.players.try_emplace(playerNo);
    // The player registers under the nickname verified just before.
    const std::string verified = m_Auth->VerifiedNickname();
    if (const int64_t signedIn = m_Auth->SignedInPlayerNo(); signedIn != 0 && !verified.empty())
        state.players[signedIn] = verified;
    state.balances = m_Lobby->SharedBalances();
    state.cars = m_Lobby->SharedCars();
    state.cards = m_Lobby->SharedCards();
    std::tie(state.daysAttended, state.lastAttendedDay) = m_Lobby->Events().GetAttendance();
    state.transactions = m_Lobby->Items().GetTransactions();
    state.nickname = m_Lobby->Options().GetNickname();
    state.language = m_Lobby->Options().GetLanguage().value_or(state.language);
    state.clan.reset();
    if (const std::optional<ClanAnswers::Entry> clan = m_Lobby->Clan().GetClan())
        state.clan = PeerState::Clan{clan->properties, clan->playerNo, clan->texts, m_Lobby->Clan().GetAuthority()};
    std::tie(state.leagueProgress, state.leagueNo) = m_Lobby->League().GetLeague();
    state.leagueRecords.clear();
    for (const auto& [raceNo, record] : m_Lobby->League().GetRecords())
        state.leagueRecords[raceNo] = {record.raceTime, record.carNo, record.carLevel};
    state.cupChances = m_Lobby->Cups().GetChances();
    state.cupBestTimes = m_Lobby->Cups().GetBestTimes();
    state.cupRaces.clear();
    for (const auto& [serverKey, race] : m_Lobby->Cups().GetStartedRaces())
        state.cupRaces[serverKey] = {race.cupClass.first, race.cupClass.second, race.carNo};
    state.cupNextServerKey = m_Lobby->Cups().GetNextServerKey();
    state.cupPoints = m_Lobby->Cups().GetSeasonPoints();
    state.battery = m_Lobby->SharedBattery().value_or(state.battery);
    state.stageProgress = m_Lobby->Stage().GetProgress();
    state.mailbox = m_Lobby->Mail().GetMessages();
    state.achievements = m_Lobby->Achieve().GetTable();
    return state;
}

void PeerKeeper::Answered(const PeerFrame& frame) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Answered == frame.id)
        KillAt(KillPoint::kAfterAnswer, frame.id);
    m_Answered.reset();
}

void PeerKeeper::KillAt(KillPoint point, uint32_t requestId) const {
    if (!m_Kill || m_Kill->point != point || m_Kill->requestId != requestId)
        return;
    std::printf("GameServerPeer: killed %s of request 0x%08X\n", PointName(point), requestId);
    std::fflush(stdout);
    std::raise(SIGKILL);
}

// One answer at a time, so what changed is the answer's own.
std::vector<GameServer::Write> PeerKeeper::Answer(const PeerFrame& frame, const GameServer::Answerer& answer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Lobby == nullptr)
        return answer(frame);
    const int64_t player = m_Auth->SignedInPlayerNo();
    // A store hand-over is matched by its transaction instead, which the item answers keep: handed
    // over again, it is answered as handed over before.
    const bool handOver = frame.id == ItemAnswers::RequestId(ItemAnswers::Kind::kShopProductBuy);
    if (const auto last = m_State.confirmed.find(player); !handOver && last != m_State.confirmed.end() &&
                                                          last->second.requestId == frame.id &&
                                                          last->second.request == frame.body)
        return {{last->second.answer, 0, false}};
    std::vector<GameServer::Write> writes = answer(frame);
    PeerState now = Collect();
    if (SameHoldings(now, m_State))
        return writes;
    PeerState::Confirmed& confirmed = now.confirmed[player];
    confirmed = {frame.id, frame.body, {}};
    for (const GameServer::Write& write : writes)
        confirmed.answer.insert(confirmed.answer.end(), write.bytes.begin(), write.bytes.end());
    KillAt(KillPoint::kBeforeWrite, frame.id);
    std::string error;
    if (!now.Write(m_Path, error)) {
        // An answer the peer could not keep is not given: the client's retry asks again.
        std::fprintf(stderr, "GameServerPeer: %s\n", error.c_str());
        return {{{}, 0, true}};
    }
    m_State = std::move(now);
    KillAt(KillPoint::kAfterWrite, frame.id);
    m_Answered = frame.id;
    return writes;
}

} // namespace Orvex
