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
#include "Assets/protocol/clan/Tests/ClanPeerSeed.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/GarageRequests.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/item/ItemRequests.h"
#include "Assets/protocol/item/ItemRules.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/stage/StageRequests.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/Tests/SignedReceipt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Orvex::FamilyPairTests {
namespace {

// The thirteen cases share one player and rely on their order: a request states the coin that the
// cases before it left, the sale, the compound and the build draw on the same stock of card 2035,
// and car 1011 is broken up after the tune, cap raise, refuel and evolve have used it. Moving a
// case changes the coin expected from the later ones.
TEST_F(FamilyPairTest, GaragePairsRoundTripThroughTheSender) {
    GarageAnswers& garage = m_Lobby->Garage();
    // The same six values as kHeld, from which the client's tally below starts, so the first
    // request and the listener agree on what the player holds.
    garage.SetBalances({3, 1500, 20, 0, 2, 9});
    garage.SetCar(1011, {{324, 5}, {724, 40}});
    // The title car, which can be neither evolved nor broken up, is another than the one these are.
    garage.SetCar(2011, {{324, 1}, {724, 40}});
    garage.SetCardCount(1011, 2);
    // The tune, the sale and the compound name 3, 1 and 2 of these cards, six of the eight, which
    // leaves two when the build of 2035 comes.
    garage.SetCardCount(2035, 8);
    // A grade 4 crew member at level 1, who sells for 2500.
    m_Lobby->Items().SetCrewLevel(13401, 1);
    // The client's own card table, with an entry for 2035, the one card that the tune, sale and
    // compound requests name. The forms read it in place, and nothing here takes cards out of it
    // between cases; the counts are kept by the listener.
    auto owned = player_card_table_info::New();
    owned->SetCardTable(2035, player_card_info::New());
    // The balances the client holds after each answer, as the data store would keep them.
    auto held = std::make_shared<PlayerBalances>(kHeld);
    // Returns the balances from before the change and books the change for the next call, because
    // a request states what the player holds when it is sent. PairOf runs a form only when its
    // case is sent, so the bookings follow the cases: the tune states 1500 and books 1200, then
    // come 1150, 1140, 1210, 1130, 1040, and 3540 after the crew sale.
    const auto coin = [held](int32_t change) {
        PlayerBalances now = *held;
        held->coin += change;
        return now;
    };
    // Reads the coin from the answer's money record, which is the listener's own sum after the
    // change. The tune states 1500 and spends 300, so its case expects 1200; a listener that
    // booked another amount fails there and not at some later case. Generic, because every pair
    // has its own answer class.
    const auto money = [](const auto& ans) { return static_cast<int64_t>(ans.GetMoneyInfo()->GetPropTable(315)); };
    using K = GarageAnswers::Kind;
    // A case without a reader, such as the crew set, leaves Decoded::value at 0, so its expected 0
    // says nothing about the answer's content. A reader runs on a refusal as well: the last case
    // asks to spend 5000 while 3540 are held, and its answer must read 0 coins.
    RunCases({
        {"title car", GarageAnswers::RequestId(K::kTitleCarSet),
         PairOf<gc_ls_player_title_car_set_req, gc_ls_player_title_car_set_ans>(
             [=] { return GarageRequests::TitleCarSet(2011, coin(0)); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(555)); }),
         1, 2011},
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
             [=] { return GarageRequests::CardCompound(80, {{2035, 2}}, *owned, coin(-80)); }, money),
         1, 1130},
        {"evolve", GarageAnswers::RequestId(K::kCardEvolve),
         PairOf<gc_ls_player_card_evolve_req, gc_ls_player_card_evolve_ans>(
             [=] { return GarageRequests::CardEvolve(1011, 90, 2, 0, coin(-90)); }, money),
         1, 1040},
        {"crew sale", GarageAnswers::RequestId(K::kCrewSell),
         PairOf<gc_ls_player_crew_sell_req, gc_ls_player_crew_sell_ans>(
             [=] { return GarageRequests::CrewSell(2500, 13401, coin(2500)); }, money),
         1, 3540},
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
             [=] { return GarageRequests::CarMake(2035, coin(0)); }, money),
         1, 3540},
        {"break up", GarageAnswers::RequestId(K::kCarSplit),
         PairOf<gc_ls_player_car_split_req, gc_ls_player_car_split_ans>(
             [=] { return GarageRequests::CarSplit(1011, coin(0)); }, money),
         1, 3540},
        {"a spend beyond the coin held", GarageAnswers::RequestId(K::kCarTune),
         PairOf<gc_ls_player_car_tune_req, gc_ls_player_car_tune_ans>(
             [=] { return GarageRequests::CarTune(1011, 5000, {}, *owned, coin(0)); }, money),
         GarageAnswers::kRefused, 0},
    });
    // Taken after the run, when RunCases has waited for the answer to each case, so the list holds
    // one record per case in the order sent.
    const std::vector<GarageAnswers::Request> requests = garage.GetRequests();
    // An assertion and not an expectation, because the lines below use the last record, and back()
    // on an empty vector is undefined.
    ASSERT_EQ(requests.size(), 13u);
    // Stops one short of the end: the last record is the refused spend, the one request that must
    // carry a fault.
    for (size_t i = 0; i + 1 < requests.size(); ++i)
        EXPECT_EQ(requests[i].fault, "") << i;
    EXPECT_NE(requests.back().fault, "") << "the refused spend is recorded";
    // Still the sum after the break-up: the refused spend of 5000 took nothing from the listener's
    // balance.
    EXPECT_EQ(garage.GetCoin(), 3540);
}

// A start's answer brings the key that its finish must state, so a finish has to follow its own
// start with no other start storing a key in between. No case moves a balance, which is why the
// requests that state balances can all state kHeld.
TEST_F(FamilyPairTest, StagePairsRoundTripThroughTheSender) {
    StageAnswers& stage = m_Lobby->Stage();
    stage.SetBalances({3, 1500, 20, 0, 2, 9});
    // The closing 1 is used up by the first stage race start. The later start for the same car
    // states 0 in that place and is answered with kNoFuel.
    stage.SetCar(1011, 5, 1);
    // The cases race on stage 4 until the stage open asks for stage 5, whose answer then has to
    // give 5 as the current stage.
    stage.SetCurrentStage(4);
    // Member 77 lends the car the mission race start names.
    stage.SetRentCars({{77, {3021, 12}}}, 1);
    // The shop gives the stage start's two items free, so the balances each request states stay.
    m_Lobby->Items().SetRaceItems(490, {{12, {}}, {7, {}}});
    // Two slots, as many as the items, 12 and 7, that the player's own entry takes into the stage
    // race.
    m_Lobby->Items().SetItemSlots(2, 10);
    // Car, level and the third value repeat what SetCar was given above, and the lender is 0
    // because the car is the player's own. The two items come back in the start's answer, which is
    // the 2 that case expects.
    const RaceEntry own = {1011, 5, 1, 0, {12, 7}};
    // Car 3021 at level 12 from member 77, as seeded above. It states 0 in the third place like
    // the start without fuel, yet its start is accepted: that refusal is for the player's own car.
    const RaceEntry rented = {3021, 12, 0, 77, {}};
    // Shared by the starts, which write it, and the finishes, which read it. The callables are
    // copied into the cases, so a plain captured value would leave each copy with a key of its
    // own, still 0.
    auto key = std::make_shared<int32_t>(0);
    // Reads a start's answer: stores the race's key for the finish to come and returns the number
    // of items given, 2 for the player's own entry and 0 for the rented one. The start without
    // fuel uses another reader, so a refusal does not overwrite the key.
    const auto keep = [key](const auto& ans) {
        *key = ans.GetAnswerInfo()->GetPropTable(732);
        return static_cast<int64_t>(ans.GetGameItems().size());
    };
    // Has to be called inside a form, not while the list of cases is being built: it copies the
    // key at the time of the call, and before the start's answer that is 0. The race, the 11, the
    // car and its level must repeat those of the start, as 2, 11, 1011 and 5 do for the stage
    // race.
    const auto finished = [key](int32_t raceNo, int32_t carNo, int32_t carLevel) {
        return RaceResult{1, raceNo, 11, carNo, carLevel, 3, 83.4567f, 2, *key};
    };
    using K = StageAnswers::Kind;
    // Most cases here ask for the result and at most one number. Where the reader is left out, the
    // expected value is the 0 that Decoded starts with, so those cases check that the answer class
    // reads the answer and reports success, not what it carries.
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
         StageAnswers::kNoFuel, 0},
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
    ASSERT_EQ(requests.size(), 14u);
    // The records count from 0 in the order of the cases, so 5 is the sixth case, the start
    // without fuel. A case added before it shifts this index and the one in the loop below.
    EXPECT_EQ(requests[5].answered, StageAnswers::kNoFuel) << "the start without fuel is recorded";
    // Compares the whole text of the fault, so that the refused start must be refused for its fuel
    // and for no other reason, and the other thirteen must have none.
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].fault, i == 5 ? "no fuel for the race" : "") << i;
}

// The polling as the main screen fills it attends the day and is read whole by its answer class;
// the quest's reward is paid once.
TEST_F(FamilyPairTest, DailyEventPairsRoundTripThroughTheSender) {
    LobbyEventAnswers& events = m_Lobby->Events();
    // The coin goes 1500, then 2000 with the 500 of day 1, then 2100 with the 100 of the quest.
    // The requests below state these sums as fixed values, so a change to either reward has to be
    // carried into them.
    events.SetBalances({3, 1500, 20, 0, 2, 9});
    events.SetDailyRewards({{1, {{315, 500}}}}, 0);
    events.SetDailyMission({2, 3, 100, 3, false});
    // Fills the request by hand and anew for each send. It states kHeld because it is the first
    // case, before the day's reward is added.
    const auto polling = [] {
        auto request = gc_ls_player_event_polling_req::New();
        // The list's element type is deduced from the first entry, which is why that one is
        // written out as a std::pair and the others can be plain braces. The keys are int there,
        // and the cast narrows them to the key type of the table.
        for (const auto& [key, value] : {std::pair{855, 0}, {111, 2}, {3, 1}, {5, 1}})
            request->GetRequestInfo()->SetPropTable(static_cast<int16_t>(key), value);
        request->SetMoneyInfo(GarageRequests::MoneyRecord(kHeld));
        return request;
    };
    // The balances once the polling has paid the day's reward: the coin is 1500 + 500 and the rest
    // is as in kHeld.
    const PlayerBalances paid = {3, 2000, 20, 0, 2, 9};
    // Reads 1 when the reward is paid and 0 from the refusal, so the second request is told apart
    // from the first by its value as well as by its result.
    const auto reward = [](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(753)); };
    using K = LobbyEventAnswers::Kind;
    // The repeated quest reward states 2100, the sum that the first payment leaves, so its
    // balances are in order and the refusal comes from the reward having been taken already.
    RunCases({
        {"polling", LobbyEventAnswers::RequestId(K::kEventPolling),
         PairOf<gc_ls_player_event_polling_req, gc_ls_player_event_polling_ans>(
             polling, [](const auto& ans) { return int64_t{ans.GetObtainedRewards()->GetItemTable(315)}; }),
         1, 500},
        {"quest reward", LobbyEventAnswers::RequestId(K::kDailyMissionReward),
         PairOf<gc_ls_player_daily_mission_reward_req, gc_ls_player_daily_mission_reward_ans>(
             [=] { return StageRequests::DailyMissionReward(paid); }, reward),
         1, 1},
        {"quest reward again", LobbyEventAnswers::RequestId(K::kDailyMissionReward),
         PairOf<gc_ls_player_daily_mission_reward_req, gc_ls_player_daily_mission_reward_ans>(
             [] { return StageRequests::DailyMissionReward({3, 2100, 20, 0, 2, 9}); }, reward),
         LobbyEventAnswers::kRefused, 0},
    });
    // Checked at the listener, where a second payment would show even if the answer had hidden it:
    // the coin would be 2200 and not 2100.
    EXPECT_EQ(events.GetBalances(), (std::vector<int32_t>{3, 2100, 20, 0, 2, 9}));
}

// The twelve cases form one chain of spending, with the balances between them written out below as
// constants. A seeded price or prize therefore appears three times: in the seed, in the constants
// after it and in the expected value of its case.
TEST_F(FamilyPairTest, ItemPairsRoundTripThroughTheSender) {
    ItemAnswers& items = m_Lobby->Items();
    // More trophies and badges than kHeld has, because the cases spend them: 20 trophies on the
    // scout and 10 on the item slot, which uses up the 30, and 4 of the 8 badges on the badge
    // draw.
    items.SetBalances({30, 1500, 20, 8, 2, 9});
    // A draw costs 500 coins and gives card 2451. One draw takes 1500 to 1000; the next case asks
    // for three, which is 1500 against the 1000 left, and is refused with the coin unchanged.
    items.SetGacha(2, {315, 500, 3, {2451}});
    // Handing over this product adds 50 to the value under 730, the clover in the balances: 9
    // becomes 59.
    items.SetProduct(4, "gem_10", 730, 50);
    items.SetShopProduct(3, 4, {{513, 120}}, {{521, u"gem_10"}});
    // The scout takes 20 trophies, 30 to 10, and brings crew member 13401, whom the last checks of
    // this test look for.
    items.SetScout(3, {314, 20, 1, 0, 0, {13401}});
    items.SetBadgeGacha(4, {{315, 500}});
    items.SetRaceItems(490, {{1, {{514, 22601}, {513, 10}}}});
    // One slot to begin with, and 10 for another. The purchase answers with the new number of
    // slots, 2, and takes the last 10 trophies.
    items.SetItemSlots(1, 10);
    // Offer 1 sells card 2452 for 300 coins, and the purchase names the same three numbers. It
    // takes the coin from 1500 to 1200.
    items.SetCoinShopOffer(1, {{841, 1}, {842, 0}, {302, 2452}, {366, 300}});
    items.SetPack(3, 41, u"pack_3");
    // The client's side of the scout: the request names entry 10901, and the record under it holds
    // 3, the number under which the listener's scout is seeded above. With another number there
    // the two sides would mean different scouts.
    auto scouts = game_scout_table_info::New();
    auto scout = game_scout_info::New();
    scout->SetPropTable(683, 3);
    scouts->SetScoutTable(10901, scout);
    // The balances the client holds before each request, as the data store would keep them.
    const PlayerBalances start = {30, 1500, 20, 8, 2, 9};
    // The refused draw of three follows this one and changes nothing, so the store hand-over
    // states the same balances again.
    const PlayerBalances afterDraw = {30, 1000, 20, 8, 2, 9};
    const PlayerBalances afterHandOver = {30, 1000, 20, 8, 2, 59};
    const PlayerBalances afterScout = {10, 1000, 20, 8, 2, 59};
    // Two values move at once: the draw takes 4 badges, 8 to 4, and its prize adds 500 coins, 1000
    // to 1500. The badge case expects that 1500, the coin after the prize, and not the 500 won.
    const PlayerBalances afterBadge = {10, 1500, 20, 4, 2, 59};
    const PlayerBalances afterSlot = {0, 1500, 20, 4, 2, 59};
    // The number, 4, and the name must be those of the seeded product, and the receipt is signed
    // for the same name.
    const StorePurchase purchase{4, u"gem_10", u"sig", Orvex::SignedReceipt("gem_10", "1000001")};
    using K = ItemAnswers::Kind;
    // The two cases that send afterBadge can share it because listing the race items costs
    // nothing; the slot bought next is what leads to afterSlot.
    RunCases({
        {"gacha table", ItemAnswers::RequestId(K::kGachaTable),
         PairOf<gc_ls_game_gacha_table_req, gc_ls_game_gacha_table_ans>(
             [] { return ItemRequests::GachaTable(); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetGachaTableInfo()->GetGachaTable().Count()); }),
         1, 1},
        {"shop table", ItemAnswers::RequestId(K::kShop),
         PairOf<gc_ls_game_shop_req, gc_ls_game_shop_ans>(
             [] { return ItemRequests::Shop(3, 2); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetProductTableInfo()->GetInfoTable().Count()); }),
         1, 1},
        {"gacha draw", ItemAnswers::RequestId(K::kGachaRun),
         PairOf<gc_ls_player_gacha_run_req, gc_ls_player_gacha_run_ans>(
             [=] { return ItemRequests::GachaRun(2, 0, 40, 1, false, start); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(302)); }),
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
        {"scout", ItemAnswers::RequestId(K::kScoutRun),
         PairOf<gc_ls_player_scout_run_req, gc_ls_player_scout_run_ans>(
             [=] { return ItemRequests::ScoutRun(*scouts, 10901, afterHandOver); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetMoneyInfo()->GetPropTable(314)); }),
         1, 10},
        {"badge draw", ItemAnswers::RequestId(K::kBadgeGachaRun),
         PairOf<gc_ls_player_badge_gacha_run_req, gc_ls_player_badge_gacha_run_ans>(
             [=] { return ItemRequests::BadgeGachaRun(4, 8, afterScout); },
             [](const auto& ans) { return static_cast<int64_t>(ItemRules::ReadBadgePrize(ans).count); }),
         1, 1500},
        {"race items", ItemAnswers::RequestId(K::kPlayerItem),
         PairOf<gc_ls_player_item_req, gc_ls_player_item_ans>(
             [=] { return ItemRequests::PlayerItems(ItemRequests::kRacePractice, afterBadge); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetItemTableInfo()->GetItemTable().Count()); }),
         1, 1},
        {"item slot", ItemAnswers::RequestId(K::kBuyItemSlot),
         PairOf<gc_ls_player_buy_item_slot_req, gc_ls_player_buy_item_slot_ans>(
             [=] { return ItemRequests::BuyItemSlot(10, 10, 1, afterBadge); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(733)); }),
         1, 2},
        {"coin shop", ItemAnswers::RequestId(K::kCoinShop),
         PairOf<gc_ls_player_coin_shop_item_req, gc_ls_player_coin_shop_item_ans>(
             [=] { return ItemRequests::CoinShop(afterSlot); },
             [](const auto& ans) {
                 return static_cast<int64_t>(ans.GetCoinShopTableInfo()->GetCoinShopTable().Count());
             }),
         1, 1},
        {"coin-shop card", ItemAnswers::RequestId(K::kBuyCoinShopCard),
         PairOf<gc_ls_player_buy_coin_shop_card_req, gc_ls_player_buy_coin_shop_card_ans>(
             [=] { return ItemRequests::BuyCoinShopCard(1, 2452, 300, afterSlot); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetMoneyInfo()->GetPropTable(315)); }),
         1, 1200},
        {"special shop", ItemAnswers::RequestId(K::kSpecialShop),
         PairOf<gc_ls_player_special_shop_req, gc_ls_player_special_shop_ans>(
             [=] { return ItemRequests::SpecialShop(3, 2, afterSlot); },
             [](const auto& ans) {
                 // Folds two checks into the one number a case can compare. With a wrong pack name
                 // the reader gives -1, which cannot equal the expected 41, so the case fails even
                 // if the pack's number is right.
                 return ans.GetTextTable(521) == u"pack_3" ? int64_t{ans.GetAnswerInfo()->GetPropTable(511)} : -1;
             }),
         1, 41},
    });
    const std::vector<ItemAnswers::Request> requests = items.GetRequests();
    ASSERT_EQ(requests.size(), 12u);
    // Record 3 is the draw of three, past the coins held. The cases after it have no fault, so the
    // refusal did not disturb the chain of balances.
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].fault, i == 3 ? "refused" : "") << i;
    // The listener's own holdings, beyond what the answers said: the scouted crew member has
    // joined at level 1, and one copy of the coin-shop card was added.
    EXPECT_EQ(items.GetCrewLevel(13401), 1);
    EXPECT_EQ(items.GetHolding(2452), 1);
}

// Every pair the client sends, over the seeded clan: the peer decides roles, and refuses a plain
// member's expulsion and a finish faster than its race allows, recording each.
TEST_F(FamilyPairTest, ClanPairsRoundTripThroughTheSender) {
    // Three runs, because the listener's player changes between them: a plain member first, then
    // the clan's master, at last a player without a clan. Within a run the order matters too,
    // since starts hand their key to finishes and the join that must be refused needs the clan
    // still in place.
    ClanAnswers& clan = m_Lobby->Clan();
    brask::protocol::clan_peer_seed::SeedClanPeer(clan);
    // Written field by field in the order of the plain lists that the other tests give, so the
    // listener starts from kHeld.
    clan.SetBalances({kHeld.trophy, kHeld.coin, kHeld.gasolineTank, kHeld.clanBadge, kHeld.gachaPoint, kHeld.clover});
    // In milliseconds, so 30 seconds. The attack finish at 10 seconds falls below it and is
    // refused; the finishes at 45 seconds pass.
    clan.SetLeastRaceTime(30000);
    clan.SetAuthority(3);
    // The mission made later names 4711 and expects the 36 back from its answer.
    clan.OfferClanMission(4711, 36);
    // Invitation 88 comes from clan 3: its message must name that clan, and the reply that refuses
    // it names 88 again.
    clan.SetInvitation(88, 3);
    clan.SetClanMakeCost(500);
    // The shop gives the match starts' item free, so the balances each request states stay.
    for (const int32_t gameMode : {495, 496, 497})
        m_Lobby->Items().SetRaceItems(gameMode, {{22602, {}}});
    // One key for all the races, overwritten by each start. The refused attack finish leaves it
    // alone, so the second attack finish goes out under the same key and is accepted with a longer
    // time.
    auto key = std::make_shared<int32_t>(0);
    const auto keep = [key](const auto& ans) {
        *key = ans.GetAnswerInfo()->GetPropTable(732);
        // 1 for the starts in the player's own car, which carry item 22602, and 0 for the lent
        // car, which carries none.
        return static_cast<int64_t>(ans.GetGameItems().size());
    };
    // Called inside the forms, so that it takes the key stored by the latest start. The 6 and 2201
    // repeat the match and race of the record race start, and 1011 at level 7 is the car in the
    // player's own entry. The opponent, 77 or 78, must be the one named in the start; the record
    // race has none and gives 0.
    const auto finished = [key](float seconds, int32_t uniqueNo, int32_t index) {
        return ClanMatchRaceResult{1, 6, 2201, uniqueNo, index, 1011, 7, 3, seconds, *key};
    };
    // Makes a reader for one property of the answer info. The number is captured by value, so the
    // reader stays valid after this call has returned.
    const auto answerKey = [](int16_t name) {
        return [name](const auto& ans) { return static_cast<int64_t>(ans.GetAnswerInfo()->GetPropTable(name)); };
    };
    const RaceEntry own = {1011, 7, 40, 0, {22602}};
    // The lender's number needs more than 32 bits, as do the members' numbers in the cases below.
    // Cut to 32 bits, 0x100000002 would become 2, so a field that is too narrow anywhere on the
    // way shows as another player.
    const RaceEntry rented = {3021, 12, 0, 0x180000000LL, {}};
    // The settings from before an edit. The settings case passes changed ones beside them; the
    // break-up passes these twice, so that it asks for no change of settings along with the
    // break-up.
    const ClanSettings held = {0, 0, 10, u""};
    using K = ClanAnswers::Kind;
    // A run of its own, because the role is set at the listener and must change before the master
    // sends the very same expulsion. Only the role differs between the two, so the refusal can
    // come from nothing else.
    RunCases({
        {"expulsion by a plain member", ClanAnswers::RequestId(K::kEditClanMember),
         PairOf<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             [] { return ClanRequests::EditClanMember(-1, true, 0x100000002LL, kHeld); }),
         ClanAnswers::kInvalidAuthority, 0},
    });
    clan.SetAuthority(0);
    // The join's form captures this by reference, so it is declared outside the list and outlives
    // the run.
    bool isJoin = false;
    RunCases({
        {"player clan", ClanAnswers::RequestId(K::kPlayerClan),
         PairOf<gc_ls_player_clan_req, gc_ls_player_clan_ans>(
             [] { return ClanRequests::PlayerClan(5, 900, kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetEnemyClanInfo()->GetPropTable(15100)); }),
         1, 9},
        {"clans found", ClanAnswers::RequestId(K::kRecommendClan),
         PairOf<gc_ls_player_recommend_clan_req, gc_ls_player_recommend_clan_ans>(
             [] { return ClanRequests::RecommendClan(u"BRAV", kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetListInfo()->GetClanList().size()); }),
         1, 2},
        {"ranking", ClanAnswers::RequestId(K::kClanRankList),
         PairOf<gc_ls_player_clan_rank_list_req, gc_ls_player_clan_rank_list_ans>(
             [] { return ClanRequests::ClanRankList(1, std::nullopt, kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetListInfo()->GetClanList().size()); }),
         1, 3},
        {"settings", ClanAnswers::RequestId(K::kEditClan),
         PairOf<gc_ls_player_edit_clan_req, gc_ls_player_edit_clan_ans>(
             [=] { return ClanRequests::EditClan(held, {1, 0, 10, u"hi"}, 0, false, false, kHeld); },
             answerKey(15102)),
         1, 1},
        {"members", ClanAnswers::RequestId(K::kClanMemberList),
         PairOf<gc_ls_player_clan_member_list_req, gc_ls_player_clan_member_list_ans>(
             [] { return ClanRequests::ClanMemberList(kHeld); },
             [](const auto& ans) { return ans.GetListInfo()->GetClanMemberList().at(0)->GetPlayerNo(); }),
         1, 0x100000002LL},
        {"expulsion by the master", ClanAnswers::RequestId(K::kEditClanMember),
         PairOf<gc_ls_player_edit_clan_member_req, gc_ls_player_edit_clan_member_ans>(
             [] { return ClanRequests::EditClanMember(-1, true, 0x100000002LL, kHeld); }),
         1, 0},
        {"invitation", ClanAnswers::RequestId(K::kClanInvite),
         PairOf<gc_ls_player_clan_invite_req, gc_ls_player_clan_invite_ans>(
             [] { return ClanRequests::ClanInvite(u"jo", kHeld); }),
         1, 0},
        {"join accepted", ClanAnswers::RequestId(K::kJoinClanAccept),
         PairOf<gc_ls_player_join_clan_accept_req, gc_ls_player_join_clan_accept_ans>(
             [] { return ClanRequests::JoinClanAccept(1, 0x100000007LL, false, kHeld); },
             [](const auto& ans) { return ans.GetListInfo()->GetClanMemberList().at(0)->GetPlayerNo(); }),
         1, 0x100000007LL},
        {"rent cars", ClanAnswers::RequestId(K::kRentCarTable),
         PairOf<gc_ls_player_rent_car_table_req, gc_ls_player_rent_car_table_ans>(
             [] { return ClanRequests::RentCarTable(kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ClanRules::RentalsLeft(ans)); }),
         1, 2},
        {"match record", ClanAnswers::RequestId(K::kMatchRecord),
         PairOf<gc_ls_player_clan_match_record_req, gc_ls_player_clan_match_record_ans>(
             [] { return ClanRequests::ClanMatchRecord(6, kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetRaceInfo()->GetPropTable(411)); }),
         1, 2201},
        {"attack list", ClanAnswers::RequestId(K::kAttackMatch),
         PairOf<gc_ls_player_clan_attack_match_req, gc_ls_player_clan_attack_match_ans>(
             [] { return ClanRequests::ClanAttackMatch(6, kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetInfoList()->GetInfoList().size()); }),
         1, 3},
        {"defence list", ClanAnswers::RequestId(K::kDefenceMatch),
         PairOf<gc_ls_player_clan_defence_match_req, gc_ls_player_clan_defence_match_ans>(
             [] { return ClanRequests::ClanDefenceMatch(6, kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetInfoList()->GetInfoList().size()); }),
         1, 1},
        {"match detail", ClanAnswers::RequestId(K::kClanMatch),
         PairOf<gc_ls_player_clan_match_req, gc_ls_player_clan_match_ans>(
             [] { return ClanRequests::ClanMatch(5, 2, kHeld); }, answerKey(15125)),
         1, 2},
        {"record race start", ClanAnswers::RequestId(K::kRecordRaceStart),
         PairOf<gc_ls_player_clan_match_record_race_start_req, gc_ls_player_clan_match_record_race_start_ans>(
             [=] { return ClanRequests::RecordRaceStart(6, 2201, own, kHeld); }, keep),
         1, 1},
        {"record race finish", ClanAnswers::RequestId(K::kRecordRaceFinish),
         PairOf<gc_ls_player_clan_match_record_race_finish_req, gc_ls_player_clan_match_record_race_finish_ans>(
             [=] { return ClanRequests::RecordRaceFinish(finished(45.0f, 0, 0), {1, 2, 3}, kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ClanRules::RecordTime(ans)); }),
         1, 0},
        {"attack race start", ClanAnswers::RequestId(K::kAttackRaceStart),
         PairOf<gc_ls_player_clan_match_attack_race_start_req, gc_ls_player_clan_match_attack_race_start_ans>(
             [=] { return ClanRequests::AttackRaceStart(6, 77, own, kHeld); }, keep),
         1, 1},
        {"attack finish too fast", ClanAnswers::RequestId(K::kAttackRaceFinish),
         PairOf<gc_ls_player_clan_match_attack_race_finish_req, gc_ls_player_clan_match_attack_race_finish_ans>(
             [=] { return ClanRequests::AttackRaceFinish(finished(10.0f, 77, 2), {4}, 1, kHeld); }),
         ClanAnswers::kMismatch, 0},
        {"attack finish", ClanAnswers::RequestId(K::kAttackRaceFinish),
         PairOf<gc_ls_player_clan_match_attack_race_finish_req, gc_ls_player_clan_match_attack_race_finish_ans>(
             [=] { return ClanRequests::AttackRaceFinish(finished(45.0f, 77, 2), {4}, 1, kHeld); },
             answerKey(15125)),
         1, 1},
        {"defence race start", ClanAnswers::RequestId(K::kDefenceRaceStart),
         PairOf<gc_ls_player_clan_match_defence_race_start_req, gc_ls_player_clan_match_defence_race_start_ans>(
             [=] { return ClanRequests::DefenceRaceStart(6, 78, own, kHeld); }, keep),
         1, 1},
        {"defence finish", ClanAnswers::RequestId(K::kDefenceRaceFinish),
         PairOf<gc_ls_player_clan_match_defence_race_finish_req, gc_ls_player_clan_match_defence_race_finish_ans>(
             [=] { return ClanRequests::DefenceRaceFinish(finished(45.0f, 78, 0), kHeld); }, answerKey(15125)),
         1, 2},
        {"clan mission made", ClanAnswers::RequestId(K::kMakeClanMission),
         PairOf<gc_ls_player_make_clan_mission_req, gc_ls_player_make_clan_mission_ans>(
             [] { return ClanRequests::MakeClanMission(4711, kHeld); }, answerKey(619)),
         1, 36},
        {"mission table", ClanAnswers::RequestId(K::kClanMissionTable),
         PairOf<gc_ls_player_clan_mission_table_req, gc_ls_player_clan_mission_table_ans>(
             [] { return ClanRequests::ClanMissionTable(kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetAvailableListInfo()->GetListInfo().size()); }),
         1, 1},
        {"mission detail", ClanAnswers::RequestId(K::kClanMission),
         PairOf<gc_ls_player_clan_mission_req, gc_ls_player_clan_mission_ans>(
             [] { return ClanRequests::ClanMission(41, kHeld); }, answerKey(15152)),
         1, 2},
        {"mission start in a lent car", ClanAnswers::RequestId(K::kClanMissionRaceStart),
         PairOf<gc_ls_player_clan_mission_race_start_req, gc_ls_player_clan_mission_race_start_ans>(
             [=] { return ClanRequests::ClanMissionRaceStart(41, 2, rented, kHeld); }, keep),
         1, 0},
        {"mission finish", ClanAnswers::RequestId(K::kClanMissionRaceFinish),
         PairOf<gc_ls_player_clan_mission_race_finish_req, gc_ls_player_clan_mission_race_finish_ans>(
             [=] { return ClanRequests::ClanMissionRaceFinish(41, 2, {1, 0, 0, 3021, 12, 3, 83.4567f, 0, *key}, kHeld); },
             answerKey(606)),
         1, 1},
        {"mission reward", ClanAnswers::RequestId(K::kClanMissionObtainReward),
         PairOf<gc_ls_player_clan_mission_obtain_reward_req, gc_ls_player_clan_mission_obtain_reward_ans>(
             [] { return ClanRequests::ClanMissionObtainReward(41, kHeld); }, answerKey(374)),
         1, 5},
        {"invitation's clan", ClanAnswers::RequestId(K::kClanInviteMessage),
         PairOf<gc_ls_player_clan_invite_message_req, gc_ls_player_clan_invite_message_ans>(
             [] { return ClanRequests::ClanInviteMessage(88, kHeld); },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetClanInfo()->GetPropTable(15100)); }),
         1, 3},
        {"invitation refused", ClanAnswers::RequestId(K::kClanInviteReply),
         PairOf<gc_ls_player_clan_invite_reply_req, gc_ls_player_clan_invite_reply_ans>(
             [] { return ClanRequests::ClanInviteReply(88, true, kHeld); }),
         1, 0},
        {"joining while in a clan", ClanAnswers::RequestId(K::kJoinClan),
         PairOf<gc_ls_player_join_clan_req, gc_ls_player_join_clan_ans>(
             [&] { return ClanRequests::JoinClan(2, 0, isJoin, kHeld); }),
         ClanAnswers::kInAClan, 0},
        {"break-up", ClanAnswers::RequestId(K::kEditClan),
         PairOf<gc_ls_player_edit_clan_req, gc_ls_player_edit_clan_ans>(
             [=] { return ClanRequests::EditClan(held, held, 0, false, true, kHeld); }, answerKey(15142)),
         1, 86400},
    });
    // Comes after the run above has received its last answer, so no request of that run meets the
    // changed player. The refused join needed the clan; the founding is sent without one.
    clan.SetNoClan();
    RunCases({
        {"founding", ClanAnswers::RequestId(K::kMakeClan),
         PairOf<gc_ls_player_make_clan_req, gc_ls_player_make_clan_ans>(
             [] {
                 // The balances after the mission reward's badges.
                 PlayerBalances now = kHeld;
                 // kHeld has no badges; the mission reward, whose case expects 5, brought these.
                 now.clanBadge = 5;
                 // The 500 is the cost seeded above, and the answer must show 1500 - 500 = 1000
                 // coins. The badges do not enter into it but are stated as held.
                 return ClanRequests::MakeClan(u"NEW", 500, 1, 1, 10, now);
             },
             [](const auto& ans) { return static_cast<int64_t>(ans.GetMoneyInfo()->GetPropTable(315)); }),
         1, 1000},
    });
    const auto requests = clan.GetRequests();
    // One from the first run, thirty from the second and one from the last. The first run's record
    // shifts the second's by one, so its seventeenth case, the attack finish that is too fast, is
    // record 17.
    ASSERT_EQ(requests.size(), 32u);
    EXPECT_EQ(requests[0].fault, "the sender may not edit members");
    EXPECT_EQ(requests[17].fault, "the race time is shorter than the race allows");
    EXPECT_EQ(requests[29].answered, ClanAnswers::kInAClan);
    // Holds in both directions: the three refused requests must have a fault and the others must
    // have none. The text of the fault is printed with the index, so an unexpected refusal says
    // why.
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].fault.empty(), i != 0 && i != 17 && i != 29) << i << ": " << requests[i].fault;
}

} // namespace
} // namespace Orvex::FamilyPairTests
