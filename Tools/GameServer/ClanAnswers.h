// Tools/GameServer/ClanAnswers.h
#pragma once
#include "Tools/GameServer/PeerBody.h"
#include "Tools/GameServer/RaceItemCharge.h"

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

// The lobby's answers to the clan, clan match and clan mission requests, read and written from
// their byte layout, from tables a test seeds (every table empty, the player in clan 1 as a plain
// member, unless seeded). The peer holds what the client only assumes: the sender's role (0 master,
// 1 sub-master, 2 high class, 3 a plain member) decides settings edits, member edits, invitations
// (down to the high class) and join decisions; a clan match request names the current season; a
// race starts only on the entry, track or mission it names and finishes only with its start's
// server key, mode, entry, car, a place on its grid and a time no shorter than the seeded least; a
// mission run echoes the lose count its detail gave; a clan mission is made once, under the key a
// test offered. A finish is held: an attack on its entry, won or lost and an attempt fewer; a
// revenge won on its defence; a record race as the player's row of the records, its record before
// the run answered; a mission run as an attempt at its mission, which a run within the goal
// achieves, opening its reward once (its target 1 for the player's own clear, 2 for another
// member's). An entry won or without an attempt left, and a defence not lost, start no race; a
// start takes its race items as the item shop gives them (UseRaceItemsOf). A
// sender without the role is refused invalid_authority (23506), a promotion past the sub-masters a
// clan may have clan_authority_exceeded (23509), and a player who left or was expelled gets 23510
// on every clan request after. Coins and badges are charged and paid from the peer's own money
// record, never the request's; a founding whose money record is not the one held is refused. Other
// refusals are mismatch_server_data (20002) unless a code of the family's own fits. Every request
// is recorded with its fault.
class ClanAnswers {
public:
    static constexpr int16_t kMismatch = 20002;
    // The player belongs to no clan.
    static constexpr int16_t kNoClan = 23510;
    // The sender's role does not allow the change.
    static constexpr int16_t kInvalidAuthority = 23506;
    // The clan has as many sub-masters as it may.
    static constexpr int16_t kAuthorityExceeded = 23509;
    // The player is in a clan already.
    static constexpr int16_t kInAClan = 23503;
    // The invitation is gone.
    static constexpr int16_t kNoInvitation = 23505;
    // The applicant's join request no longer stands.
    static constexpr int16_t kNoJoinRequest = 23523;
    // The mission is not open.
    static constexpr int16_t kMissionEnded = 23601;
    // No player has the nickname an invitation names.
    static constexpr int16_t kNoSuchPlayer = 22003;

    enum class Kind {
        kPlayerClan, kRecommendClan, kMakeClan, kClanRankList, kEditClan,
        kClanMemberList, kEditClanMember, kJoinClan,
        kClanInvite, kClanInviteMessage, kClanInviteReply, kRequestedJoinClan, kJoinClanAccept,
        kRentCarTable,
        kMatchRecord, kAttackMatch, kDefenceMatch, kClanMatch,
        kRecordRaceStart, kAttackRaceStart, kDefenceRaceStart,
        kRecordRaceFinish, kAttackRaceFinish, kDefenceRaceFinish,
        kMakeClanMission, kClanMissionTable, kClanMission, kClanMissionRaceStart, kClanMissionRaceFinish,
        kClanMissionObtainReward
    };
    using Texts = std::vector<std::pair<int16_t, std::u16string>>;
    struct Request {
        Kind kind = Kind::kPlayerClan;
        PeerProperties header;
        PeerProperties money;
        Texts texts;
        // The member edited, the applicant decided on, or the lender of a rented car.
        int64_t playerNo = 0;
        // The make request's own key field, ahead of its header.
        int32_t missionKeyField = 0;
        std::vector<int16_t> gameItems;
        // A finish's run: its ghost table's properties and bytes.
        PeerProperties ghostHeader;
        std::vector<uint8_t> ghost;
        std::string fault;
        int16_t answered = 0;
    };

    // One record the peer writes in whatever layout its place has: a clan, a member, a list entry,
    // a race definition or a ghost. `race` is an attack entry's race or a mission's race; `bytes`
    // a ghost's data.
    struct Entry {
        PeerProperties properties;
        int64_t playerNo = 0;
        Texts texts;
        PeerProperties race;
        std::vector<uint8_t> bytes;
    };
    enum class List {
        // Clans to find and join, each with clan_no (15100) and clan_name (15107).
        kClans,
        // The ranking's clans in rank order; the ranking lists kClans while it is empty.
        kRankedClans,
        kMembers, kJoinRequests,
        // Lent cars, keyed by playerNo, with title_car_no (555) and car_lv (324).
        kRentCars,
        kMatchRecords,
        // Entries with uniq_no (412) and race_time (361), the time to beat.
        kAttacks, kDefences,
        kOwnOdds, kEnemyOdds,
        // Missions by mission_no (305); achieve_completed (563) 1 has its reward open.
        kAvailableMissions, kDisabledMissions,
        kMissionHistory,
        // The mission start grid's rows, numbered from 1.
        kStartGrid
    };
    enum class Record {
        kEnemyClan, kMatchResult, kLatestMatchResult,
        // The record race, whose track_uniq_no (411) the record start names; also the revenge race.
        kMatchRace,
        // The mission detail; its race's race_time (361) is the goal time, and the race's
        // condition 1, the clock the mission race counts down.
        kMission,
        // The ghost every match race start hands out; car_no (303) of 1 or more is a car on the grid.
        kGhost
    };

    // The sender's clan_authority; 3, a plain member, unless set.
    void SetAuthority(int32_t authority);
    // The nicknames of the players an invitation may name; any nickname unless set.
    void SetKnownPlayers(std::vector<std::u16string> nicknames);
    // The sub-masters a clan may have (clan_max_submaster_count); 2 unless set.
    void SetMaxSubmasters(int32_t count);
    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order;
    // all 0 unless set.
    void SetBalances(std::vector<int32_t> balances);
    std::vector<int32_t> GetBalances();
    // The item shop whose offers, slots and stock a race start's items are taken by, their cost
    // paid in coins; without one the items cost nothing.
    void UseRaceItemsOf(ItemAnswers* shop);
    // What the peer holds when it runs as a program: the player in no clan, two clans to find, a
    // ranking of a page and a half with those two at its head; the public clan 1 with a
    // member of every role, whom a joining player finds as its members, and 13 players asking to
    // join it, each with a title car, its level, a player level, a last login and a country.
    void SeedStandalone();
    // The player's clan, which gets its clan_no (15100) if it lacks one; SetNoClan leaves the player
    // without one.
    void SetClan(Entry clan);
    void SetNoClan();
    void SetList(List list, std::vector<Entry> entries);
    void SetRecord(Record record, Entry entry);
    // Keys added to every answer of a kind, whatever its result (a join's waiting time, a season's
    // status, a reward's target).
    void SetAnswerKeys(Kind kind, PeerProperties keys);
    // The badges the clan earns each server day, paid into the badge balance with the day's first
    // answer to the player's clan, which names them; none unless set.
    void SetDailyReward(int32_t badges);
    // The peer's clock in seconds since 1970; the system's until set.
    void SetClock(int32_t seconds);
    // The next answer of the kind refused with the result, before anything is checked or changed.
    void FailNext(Kind kind, int16_t result);
    // The clan match season in progress; 1 unless set.
    void SetSeason(int32_t season);
    // The phase of the season's battle the player's clan answer names (clan_season_status: 0 and 1
    // the ghost phase, 2 the battle, 3 none); none named unless set or seeded.
    void SetSeasonStatus(int32_t status);
    // A battle of an earlier season, which the clan match request of that season and a result of
    // that season read: the enemy as it stood (one broken up since has no name) and both clans'
    // members' figures. Other seasons read the running battle's.
    struct PastMatch {
        Entry enemy;
        std::vector<Entry> ownOdds;
        std::vector<Entry> enemyOdds;
    };
    void SetPastMatch(int32_t season, PastMatch match);
    // The coin cost of founding a clan; 0 unless set.
    void SetClanMakeCost(int32_t coin);
    // Clans on a ranking page; 20 unless set.
    void SetPageSize(int32_t clans);
    // The member-list visit time the member-list and join-decision answers give; none unless set.
    void SetMemberListVisitTime(int32_t time);
    // An invitation in the player's mailbox from a clan of the kClans list.
    void SetInvitation(int32_t messageNo, int32_t clanNo);
    // The message numbers of the invitations still open.
    std::vector<int32_t> GetInvitationNumbers();
    // The shortest race time, in milliseconds, that a finish may report; 1 unless set.
    void SetLeastRaceTime(int32_t milliseconds);
    // Every race the answers hold, the battle's and the missions', of that many laps.
    void SetRaceLaps(int32_t laps);
    // The clan mission a finished race offered under this clan_mission_key; none unless set.
    void OfferClanMission(int32_t key, int32_t missionNo);
    // The signed-in player's number and nickname (in UTF-8), which the player's own record and
    // attempts carry; 0 and none unless set.
    void SetSignedInNumber(std::function<int64_t()> playerNo);
    void SetNickname(std::function<std::string()> nickname);
    // The signed-in player's level, which the player's own record and attempts carry; 0 unless set.
    void SetPlayerLevel(int32_t level);
    // The player's cars by car_no, with their car_lv (324), whose level statistics a race start
    // hands the raced car; none unless set.
    void SetCars(std::map<int16_t, PeerProperties> cars);
    std::map<int16_t, PeerProperties> GetCars();

    // The encoded answer to a request body of this family; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);
    std::vector<Request> GetRequests();
    // The player's clan as the peer now holds it; none without one.
    std::optional<Entry> GetClan();
    // The name of the clan the player masters, in UTF-8; empty when the player masters none.
    std::string MasteredClanName();
    std::vector<Entry> GetList(List list);
    // What the player's own clan races left at the peer, a line each: the attacks and revenges
    // finished as their entries now stand, the record, the mission attempts and the rewards taken.
    std::vector<std::string> PlayerRaces();
    int32_t GetAuthority();

    static uint32_t RequestId(Kind kind);

private:
    struct Started {
        Kind mode = Kind::kRecordRaceStart;
        int32_t serverKey = 0;
        PeerProperties header;
        int32_t grid = 1;
    };
    // What an answer carries besides the tables held: the clans it lists and its own keys.
    struct Reply {
        PeerProperties keys;
        std::vector<Entry> clans;
        Entry clan;
        Texts texts;
        PeerProperties money;
    };
    struct Outcome {
        int16_t result = 1;
        std::string fault;
    };

    static Outcome Refuse(std::string fault);
    int32_t Now() const;
    Outcome Check(const Request& request, Reply& reply);
    Outcome CheckClan(const Request& request, Reply& reply);
    Outcome CheckMembership(const Request& request, Reply& reply);
    Outcome CheckMatch(const Request& request, Reply& reply);
    Outcome CheckMission(const Request& request, Reply& reply);
    // A start that passed takes its race items of that game mode, their cost paid from the coins
    // held, which the reply's money then shows; one whose items the shop refuses is refused.
    Outcome TakeRaceItems(const Request& request, int32_t gameMode, Reply& reply);
    std::vector<Entry>& ListOf(List list) { return m_Lists[list]; }
    Entry* FindClan(int32_t clanNo);
    int32_t& Balance(int16_t key);
    PeerProperties Money() const;
    void Join(const Entry& clan);
    std::vector<uint8_t> Build(const Request& request, int16_t result, const Reply& reply);
    // The level statistics of the car a race start names, at its level; none for a car not held.
    PeerProperties RacedCarStats(const PeerProperties& header) const;
    // A finished race held at the peer: the attack or revenge on its entry, the record as the
    // player's row of the records, the mission run as an attempt that may achieve its mission.
    void KeepMatchFinish(Kind kind, Entry& entry, bool won, Reply& reply);
    void KeepOwnRecord(const PeerProperties& header);
    void KeepAttempt(const PeerProperties& header, bool complete);
    // The mission's achieve_completed, in its list and in the detail when the detail is that
    // mission's.
    void SetAchieved(int32_t missionNo, int32_t achieved);
    // Whether one of the player's own runs achieved the mission.
    bool AchievedByPlayer(int32_t missionNo);
    int64_t SignedInNumber() const { return m_SignedInNumber ? m_SignedInNumber() : 0; }
    std::u16string Nickname() const;
    const PastMatch* PastMatchOf(int32_t season) const;
    // The standalone seed's running battle: the enemy, its entries, a defence and the record race.
    void SeedStandaloneMatch();
    // The standalone's battles: the running one and the latest result, of the season before.
    void SeedStandaloneBattles();

    std::mutex m_Mutex;
    int32_t m_Authority = 3;
    int32_t m_PlayerLevel = 0;
    int32_t m_MaxSubmasters = 2;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(6, 0);
    RaceItemCharge m_RaceItems;
    // Clan 1 (clan_no 15100) unless seeded.
    std::optional<Entry> m_Clan = Entry{{{15100, 1}}, 0, {}, {}, {}};
    std::map<List, std::vector<Entry>> m_Lists;
    std::map<Record, Entry> m_Records;
    std::map<Kind, PeerProperties> m_AnswerKeys;
    std::map<Kind, std::deque<int16_t>> m_Forced;
    int32_t m_DailyReward = 0;
    int32_t m_RewardedDay = -1;
    std::optional<int32_t> m_Clock;
    std::map<int32_t, int32_t> m_Invitations;
    std::optional<std::vector<std::u16string>> m_KnownPlayers;
    int32_t m_Season = 1;
    std::map<int32_t, PastMatch> m_PastMatches;
    int32_t m_MakeCost = 0;
    int32_t m_PageSize = 20;
    int32_t m_VisitTime = 0;
    int32_t m_NextClanNo = 5001;
    bool m_BreakUpPending = false;
    int32_t m_LeastRaceTime = 1;
    int32_t m_NextServerKey = 9001;
    int32_t m_RecordTime = 0;
    std::optional<Started> m_Started;
    std::map<int16_t, PeerProperties> m_Cars;
    std::function<int64_t()> m_SignedInNumber;
    std::function<std::string()> m_Nickname;
    // The entries the player's attacks and revenges finished on, by uniq_no, and the missions
    // whose reward the player took.
    std::set<int32_t> m_Attacked;
    std::set<int32_t> m_Avenged;
    std::set<int32_t> m_Rewarded;
    // The lose count the last mission detail gave, which the mission's runs echo.
    int32_t m_LoseCount = 0;
    // clan_mission_key and the clan_mission_no it makes.
    std::optional<std::pair<int32_t, int32_t>> m_Offer;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
