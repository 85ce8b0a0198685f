// Assets/net/Components/Tests/RaceItemPairTests.cpp
// The race items of the cup, expert cup, league and clan race starts, as the garage fills them,
// through the lobby sender against the loopback lobby listener: the item shop's offer of the
// start's game mode within its slots, charged in coins by the family that answers the start.
#include "Assets/net/Components/Tests/FamilyPairTest.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/clan/ClanRequests.h"
#include "Assets/protocol/clan/Tests/ClanPeerSeed.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/cup/CupRequests.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/league/LeagueRequests.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Orvex::FamilyPairTests {
namespace {

constexpr int16_t kCoinKey = 315;
constexpr int16_t kCostCountKey = 513;
constexpr int16_t kGradeLimitKey = 543;
const std::vector<int32_t> kHeldBalances = {3, 1500, 20, 0, 2, 9};

// The coins of a start's answer; none when it carries no money record.
template <typename Ans>
int64_t AnsweredCoins(const Ans& ans) {
    return ans.GetMoneyInfo() != nullptr ? ans.GetMoneyInfo()->GetPropTable(kCoinKey) : 0;
}

template <typename Req, typename Ans, typename Build>
std::function<std::function<void(Decoded&)>(const RaceEntry&)> StartOf(Build build) {
    return [build](const RaceEntry& entry) {
        return PairOf<Req, Ans>([build, entry] { return build(entry); }, [](const Ans& ans) { return AnsweredCoins(ans); });
    };
}

// Class 1 of both cups runs cup 7, which allows grade 3, as the peer's classes do.
std::shared_ptr<game_cup_class_table_info> CupClasses() {
    auto cup = game_cup_info::New();
    cup->SetPropTable(kGradeLimitKey, 3);
    auto cupClass = game_cup_class_info::New();
    cupClass->SetCupTable(7, cup);
    auto classes = game_cup_class_table_info::New();
    classes->SetClassTable(1, cupClass);
    return classes;
}

std::shared_ptr<game_expert_cup_class_table_info> ExpertClasses() {
    auto cup = game_expert_cup_info::New();
    cup->SetPropTable(kGradeLimitKey, 3);
    auto cupClass = game_expert_cup_class_info::New();
    cupClass->SetExpertCupTable(7, cup);
    auto classes = game_expert_cup_class_table_info::New();
    classes->SetExpertClassTable(1, cupClass);
    return classes;
}

class RaceItemPairTest : public FamilyPairTest {
protected:
    // A start of a mode, the family answering it and its balances.
    struct Start {
        const char* name;
        int32_t gameMode;
        uint32_t requestId;
        std::function<std::function<void(Decoded&)>(const RaceEntry&)> pair;
        std::function<void(std::vector<int32_t>)> setBalances;
        std::function<std::vector<int32_t>()> balances;
    };

    // Each family holds the player's balances and car 1011; the clan its seeded match and missions.
    RaceItemPairTest() {
        for (RacePeer* family : {static_cast<RacePeer*>(&m_Lobby->Cups()), static_cast<RacePeer*>(&m_Lobby->League())}) {
            family->SetBalances(kHeldBalances);
            family->SetCar(1011, 5, 40);
        }
        brask::protocol::clan_peer_seed::SeedClanPeer(m_Lobby->Clan());
        m_Lobby->Clan().SetBalances(kHeldBalances);
    }

    std::vector<Start> Starts() {
        CupAnswers& cups = m_Lobby->Cups();
        LeagueAnswers& league = m_Lobby->League();
        ClanAnswers& clan = m_Lobby->Clan();
        const auto cupBalances = [&cups](std::vector<int32_t> held) { cups.SetBalances(std::move(held)); };
        const auto leagueBalances = [&league](std::vector<int32_t> held) { league.SetBalances(std::move(held)); };
        const auto clanBalances = [&clan](std::vector<int32_t> held) { clan.SetBalances(std::move(held)); };
        const auto cupsHeld = [&cups] { return cups.GetBalances(); };
        const auto leagueHeld = [&league] { return league.GetBalances(); };
        const auto clanHeld = [&clan] { return clan.GetBalances(); };
        // Each start names the chances its class has left, the class's 3 before any start.
        const auto chancesOf = [&cups](bool expert) {
            const std::map<std::pair<bool, int16_t>, int32_t> chances = cups.GetChances();
            const auto held = chances.find({expert, 1});
            return held != chances.end() ? held->second : 3;
        };
        using K = ClanAnswers::Kind;
        return {
            {"cup", 492, CupAnswers::RequestId(CupAnswers::Kind::kCupRaceStart),
             StartOf<gc_ls_player_cup_race_start_req, gc_ls_player_cup_race_start_ans>([=](const RaceEntry& car) {
                 return CupRequests::RaceStart(*CupClasses(), 1, car, chancesOf(false), false, kHeld);
             }),
             cupBalances, cupsHeld},
            {"expert cup", 498, CupAnswers::RequestId(CupAnswers::Kind::kExpertRaceStart),
             StartOf<gc_ls_player_expert_cup_race_start_req, gc_ls_player_expert_cup_race_start_ans>(
                 [=](const RaceEntry& car) {
                     return CupRequests::ExpertRaceStart(*ExpertClasses(), 1, car, chancesOf(true), kHeld);
                 }),
             cupBalances, cupsHeld},
            {"league", 491, LeagueAnswers::RequestId(LeagueAnswers::Kind::kRaceStart),
             StartOf<gc_ls_player_league_race_start_req, gc_ls_player_league_race_start_ans>(
                 [](const RaceEntry& car) { return LeagueRequests::RaceStart({1, 1, 7}, 1, car, kHeld); }),
             leagueBalances, leagueHeld},
            {"clan mission", 494, ClanAnswers::RequestId(K::kClanMissionRaceStart),
             StartOf<gc_ls_player_clan_mission_race_start_req, gc_ls_player_clan_mission_race_start_ans>(
                 [](const RaceEntry& car) { return ClanRequests::ClanMissionRaceStart(41, 0, car, kHeld); }),
             clanBalances, clanHeld},
            {"clan record", 495, ClanAnswers::RequestId(K::kRecordRaceStart),
             StartOf<gc_ls_player_clan_match_record_race_start_req, gc_ls_player_clan_match_record_race_start_ans>(
                 [](const RaceEntry& car) { return ClanRequests::RecordRaceStart(6, 2201, car, kHeld); }),
             clanBalances, clanHeld},
            {"clan attack", 496, ClanAnswers::RequestId(K::kAttackRaceStart),
             StartOf<gc_ls_player_clan_match_attack_race_start_req, gc_ls_player_clan_match_attack_race_start_ans>(
                 [](const RaceEntry& car) { return ClanRequests::AttackRaceStart(6, 77, car, kHeld); }),
             clanBalances, clanHeld},
            {"clan defence", 497, ClanAnswers::RequestId(K::kDefenceRaceStart),
             StartOf<gc_ls_player_clan_match_defence_race_start_req, gc_ls_player_clan_match_defence_race_start_ans>(
                 [](const RaceEntry& car) { return ClanRequests::DefenceRaceStart(6, 78, car, kHeld); }),
             clanBalances, clanHeld},
        };
    }

    // The mode's shop offers three items at 100, 150 and 200 coins, in two slots.
    void OfferItems(int32_t gameMode) {
        m_Lobby->Items().SetRaceItems(gameMode, {{22601, {{kCostCountKey, 100}}},
                                                 {22602, {{kCostCountKey, 150}}},
                                                 {22603, {{kCostCountKey, 200}}}});
        m_Lobby->Items().SetItemSlots(2, 10);
    }
};

// A start beyond its slots is refused and charges nothing; one within them pays its items'
// prices, which its answer's money and the family's balances show.
TEST_F(RaceItemPairTest, EveryRaceStartPaysItsItemsAndIsRefusedMoreThanItsSlots) {
    for (const Start& start : Starts()) {
        SCOPED_TRACE(start.name);
        OfferItems(start.gameMode);
        start.setBalances(kHeldBalances);
        RunCases({{"three items in two slots", start.requestId, start.pair({1011, 5, 40, 0, {22601, 22602, 22603}}),
                   RacePeer::kMismatch, 0}});
        EXPECT_EQ(start.balances()[1], 1500);
        RunCases({{"two items", start.requestId, start.pair({1011, 5, 40, 0, {22601, 22602}}), 1, 1250}});
        EXPECT_EQ(start.balances()[1], 1250);
    }
}

} // namespace
} // namespace Orvex::FamilyPairTests
