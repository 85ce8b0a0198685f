// Tools/GameServer/LobbyListener.h
#pragma once
#include "Tools/GameServer/AchieveAnswers.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/CouponAnswers.h"
#include "Tools/GameServer/NoticeAnswers.h"
#include "Tools/GameServer/CupAnswers.h"
#include "Tools/GameServer/DataAnswers.h"
#include "Tools/GameServer/GameServer.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/ItemAnswers.h"
#include "Tools/GameServer/LeagueAnswers.h"
#include "Tools/GameServer/LobbyEventAnswers.h"
#include "Tools/GameServer/MailAnswers.h"
#include "Tools/GameServer/OptionsAnswers.h"
#include "Tools/GameServer/RankingAnswers.h"
#include "Tools/GameServer/StageAnswers.h"
#include "Tools/GameServer/TableAnswers.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class BodyWriter;

// The lobby server as the client's tests meet it: a listener of the game-server peer that reads the
// lobby login, the player-information, logout and unregister requests from their bytes. It accepts
// a login only for a lobby token and authentication session id that the authentication listener
// issued (else 22004; the check is handed in, as that listener is made after this one, whose port
// it announces), issues a lobby session id, and withdraws only a session it issued. The player-information
// answer carries the crew the item family holds and the garage's crew set, and the money record
// once the families share one (else an empty one); its other tables are empty. Tests may script the
// next answers' results, delays, silences, damaged or undecodable wrappers, another class's bytes
// and dropped connections.
class LobbyListener {
public:
    static constexpr uint32_t kLoginRequestId = 0x0DB90DE1u;
    static constexpr uint32_t kPlayerInfoRequestId = 0x03D2DD61u;
    static constexpr uint32_t kLogoutRequestId = 0x03803A21u;
    static constexpr uint32_t kUnregisterRequestId = 0x084A1E81u;
    static constexpr int16_t kInvalidSessionId = 22004;

    enum class Kind { kLogin, kPlayerInfo, kLogout, kUnregister };
    // One request as received; `fault` names what a sound server refused in it.
    struct Request {
        Kind kind = Kind::kLogin;
        std::vector<std::pair<int16_t, int32_t>> header;
        // Texts as UTF-8, whatever their encoding on the wire.
        std::vector<std::pair<int16_t, std::string>> texts;
        std::string fault;
        int16_t answered = 0;
    };
    // What the next answer does instead of the checked one.
    struct Scripted {
        std::optional<int16_t> result;
        int delayMs = 0;
        bool silent = false;
        // A wrapper whose zlib stream is damaged.
        bool damaged = false;
        // A sound wrapper around bytes that are not the answer.
        bool undecodable = false;
        // The connection closes instead of answering.
        bool drop = false;
        // Wrapped in place of the answer: another class's encoded bytes.
        std::optional<std::vector<uint8_t>> answer;
    };

    // Whether the authentication listener issued the pair.
    using IssuedCheck = std::function<bool(uint32_t lobbyToken, uint32_t asSessionId)>;

    LobbyListener(GameServer& server, PeerFrame::Key key, IssuedCheck issued);
    uint16_t GetPort() const { return m_Port; }

    void Script(Scripted next);
    std::vector<Request> GetRequests();
    uint32_t GetLastSessionId();
    // The answers to the game-table, notice, achievement, invitation and store-code requests.
    TableAnswers& Tables() { return m_Tables; }
    GarageAnswers& Garage() { return m_Garage; }
    StageAnswers& Stage() { return m_Stage; }
    DataAnswers& Data() { return m_Data; }
    ItemAnswers& Items() { return m_Items; }
    ClanAnswers& Clan() { return m_Clan; }
    LeagueAnswers& League() { return m_League; }
    CupAnswers& Cups() { return m_Cups; }
    MailAnswers& Mail() { return m_Mail; }
    LobbyEventAnswers& Events() { return m_Events; }
    CouponAnswers& Coupons() { return m_Coupons; }
    AchieveAnswers& Achieve() { return m_Achieve; }
    NoticeAnswers& Notices() { return m_Notices; }
    OptionsAnswers& Options() { return m_Options; }
    RankingAnswers& Ranking() { return m_Ranking; }
    // From now on the families that charge and pay (garage, stage, items, clan, league, cups, mailbox, the daily
    // rewards, the review reward, achievements) hold one money record, starting from these balances, so what one
    // pays another sees; until then each keeps its own, as a test seeds it.
    void ShareBalances(std::vector<int32_t> balances);
    // The shared money record as it stands, in the order of kMoneyKeys; empty before it is shared.
    std::vector<int32_t> SharedBalances();
    // From now on the stage and cup families hold one battery, starting from this one, charged by
    // the peer's clock before each of their answers; the player-information answer's money record
    // then carries it.
    void ShareBattery(PeerBattery battery);
    // The shared battery as it stands; none before it is shared.
    std::optional<PeerBattery> SharedBattery();
    // From now on the garage and stage families hold one car table, starting from these cars (car
    // number to its record), so a race start is checked against the level and fuel the garage holds
    // and the garage sees the fuel a race took; the player-information answer then carries these
    // cars and the garage's cards.
    void ShareCars(std::map<int16_t, PeerProperties> cars);
    // The shared car table as it stands; empty before it is shared.
    std::map<int16_t, PeerProperties> SharedCars();
    // From now on the garage and item families hold one card table (card number to count),
    // starting from these cards, so a card drawn or bought in the coin shop builds its car; the
    // player-information answer then carries these cards.
    void ShareCards(std::map<int16_t, int32_t> cards);
    // The shared card table as it stands; empty before it is shared.
    std::map<int16_t, int32_t> SharedCards();
    // The nickname the player's information answer carries, asked at each answer, until the player
    // changes it in the options; until set the answer carries none.
    void SetNickname(std::function<std::string()> nickname) { m_Nickname = std::move(nickname); }
    // The player's level and experience the information answer carries; until set it carries none.
    void SetPlayerLevel(int32_t level, int32_t experience);
    // The properties of the player-information answer's own record: the progress of the league
    // (league_progress, game_league_progress), the cup and the clan that open the lobby's buttons;
    // until set it carries none.
    void SetPlayerProgress(PeerProperties progress);

private:
    std::vector<GameServer::Write> Answer(const PeerFrame& frame);
    std::vector<uint8_t> Handle(Request& request, const Scripted& scripted);
    int16_t Check(Request& request);
    // A family's answer, on the shared money record when there is one.
    template <typename Family>
    std::optional<std::vector<uint8_t>> AnswerFrom(Family& family, const PeerFrame& frame);
    // The same on the shared car table when there is one.
    template <typename Family>
    std::optional<std::vector<uint8_t>> AnswerOnCars(Family& family, const PeerFrame& frame);
    // The same on the shared card table when there is one.
    template <typename Family, typename Answerer>
    std::optional<std::vector<uint8_t>> AnswerOnCards(Family& family, Answerer answer);
    void PutPlayerTables(BodyWriter& answer);
    void PutPlayerCars(BodyWriter& answer);
    void PutPlayerTexts(BodyWriter& answer);
    // The options' nickname, else the one registered; empty before either.
    std::string PlayerNickname();

    PeerFrame::Key m_Key;
    IssuedCheck m_Issued;
    TableAnswers m_Tables;
    GarageAnswers m_Garage;
    StageAnswers m_Stage;
    DataAnswers m_Data;
    ItemAnswers m_Items;
    ClanAnswers m_Clan;
    LeagueAnswers m_League;
    CupAnswers m_Cups;
    MailAnswers m_Mail;
    LobbyEventAnswers m_Events;
    CouponAnswers m_Coupons;
    AchieveAnswers m_Achieve;
    NoticeAnswers m_Notices;
    OptionsAnswers m_Options;
    RankingAnswers m_Ranking;
    uint16_t m_Port = 0;
    std::mutex m_Mutex;
    std::deque<Scripted> m_Scripted;
    std::vector<Request> m_Requests;
    std::set<uint32_t> m_Sessions;
    uint32_t m_LastSessionId = 0;
    std::mutex m_MoneyMutex;
    std::optional<std::vector<int32_t>> m_SharedBalances;
    std::optional<PeerBattery> m_SharedBattery;
    std::mutex m_CarMutex;
    std::optional<std::map<int16_t, PeerProperties>> m_SharedCars;
    std::mutex m_CardMutex;
    std::optional<std::map<int16_t, int32_t>> m_SharedCards;
    std::function<std::string()> m_Nickname;
    PeerProperties m_Level;
    PeerProperties m_Progress;
};

} // namespace Orvex
