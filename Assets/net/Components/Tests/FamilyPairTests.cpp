// Assets/net/Components/Tests/FamilyPairTests.cpp
// The garage's, the stage, item and clan families' request pairs as the managers fill them, sent through the
// lobby sender on a game object against the loopback lobby listener, whose own frame layer reads
// the requests from their bytes and answers from the player a test seeds.
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/Tests/FamilyPairTest.h"
#include "Assets/net/Components/Tests/LobbyPeers.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/clan/ClanRequests.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/GarageRequests.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/item/ItemRequests.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/stage/StageRequests.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Orvex::FamilyPairTests {
namespace {

TEST_F(FamilyPairTest, GaragePairsRoundTripThroughTheSender) {
    GarageAnswers& garage = m_Lobby->Garage();
    garage.SetBalances({3, 1500, 20, 0, 2, 9});
    garage.SetCar(1011, {{324, 5}, {724, 40}});
    garage.SetCardCount(1011, 2);
    garage.SetCardCount(2035, 5);
    auto owned = std::make_shared<player_card_table_info>();
    owned->SetCardTable(2035, std::make_shared<player_card_info>());
    // The balances the client holds after each answer, as the data store would keep them.
    auto held = std::make_shared<PlayerBalances>(kHeld);
    const auto coin = [held](int32_t change) {
        PlayerBalances now = *held;
        held->coin += change;
        return now;
    };
    const auto money = [](const auto& ans) { return static_cast<int64_t>(ans.GetMoneyInfo()->GetPropTable(315)); };
    using K = GarageAnswers::Kind;
    RunCases({
        {"title car", GarageAnswers::RequestId(K::kTitleCarSet),
         PairOf<gc_ls_player_title_car_set_req, gc_ls_player_title_car_set_ans>(
             [=] { return GarageRequests::TitleCarSet(1011, coin(0)); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(555)); }),
         1, 1011},
        {"tune", GarageAnswers::RequestId(K::kCarTune),
         PairOf<gc_ls_player_car_tune_req, gc_ls_player_car_tune_ans>(
             [=] { return GarageRequests::CarTune(1011, 300, {{2035, 3}}, *owned, coin(-300)); }, money),
         1, 1200},
        {"cap raise", GarageAnswers::RequestId(K::kCarLimit),
         PairOf<gc_ls_player_car_limit_req, gc_ls_player_car_limit_ans>(
             [=] { return GarageRequests::CarLimit(1011, 50, 1011, coin(-50)); }, money),
         1, 1150},
        {"refuel", GarageAnswers::RequestId(K::kGasolineCharge),
         PairOf<gc_ls_player_car_gasoline_charge_req, gc_ls_player_car_gasoline_charge_ans>(
             [=] { return GarageRequests::GasolineCharge(1011, 10, 1, coin(-10)); }, money),
         1, 1140},
        {"card sale", GarageAnswers::RequestId(K::kCardSell),
         PairOf<gc_ls_player_card_sell_req, gc_ls_player_card_sell_ans>(
             [=] { return GarageRequests::CardSell(70, {{2035, 1}}, *owned, coin(70)); }, money),
         1, 1210},
        {"compound", GarageAnswers::RequestId(K::kCardCompound),
         PairOf<gc_ls_player_card_compound_req, gc_ls_player_card_compound_ans>(
             [=] { return GarageRequests::CardCompound(80, {{2035, 1}}, *owned, coin(-80)); }, money),
         1, 1130},
        {"evolve", GarageAnswers::RequestId(K::kCardEvolve),
         PairOf<gc_ls_player_card_evolve_req, gc_ls_player_card_evolve_ans>(
             [=] { return GarageRequests::CardEvolve(1011, 90, 2, 0, coin(-90)); }, money),
         1, 1040},
        {"crew sale", GarageAnswers::RequestId(K::kCrewSell),
         PairOf<gc_ls_player_crew_sell_req, gc_ls_player_crew_sell_ans>(
             [=] { return GarageRequests::CrewSell(40, 13401, coin(40)); }, money),
         1, 1080},
        {"crew set", GarageAnswers::RequestId(K::kCrewSet),
         PairOf<gc_ls_player_crew_set_req, gc_ls_player_crew_set_ans>(
             [=] { return GarageRequests::CrewSet({11101, 0, 13101, 14101}, coin(0)); }),
         1, 0},
        {"collection", GarageAnswers::RequestId(K::kCarCollection),
         PairOf<gc_ls_player_car_collection_req, gc_ls_player_car_collection_ans>(
             [=] { return GarageRequests::CarCollection(coin(0)); }),
         1, 0},
        {"build", GarageAnswers::RequestId(K::kCarMake),
         PairOf<gc_ls_player_car_make_req, gc_ls_player_car_make_ans>(
             [=] { return GarageRequests::CarMake(1011, coin(0)); }, money),
         1, 1080},
        {"break up", GarageAnswers::RequestId(K::kCarSplit),
         PairOf<gc_ls_player_car_split_req, gc_ls_player_car_split_ans>(
             [=] { return GarageRequests::CarSplit(1011, coin(0)); }, money),
         1, 1080},
        {"a spend beyond the coin held", GarageAnswers::RequestId(K::kCarTune),
         PairOf<gc_ls_player_car_tune_req, gc_ls_player_car_tune_ans>(
             [=] { return GarageRequests::CarTune(1011, 5000, {}, *owned, coin(0)); }, money),
         GarageAnswers::kRefused, 0},
    });
    const std::vector<GarageAnswers::Request> requests = garage.GetRequests();
    ASSERT_EQ(requests.size(), 13u);
    for (size_t i = 0; i + 1 < requests.size(); ++i)
        EXPECT_EQ(requests[i].fault, "") << i;
    EXPECT_NE(requests.back().fault, "") << "the refused spend is recorded";
    EXPECT_EQ(garage.GetCoin(), 1080);
}

TEST_F(FamilyPairTest, StagePairsRoundTripThroughTheSender) {
    StageAnswers& stage = m_Lobby->Stage();
    stage.SetBalances({3, 1500, 20, 0, 2, 9});
    stage.SetCar(1011, 5, 1);
    stage.SetCurrentStage(4);
    const RaceEntry own = {1011, 5, 1, 0, {12, 7}};
    const RaceEntry rented = {3021, 12, 0, 77, {}};
    auto key = std::make_shared<int32_t>(0);
    const auto keep = [key](const auto& ans) {
        *key = ans.GetAnswerInfo()->GetPropTable(732);
        return static_cast<int64_t>(ans.GetGameItems().size());
    };
    const auto finished = [key](int32_t raceNo, int32_t carNo, int32_t carLevel) {
        return RaceResult{1, raceNo, 11, carNo, carLevel, 3, 83.4567f, 2, *key};
    };
    using K = StageAnswers::Kind;
    RunCases({
        {"stage rewards", StageAnswers::RequestId(K::kStageRewardTable),
         PairOf<gc_ls_game_stage_reward_table_req, gc_ls_game_stage_reward_table_ans>(
             [] { return StageRequests::StageRewardTable(); }, [](const auto& ans) { return int64_t{ans.Size()}; }),
         1, 10},
        {"track pool", StageAnswers::RequestId(K::kTrackPool),
         PairOf<gc_ls_game_track_pool_req, gc_ls_game_track_pool_ans>([] { return StageRequests::TrackPool(); }),
         1, 0},
        {"stage races", StageAnswers::RequestId(K::kStageRaceTable),
         PairOf<gc_ls_game_stage_race_table_req, gc_ls_game_stage_race_table_ans>(
             [] { return StageRequests::StageRaceTable(4); }),
         1, 0},
        {"daily reward", StageAnswers::RequestId(K::kDailyMissionReward),
         PairOf<gc_ls_player_daily_mission_reward_req, gc_ls_player_daily_mission_reward_ans>(
             [] { return StageRequests::DailyMissionReward(kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(753)); }),
         1, 1},
        {"stage race start", StageAnswers::RequestId(K::kStageRaceStart),
         PairOf<gc_ls_player_stage_race_start_req, gc_ls_player_stage_race_start_ans>(
             [=] { return StageRequests::StageRaceStart(4, 2, 11, false, own, kHeld); }, keep),
         1, 2},
        {"stage race finish", StageAnswers::RequestId(K::kStageRaceFinish),
         PairOf<gc_ls_player_stage_race_finish_req, gc_ls_player_stage_race_finish_ans>(
             [=] { return StageRequests::StageRaceFinish(4, finished(2, 1011, 5), kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetStageCurTableInfo()->GetStageCurrentTable().Count()); }),
         1, 1},
        {"stage race start without fuel", StageAnswers::RequestId(K::kStageRaceStart),
         PairOf<gc_ls_player_stage_race_start_req, gc_ls_player_stage_race_start_ans>(
             [=] { return StageRequests::StageRaceStart(4, 3, 11, false, {1011, 5, 0, 0, {}}, kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetMoneyInfo()->GetPropTable(315)); }),
         StageAnswers::kInsufficientBattery, 1500},
        {"stage world rank", StageAnswers::RequestId(K::kStageRaceWorldRank),
         PairOf<gc_ls_player_stage_race_world_rank_req, gc_ls_player_stage_race_world_rank_ans>(
             [] { return StageRequests::StageRaceWorldRank(4, 2, kHeld); }),
         1, 0},
        {"stage reset", StageAnswers::RequestId(K::kStageRaceReset),
         PairOf<gc_ls_player_stage_race_rest_req, gc_ls_player_stage_race_rest_ans>(
             [] { return StageRequests::StageRaceReset(4, 2, kHeld); }),
         1, 0},
        {"stage open", StageAnswers::RequestId(K::kStageNewOpen),
         PairOf<gc_ls_player_stage_new_open_req, gc_ls_player_stage_new_open_ans>(
             [] { return StageRequests::StageNewOpen(5, 2, kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetStageCurTableInfo()->GetPropTable(605)); }),
         1, 5},
        {"mission table", StageAnswers::RequestId(K::kMissionTable),
         PairOf<gc_ls_player_mission_table_req, gc_ls_player_mission_table_ans>(
             [] { return StageRequests::MissionTable(kHeld); }),
         1, 0},
        {"mission", StageAnswers::RequestId(K::kMission),
         PairOf<gc_ls_player_mission_req, gc_ls_player_mission_ans>([] { return StageRequests::Mission(7, kHeld); }),
         1, 0},
        {"mission race start", StageAnswers::RequestId(K::kMissionRaceStart),
         PairOf<gc_ls_player_mission_race_start_req, gc_ls_player_mission_race_start_ans>(
             [=] { return StageRequests::MissionRaceStart(7, 1, 11, 2, rented, kHeld); }, keep),
         1, 0},
        {"mission race finish", StageAnswers::RequestId(K::kMissionRaceFinish),
         PairOf<gc_ls_player_mission_race_finish_req, gc_ls_player_mission_race_finish_ans>(
             [=] { return StageRequests::MissionRaceFinish(7, 2, finished(1, 3021, 12), kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(606)); }),
         1, 1},
        {"mission world rank", StageAnswers::RequestId(K::kMissionRaceWorldRank),
         PairOf<gc_ls_player_mission_race_world_rank_req, gc_ls_player_mission_race_world_rank_ans>(
             [] { return StageRequests::MissionRaceWorldRank(7, kHeld); }),
         1, 0},
    });
    const std::vector<StageAnswers::Request> requests = stage.GetRequests();
    ASSERT_EQ(requests.size(), 15u);
    EXPECT_EQ(requests[6].answered, StageAnswers::kInsufficientBattery) << "the start without fuel is recorded";
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].fault, i == 6 ? "no fuel for the race" : "") << i;
}

TEST_F(FamilyPairTest, ItemPairsRoundTripThroughTheSender) {
    ItemAnswers& items = m_Lobby->Items();
    items.SetBalances({3, 1500, 20, 0, 2, 9});
    items.SetGacha(2, {315, 500, 3, {2451}});
    items.SetProduct(4, 730, 50);
    using K = ItemAnswers::Kind;
    const PlayerBalances afterDraw = {3, 1000, 20, 0, 2, 9};
    const StorePurchase purchase{4, u"gem_10", u"sig", u"receipt-1"};
    RunCases({
        {"gacha draw", ItemAnswers::RequestId(K::kGachaRun),
         PairOf<gc_ls_player_gacha_run_req, gc_ls_player_gacha_run_ans>(
             [] { return ItemRequests::GachaRun(2, 0, 40, 1, false, kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(1001)); }),
         1, 2451},
        {"gacha draw past the coins", ItemAnswers::RequestId(K::kGachaRun),
         PairOf<gc_ls_player_gacha_run_req, gc_ls_player_gacha_run_ans>(
             [=] { return ItemRequests::GachaRun(2, 0, 40, 3, false, afterDraw); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetMoneyInfo()->GetPropTable(315)); }),
         ItemAnswers::kMismatch, 1000},
        {"store hand-over", ItemAnswers::RequestId(K::kShopProductBuy),
         PairOf<gc_ls_player_shop_product_buy_req, gc_ls_player_shop_product_buy_ans>(
             [=] { return ItemRequests::ShopProductBuy(purchase, 2, afterDraw); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetMoneyInfo()->GetPropTable(730)); }),
         1, 59},
    });
    const std::vector<ItemAnswers::Request> requests = items.GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].fault, "refused");
    EXPECT_EQ(requests[2].fault, "");
}

TEST_F(FamilyPairTest, ClanPairsRoundTripThroughTheSender) {
    ClanAnswers& clan = m_Lobby->Clan();
    clan.SetLeastRaceTime(30000);
    auto key = std::make_shared<int32_t>(0);
    const auto keep = [key](const auto& ans) {
        *key = ans.GetAnswerInfo()->GetPropTable(732);
        return static_cast<int64_t>(ans.GetGhostTableInfo()->GetGhostInfo().size());
    };
    const auto finished = [key](float seconds) {
        return ClanMatchRaceResult{1, 6, 2201, 77, 2, 1011, 7, 3, seconds, *key};
    };
    using K = ClanAnswers::Kind;
    RunCases({
        {"expulsion by a plain member", ClanAnswers::RequestId(K::kEditClanMember),
         PairOf<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             [] { return ClanRequests::EditClanMember(-1, true, 5, kHeld); }),
         ClanAnswers::kMismatch, 0},
        {"defence race start", ClanAnswers::RequestId(K::kDefenceRaceStart),
         PairOf<gc_ls_player_clan_match_defence_race_start_req, gc_ls_player_clan_match_defence_race_start_ans>(
             [] { return std::make_shared<gc_ls_player_clan_match_defence_race_start_req>(); }, keep),
         1, 0},
        {"defence finish too fast", ClanAnswers::RequestId(K::kDefenceRaceFinish),
         PairOf<gc_ls_player_clan_match_defence_race_finish_req, gc_ls_player_clan_match_defence_race_finish_ans>(
             [=] { return ClanRequests::DefenceRaceFinish(finished(10.0f), kHeld); }),
         ClanAnswers::kMismatch, 0},
        {"defence finish", ClanAnswers::RequestId(K::kDefenceRaceFinish),
         PairOf<gc_ls_player_clan_match_defence_race_finish_req, gc_ls_player_clan_match_defence_race_finish_ans>(
             [=] { return ClanRequests::DefenceRaceFinish(finished(45.0f), kHeld); }),
         1, 0},
    });
    const auto requests = clan.GetRequests();
    ASSERT_EQ(requests.size(), 4u);
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].fault.empty(), i == 1 || i == 3) << i;
}

} // namespace
} // namespace Orvex::FamilyPairTests
