// Assets/data/Tests/StandalonePeerTests.cpp
// The data managers against the game-server peer set up as the program sets it up: the constant
// table's scouts, the player's money and crew, then the mailbox, a scout, a clan joined and a role
// refused, each family seeing what the others paid.
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/MessageDataManager.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/gc_ls_player_info_ans.h"
#include "Assets/protocol/account/gc_ls_player_info_req.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/clan/clan_list_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/garage/game_car_gasoline_info.h"
#include "Assets/protocol/garage/game_car_gasoline_table_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_info.h"
#include "Assets/protocol/garage/game_car_level_limit_info.h"
#include "Assets/protocol/garage/game_car_level_limit_table_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/garage/game_car_level_table_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_car_table_info.h"
#include "Assets/protocol/garage/player_card_info.h"
#include "Assets/protocol/garage/player_card_table_info.h"
#include "Assets/protocol/item/game_scout_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Tools/GameServer/StandalonePeer.h"

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace standalone_tests {

using namespace brask::protocol;
using brask::prop;

// Runs the client's data managers end to end against a standalone server peer held in the lobby,
// checking both what the client stores and what the peer keeps. The fixture configures the peer
// before a test body runs, and the clan manager is let go afterwards. Tests call StartUp first,
// then FetchPlayer, whose answer is copied into the shared data store that the managers and checks
// read. Most requests append their result to one Calls record, so the waits count entries: a
// request added midway shifts every later count.
class StandalonePeerTest : public DataStoreTest {
protected:
    // The base fixture is constructed first, so m_Lobby must already be usable here, and the peer
    // is set up before a body sends anything.
    StandalonePeerTest() { Orvex::SetUpStandalone(*m_Lobby); }
    ~StandalonePeerTest() override {
        // Reads s_Instance itself and accepts null, since a test may end without a clan manager.
        // Finalize comes before ReleaseInstance because the pointer to the manager is taken from
        // that same instance.
        if (ClanManager* manager = ClanManager::s_Instance.load())
            manager->Finalize();
        ClanManager::ReleaseInstance();
    }

    // The player information, as the reception asks for it; its money, crew and crew set taken.
    void FetchPlayer() {
        // The callback holds this local by reference, so the answer has to arrive while the
        // function is still waiting at its end.
        bool answered = false;
        NetSender<gc_ls_player_info_req, gc_ls_player_info_ans> sender;
        sender.GetReq()->GetRequestInfo()->SetPropTable(855, 0);
        sender.GetReq()->GetRequestInfo()->SetPropTable(kCompressingKey, 1);
        sender.Send([&](const std::shared_ptr<gc_ls_player_info_ans>& ans) {
            // A failed ASSERT leaves only the lambda: the store stays untouched and answered stays
            // false, so the wait below cannot succeed on a refused answer.
            ASSERT_EQ(ans->GetResult(), 1);
            Store().UpdatePlayerMoneyInfo(ans->GetMoneyInfo()->GetPropTable());
            Store().ChangePlayerCrewTable(*ans->GetCrewTableInfo());
            Store().ChangePlayerCrewSetInfo(*ans->GetCrewSetInfo());
            Store().UpdatePlayerCarInfoDic(ans->GetCarTableInfo()->GetCarTable());
            Store().UpdatePlayerCardInfoDic(ans->GetCardTableInfo()->GetCardTable());
            // Set last, so that whoever waits on it finds all five parts already in the store.
            answered = true;
        });
        // A fatal failure here returns from FetchPlayer alone; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(RunUntil([&] { return answered; }));
    }
};

// The steps build on each other and cannot be reordered: coins go from 5000 to 5500 with the
// mailbox reward, stars drop to 0 with the scout, and the clan family must then report those same
// balances.
TEST_F(StandalonePeerTest, AClientReadsScoutsJoinsAndIsRefusedOnOneMoneyRecord) {
    Calls calls;
    StartUp(calls);
    Store().RequestGameScoutTableInfo(calls.Record());
    // StartUp accounts for two of these results and the scout table for the third. There is no
    // wait before the check, so all three callbacks must have run by the time the calls return.
    EXPECT_EQ(calls.results, (std::vector<int32_t>{1, 1, 1}));
    ASSERT_NE(Store().gameScoutTableInfo, nullptr);
    EXPECT_EQ(Store().gameScoutTableInfo->GetScoutTable().Count(), 2u);
    CrewDataManager& crew = *CrewDataManager::get_instance();
    EXPECT_EQ(crew.GetScoutBonus(CrewDataManager::kVeteranScout), 1);

    FetchPlayer();
    EXPECT_EQ(Store().moneyInfoDic.Count(), 8u) << "the six balances and the battery's charges and charge time";
    EXPECT_EQ(Store().playerCoin(), 5000) << "a new player's coins";
    ASSERT_NE(Store().playerCrewTableInfo, nullptr);
    EXPECT_NE(Store().playerCrewTableInfo->GetCrewTable().Find(12205), nullptr);
    // The manager was obtained before FetchPlayer, so these numbers show that an existing manager
    // takes up crew data stored later.
    EXPECT_EQ(crew.myMechanicNo, 12205);
    EXPECT_EQ(crew.myDriverNo, 11101) << "a team has its driver from the start";

    // The welcome reward's 500 coins are paid by the mailbox family ...
    MessageDataManager& mailbox = *MessageDataManager::get_instance();
    mailbox.RequestMessageBox();
    // The dictionary is null until the mailbox is answered, which makes it the signal to wait on;
    // this request takes no callback.
    ASSERT_TRUE(RunUntil([&] { return mailbox.messageInfoDic() != nullptr; }));
    EXPECT_EQ(mailbox.GetRewardMessageCount(), 1);
    EXPECT_EQ(mailbox.messageExchangeInfoDic()->Count(), 1u);
    mailbox.RequestMessageRead(1, true);
    // Reading the message reports no result either, so the wait watches the balance itself: 5000 +
    // 500 = 5500.
    ASSERT_TRUE(RunUntil([&] { return Store().playerCoin() == 5500; }));

    // ... and the item family takes the money record that holds them.
    crew.scoutType = CrewDataManager::kVeteranScout;
    crew.RequestScoutGacha(calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 4; }));
    EXPECT_EQ(calls.results.back(), 1);
    EXPECT_EQ(Store().playerGachaPoint(), 1) << "the scout's bonus";
    EXPECT_EQ(Store().playerStar(), 0) << "the veteran scout's 20 stars, all the new player holds";
    // Still 5500 and not 5000: paying for the scout must not bring back the balance from before
    // the mailbox reward.
    EXPECT_EQ(Store().playerCoin(), 5500);

    ClanState& clan = *ClanManager::GetState();
    clan.RequestPlayerRecommendClan(calls.Record(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 5; }));
    ASSERT_NE(clan.mClanList, nullptr);
    EXPECT_EQ(clan.mClanList->GetClanList().size(), 2u);
    std::vector<int32_t> joined;
    // Joining has a callback of three arguments, so its result goes to a list of its own and
    // calls.results stays at five; the next wait is therefore for six.
    clan.RequestPlayerJoinClan([&](int32_t result, int32_t, bool) { joined.push_back(result); }, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return !joined.empty(); }));
    EXPECT_EQ(joined, std::vector<int32_t>{1});
    // The membership is requested after the join has been answered, and the clan number and
    // authority are checked from that state.
    clan.RequestPlayerClan(calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 6; }));
    EXPECT_EQ(calls.results.back(), 1);
    EXPECT_EQ(clan.mClanNo, 1);
    EXPECT_EQ(clan.mClanAuthority, 3);

    // A plain member may neither fire the master nor edit the clan.
    clan.RequestPlayerEidtClanMamber(calls.Record(), -1, 1, 7001);
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 7; }));
    clan.RequestPlayerEditClan(calls.Record(), u"mine now", 0, 1, 10, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 8; }));
    // Each refusal was waited for separately, so the last two entries are exactly these two
    // requests, both answered with 23506.
    EXPECT_EQ(std::vector<int32_t>(calls.results.end() - 2, calls.results.end()), (std::vector<int32_t>{23506, 23506}));
    // Asks the peer for its own member list, since a client's copy could not prove that the
    // refused request changed nothing there.
    EXPECT_EQ(m_Lobby->Clan().GetList(Orvex::ClanAnswers::List::kMembers).size(), 4u) << "nobody fired";
    EXPECT_EQ(m_Lobby->Clan().GetBalances(), (std::vector<int32_t>{0, 5500, 0, 0, 1, 0}))
        << "the clan family answered last, on what the mailbox and the scout paid";
}

// The constant table's cars decode in the client's records whole: road flags, statistics per level,
// caps, the cards that group under each car, fuel by grade and the car levels; the new player holds
// two of those cars, fuelled, and the cards to tune and compound.
TEST_F(StandalonePeerTest, ConstantTableCarsAndTheNewPlayersCarsReadInTheClientsRecords) {
    Calls calls;
    StartUp(calls);
    // The four loads share one signature, so they run through member pointers; with StartUp's two
    // results they make the six expected below.
    for (auto load : {&DataStore::RequestCardTableData, &DataStore::RequestCarTableData,
                      &DataStore::RequestCarLevelTableData, &DataStore::RequestGasolineTableData})
        (Store().*load)(calls.Record());
    // Fatal, because the lookups that follow dereference tables that these loads fill.
    ASSERT_EQ(calls.results, (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Store().allCarList, (std::vector<int16_t>{1011, 2011, 2021}));
    EXPECT_EQ(*Store().buildableCarDictionary.Find(1011), (std::vector<int32_t>{1012, 1013, 1014}));
    std::shared_ptr<game_car_info> car;
    ASSERT_TRUE(Store().carTableDic->GetCarTable(2011, car));
    const std::vector<int32_t> roads = {car->GetPropTable(prop::onroad_spec), car->GetPropTable(prop::offroad_spec),
                                        car->GetPropTable(prop::onroadrain_spec), car->GetPropTable(prop::offroadrain_spec)};
    EXPECT_EQ(roads, (std::vector<int32_t>{1, 0, 0, 1}));
    std::shared_ptr<game_car_level_stat_info> stats;
    ASSERT_TRUE(car->GetLevelStatTableInfo()->GetLevelStatTable(2, stats));
    // At level 2 each expected value is its first term plus a tenth: 3300 for speed3 and 165 for
    // grip1.
    EXPECT_EQ(stats->GetPropTable(prop::speed3), 3000 + 300);
    EXPECT_EQ(stats->GetPropTable(prop::grip1), 150 + 15);
    std::vector<std::pair<int16_t, int32_t>> caps;
    for (const auto& [cap, limit] : car->GetLevelLimitTableInfo()->GetLevelLimitTable())
        caps.emplace_back(cap, limit->GetPropTable(prop::car_limit_lv));
    // The comparison covers order as well as content, so the table must iterate by ascending cap.
    EXPECT_EQ(caps, (std::vector<std::pair<int16_t, int32_t>>{{10, 10}, {20, 20}, {30, 30}}));
    std::shared_ptr<game_car_gasoline_info> fuel;
    ASSERT_TRUE(Store().gasolineTableInfo->GetGasolineTable(2, fuel));
    EXPECT_EQ(fuel->GetPropTable(prop::consume_count), 40);
    std::shared_ptr<game_car_level_info> level;
    ASSERT_TRUE(Store().carLevelTableDic->GetLevelTable(3, level));
    EXPECT_EQ(level->GetPropTable(prop::car_exp), 300);

    FetchPlayer();
    std::vector<int16_t> held;
    for (const auto& [carNo, info] : Store().playerCarDictionary) {
        held.push_back(carNo);
        EXPECT_EQ(info->GetPropTable(prop::car_gasoline), 120) << carNo;
        EXPECT_EQ(info->GetPropTable(prop::car_max_gasoline), 120) << carNo;
    }
    // Car 2021 is in the constant table but not held, so this also shows that the player's cars
    // are kept apart from the full list.
    EXPECT_EQ(held, (std::vector<int16_t>{1011, 2011}));
    std::vector<std::pair<int16_t, int32_t>> cards;
    for (const auto& [cardNo, info] : Store().playerCardDictionary)
        cards.emplace_back(cardNo, info->GetPropTable(prop::card_count));
    // Card 1013 is among those grouped under car 1011 above, and 2011 shares its number with a
    // held car.
    EXPECT_EQ(cards, (std::vector<std::pair<int16_t, int32_t>>{{1013, 2}, {1998, 1}, {2011, 2}}));
}

} // namespace standalone_tests
} // namespace Game
