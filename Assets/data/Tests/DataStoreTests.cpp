// Assets/data/Tests/DataStoreTests.cpp
// The store component beside the two connectors and the lobby sender, on a stepped game clock,
// against the loopback authentication and lobby listeners: the store's values and upserts, its
// requests with their headers and money snapshot, the constant-table cache, the table loaders, and
// the player, energy and stage managers reading it.
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/data/BatteryManager.h"
#include "Assets/data/DataDoors.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/Tests/LobbyPeers.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/game_answer_info.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/account/game_player_level_info.h"
#include "Assets/protocol/account/game_player_level_table_info.h"
#include "Assets/protocol/account/gc_ls_game_const_table_ans.h"
#include "Assets/protocol/account/gc_ls_player_tutorial_skip_ans.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/garage/game_card_info.h"
#include "Assets/protocol/garage/game_card_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_car_table_info.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/ItemAnswers.h"
#include "Tools/GameServer/PeerBody.h"
#include "Tools/GameServer/StageAnswers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace Game {
namespace {

using namespace brask::protocol;

// The constant table of these cards, with the crew jobs' opening levels.
std::shared_ptr<gc_ls_game_const_table_ans> ConstTable(std::initializer_list<int16_t> cards) {
    // Builds an answer with result 1 and an empty card record per number. A test that needs an
    // empty table passes {}, as the stage tests do, and still gets the three crew levels.
    auto table = gc_ls_game_const_table_ans::New();
    table->SetResult(1);
    for (int16_t card : cards)
        table->GetCardTableInfo()->SetCardTable(card, game_card_info::New());
    // These three values reappear in gameCrewOpenLvTable as {0, 5, 10, 15}. The first is also the
    // byte that the cache test finds at offset 8 and flips, so changing this 5 or putting another
    // property before it breaks that test.
    table->GetAnswerInfo()->SetPropTable(20008, 5);
    table->GetAnswerInfo()->SetPropTable(20009, 10);
    table->GetAnswerInfo()->SetPropTable(20010, 15);
    return table;
}

// The star value set on the first store serves as a mark. After a second object with the same
// component has been added and two steps have run, get_instance must still give the first pointer,
// and the mark must still be there.
TEST_F(DataStoreTest, OneStoreLivesAndADuplicateRemovesItself) {
    DataManager* first = DataManager::get_instance();
    ASSERT_NE(first, nullptr);
    // The directory is the persistent data path with a slash already appended, so a file name can
    // be joined to it directly.
    EXPECT_EQ(DataStore::constFileDirectory, Orvex::GetPersistentDataPath() + "/");
    EXPECT_EQ(first->GetPlayerManager(), PlayerDataManager::get_instance());
    EXPECT_EQ(first->GetMissionManager(), MissionDataManager::get_instance());
    // The managers hold a pointer back to the store that created the scene's single instance, so
    // reading through a manager and reading through the store reach the same values.
    EXPECT_EQ(PlayerDataManager::get_instance()->store, first);
    EXPECT_EQ(PlayerDataManager::get_instance()->playerClanValue, -1);
    first->Store().playerStar(7);
    m_Duplicate = AddDataObject("Later", "DataManager");
    Step();
    Step();
    EXPECT_EQ(DataManager::get_instance(), first);
    EXPECT_EQ(Store().playerStar(), 7);
}

// Named keys are removed and added again, 622 sets the time gap, the others stay as they were.
TEST_F(DataStoreTest, AMoneyAnswerChangesOnlyTheKeysItNames) {
    DataStore& store = Store();
    // The first answer fills the dictionary in the order 314, 315, 730. The lambda only serves to
    // build the map inside the argument.
    store.UpdatePlayerMoneyInfo([] { ValueMap m; m.Set(314, 1); m.Set(315, 2); m.Set(730, 3); return m; }());
    ValueMap answer;
    answer.Set(314, 50);
    answer.Set(622, static_cast<int32_t>(kNow + 90));
    store.UpdatePlayerMoneyInfo(answer);
    EXPECT_EQ(store.playerStar(), 50);
    EXPECT_EQ(store.playerCoin(), 2);
    EXPECT_EQ(store.playerClover(), 3);
    // The gap is the server's time minus the local clock: (kNow + 90) - kNow = 90 seconds.
    EXPECT_EQ(Common::Util::timeGap, 90);
    std::vector<int16_t> order;
    for (const auto& [key, value] : store.moneyInfoDic)
        order.push_back(key);
    // Traced from 314, 315, 730: the second answer removes 314 and adds it at the end, giving 315,
    // 730, 314, and then 622 arrives as a new key. An update in place would have left 314 first.
    EXPECT_EQ(order, (std::vector<int16_t>{315, 730, 314, 622}));
    store.playerCoupon(9);
    EXPECT_EQ(store.playerGachaPoint(), 9) << "the coupon is the gacha points' entry";

    auto car = player_car_info::New();
    OrderedMap<int16_t, std::shared_ptr<player_car_info>> cars;
    cars.Set(1011, car);
    store.UpdatePlayerCarInfoDic(cars);
    // Compares pointers, not contents. The dictionary shares the caller's record, so a later
    // change to car is also seen through the store.
    EXPECT_EQ(*store.playerCarDictionary.Find(1011), car) << "kept uncopied";
}

// Energy is read every frame: a value never sent reads 0 and is logged once.
TEST_F(DataStoreTest, AValueNeverSentReadsZeroLoggedOnce) {
    EXPECT_EQ(Store().playerBattery(), 0);
    EXPECT_EQ(Store().playerBattery(), 0);
    EXPECT_EQ(Store().playerBatteryTime(), 0);
    // Three reads give two log entries: the repeated energy read adds nothing, while the energy
    // time has its own key and so its own entry. The checks below find the key numbers 626 and 627
    // in the text.
    ASSERT_EQ(m_Errors.size(), 2u);
    EXPECT_NE(m_Errors[0].find("626"), std::string::npos);
    EXPECT_NE(m_Errors[1].find("627"), std::string::npos);
}

// Follows the cache through its life with a count of requests at the peer: 1 after the first
// start, still 1 when the file is good, 2 after the file is damaged, 3 after the version changes.
// The steps build on each other, so their order matters.
TEST_F(DataStoreTest, FirstStartFetchesTheConstantTableAndTheNextReadsItsFile) {
    auto table = ConstTable({1011});
    const Bytes encoded = Encode(*table);
    m_Lobby->Tables().SetConstTable(31, encoded);
    Calls calls;
    StartUp(calls);
    // Two results, because a start makes two requests in turn, the configuration and then the
    // constant table, and both report to the same recorder.
    EXPECT_EQ(calls.results, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(ConstTableRequests(), 1u);
    // The file holds the bytes exactly as the peer encoded them, not a fresh encoding of the
    // decoded table. The checksum depends on that.
    EXPECT_EQ(ReadCache(), std::string(encoded.begin(), encoded.end()));
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt(DataStore::kConstTableVersionPref, 0), 31);
    ASSERT_NE(Store().gameConstTable, nullptr);
    EXPECT_EQ(Store().gameConstTable->GetCardTableInfo()->GetCardTable().Count(), 1u);

    // The next start: nothing sent, called back before returning.
    Store().gameConstTable = nullptr;
    Calls again;
    Store().RequestGameConstData(again.Record());
    // No RunUntil stands before this check, so it holds only if the callback ran inside
    // RequestGameConstData.
    EXPECT_EQ(again.results, std::vector<int32_t>{1});
    EXPECT_EQ(ConstTableRequests(), 1u);
    ASSERT_NE(Store().gameConstTable, nullptr);

    // One flipped byte fails the sum: fetched again, and the damaged table never adopted though it
    // decodes (the byte is the low byte of the answer information's first value).
    std::string damaged = ReadCache();
    ASSERT_EQ(damaged[8], 5);
    // Turns 5 into 4, which lowers the byte sum by one and leaves the length and the structure as
    // they were. Only the checksum can tell this file from the good one.
    damaged[8] ^= 0x01;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the store reads the file.
    std::ofstream(Store().ConstFilePath(), std::ios::binary | std::ios::trunc) << damaged;
    // Cleared so that the null checks after Verify and after Load show that neither call put the
    // damaged table in place. The table loaded earlier would hide that.
    Store().gameConstTable = nullptr;
    EXPECT_FALSE(Store().VerifyGameConstData());
    EXPECT_EQ(Store().gameConstTable, nullptr);
    EXPECT_FALSE(Store().LoadLocalConstTable());
    EXPECT_EQ(Store().gameConstTable, nullptr);
    Calls refetch;
    Store().RequestGameConstData(refetch.Record());
    ASSERT_TRUE(RunUntil([&] { return refetch.results.size() == 1; }));
    EXPECT_EQ(ConstTableRequests(), 2u);
    // The fetch also repairs the cache: the damaged file has been overwritten with the peer's
    // bytes.
    EXPECT_EQ(ReadCache(), std::string(encoded.begin(), encoded.end()));

    // A new version fetches again though the file's sum matches.
    m_Lobby->Tables().SetConstTable(32, encoded);
    // The peer now serves the same bytes under version 32, so the file still has the right content
    // and only the stored version, 31, differs.
    Calls newer;
    StartUp(newer);
    EXPECT_EQ(ConstTableRequests(), 3u);
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt(DataStore::kConstTableVersionPref, 0), 32);
}

// A cache file cut short decodes into nothing the store adopts; the loader answers false.
TEST_F(DataStoreTest, ACutCacheFileIsNeverAdopted) {
    const Bytes encoded = Encode(*ConstTable({1011, 1021}));
    // The peer is given the same shortened bytes that are written to the file below, so a
    // difference between the two cannot be the reason for the refusals. The missing last three
    // bytes have to be noticed when the table is decoded.
    m_Lobby->Tables().SetConstTable(1, Bytes(encoded.begin(), encoded.end() - 3));
    Calls calls;
    // Only the configuration is requested. Requesting the constant table as well would let the
    // store write the cache file itself, and this test wants to place its own.
    Store().RequestGameConfigData(calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 1; }));
    std::ofstream(Store().ConstFilePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(encoded.data()), std::streamsize(encoded.size() - 3));
    EXPECT_FALSE(Store().VerifyGameConstData());
    EXPECT_FALSE(Store().LoadLocalConstTable());
    EXPECT_EQ(Store().gameConstTable, nullptr);
}

TEST_F(DataStoreTest, TheChecksumSumsSignedBytes) {
    const uint8_t bytes[] = {0x01, 0xFF, 0x80};
    // As signed bytes the sum is 1 + (-1) + (-128) = -128. Read as unsigned bytes it would be 1 +
    // 255 + 128 = 384.
    EXPECT_EQ(DataStore::ByteSum(bytes), -128);
    EXPECT_EQ(DataStore::ByteSum({}), 0);
    // A file that does not exist gives no sum at all, which keeps it apart from an empty input,
    // whose sum is 0.
    EXPECT_EQ(DataStore::get_checksum(m_Folder.Path("none")), std::nullopt);
}

TEST_F(DataStoreTest, LoadersFillTheTablesOutOfTheConstantTable) {
    DataStore& store = Store();
    Calls calls;
    store.RequestCardTableData(calls.Record());
    // The loaders read the constant table already in memory, so they call back before returning
    // and no step has to run between the request and the check.
    EXPECT_EQ(calls.results, std::vector<int32_t>{0}) << "no table yet: no success";
    // The card numbers cover the cases the loader tells apart: 1011, 1021 and 1001 end up in the
    // car list, 1012 and 1015 are listed under 1011, and 991 appears in neither.
    store.gameConstTable = ConstTable({1011, 1012, 1015, 1021, 1001, 991});
    store.RequestCardTableData(calls.Record());
    store.RequestGameCrewLevelTable(calls.Record());
    store.RequestTrackTableData(calls.Record());
    EXPECT_EQ(calls.results, (std::vector<int32_t>{0, 1, 1, 1}));
    EXPECT_EQ(store.allCarList, (std::vector<int16_t>{1011, 1021, 1001}));
    EXPECT_EQ(*store.buildableCarDictionary.Find(1011), (std::vector<int32_t>{1012, 1015}));
    // A car without further cards still has an entry, with an empty list. The lookup is
    // dereferenced without a null check here, so a missing entry would crash the test rather than
    // fail it.
    EXPECT_TRUE(store.buildableCarDictionary.Find(1021)->empty());
    // The table starts with a 0 that is not in the constant table, so the values of 20008 to 20010
    // sit at positions 1 to 3.
    EXPECT_EQ(store.gameCrewOpenLvTable, (std::vector<int32_t>{0, 5, 10, 15}));
    EXPECT_EQ(store.stageRaceTrackTable.Count(), 41u);
    EXPECT_EQ(*store.stageRaceTrackTable.Find(9), (std::vector<int16_t>{1000, 923, 935}));
    // No stage progress: only stage 0's tracks count as seen.
    EXPECT_FALSE(RankData::get_instance()->GetMissionIsNewTrackTable(914));
    // A track that counts as seen has an entry here, and one that does not has none, so the count
    // is the number of seen tracks.
    EXPECT_EQ(RankData::get_instance()->missionIsNewTrack->trackTable.Count(), 2u);
}

TEST_F(DataStoreTest, TheTutorialSkipSendsItsHeaderAndSnapshotAndAppliesItsAnswer) {
    DataStore& store = Store();
    // The current step is sent in the header as 761. The answer brings 5, so a changed value
    // further down shows that the answer was applied and not the request.
    store.tutorial = 4;
    ValueMap money;
    for (const auto& [key, value] : {std::pair<int16_t, int32_t>{314, 10}, {315, 20}, {725, 30}, {321, 40}, {320, 50},
                                     {730, 60}, {626, 3}})
        money.Set(key, value);
    // 626 is put in beside the six balances to show that the snapshot selects its keys: it is
    // absent from the expected body below.
    store.UpdatePlayerMoneyInfo(money);
    Calls calls;
    store.RequestTutorialSkip(calls.Record());
    // The snapshot holds the values at build time.
    store.playerStar(999);
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 1; }));
    EXPECT_EQ(calls.results, std::vector<int32_t>{1});
    EXPECT_EQ(store.tutorial, 5);
    // Built by the peer's own writer, from the byte layout.
    Orvex::BodyWriter writer;
    Orvex::PutProperties(writer, {{761, 4}, {5, 1}});
    // 314 is 10 and not 999: the request was built inside RequestTutorialSkip, so the star value
    // set afterwards, but before the frame was received, does not reach the body.
    Orvex::PutProperties(writer, {{314, 10}, {315, 20}, {725, 30}, {321, 40}, {320, 50}, {730, 60}});
    const Bytes expected = writer.Take();
    const std::vector<Orvex::PeerFrame> frames = LobbyFrames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().body, expected);

    // A refusal changes nothing and still calls back once.
    auto refused = gc_ls_player_tutorial_skip_ans::New();
    refused->SetResult(23101);
    // The refusal carries a 761 of its own, so a store that applied the answer without looking at
    // its result would end up with tutorial 77 instead of 5.
    refused->GetAnswerInfo()->SetPropTable(761, 77);
    m_Lobby->Data().SetAnswer(Encode(*refused));
    store.RequestTutorialSkip(calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 2; }));
    EXPECT_EQ(calls.results.back(), 23101);
    EXPECT_EQ(store.tutorial, 5);

    // An answer that is not the answer class's bytes cannot be decoded.
    m_Lobby->Data().SetAnswer(Bytes{0x01});
    store.RequestTutorialSkip(calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 3; }));
    // The condition is never true, so this runs up to its limit and its result is ignored. It
    // leaves time for a second callback to arrive, which the exact list of results below would
    // then catch.
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(calls.results, (std::vector<int32_t>{1, 23101, 10025}));
    EXPECT_EQ(store.tutorial, 5);
}

// Two requests of one frame go out in order, each answered to its own callback.
TEST_F(DataStoreTest, TwoRequestsOfAFrameGoOutInOrder) {
    Store().tutorial = 1;
    // Both callbacks write to one list, so it records which answer came first as well as which
    // result went to which caller.
    std::vector<std::string> order;
    Store().RequestTutorialSkip([&](int32_t result) { order.push_back("skip:" + std::to_string(result)); });
    Store().RequestGameConfigData([&](int32_t result) { order.push_back("config:" + std::to_string(result)); });
    ASSERT_TRUE(RunUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"skip:1", "config:1"}));
    const std::vector<Orvex::PeerFrame> frames = LobbyFrames();
    ASSERT_GE(frames.size(), 2u);
    // The configuration request is the last frame and the tutorial skip the one before it.
    // Counting from the end keeps the check independent of frames sent while the scene was being
    // set up.
    EXPECT_EQ(frames[frames.size() - 2].id, Orvex::DataAnswers::kTutorialSkipRequestId);
    EXPECT_EQ(Store().Config(801), 1);
}

TEST_F(DataStoreTest, ThePlayerManagerReadsTheStore) {
    DataStore& store = Store();
    auto levels = game_player_level_table_info::New();
    for (const auto& [level, start] : {std::pair<int16_t, int32_t>{1, 100}, {2, 300}, {3, 600}}) {
        auto info = game_player_level_info::New();
        // 312 is the experience at which a level starts, so a level's range runs from its own
        // value to that of the next level.
        info->SetPropTable(312, start);
        levels->SetLevelTable(level, info);
    }
    store.gamePlayerLevelInfo = levels;
    store.playerLv(1);
    store.playerExp(150);
    PlayerDataManager& player = *PlayerDataManager::get_instance();
    // Level 1 runs from 100 to 300, so 150 gives (150 - 100) / (300 - 100) = 0.25.
    EXPECT_FLOAT_EQ(player.GetPlayerExpSlider(), 0.25f);
    store.playerLv(3);
    // Level 3 is the last in the table and has no next level to measure against. The bar reads
    // full even though 150 lies below the level's start of 600.
    EXPECT_FLOAT_EQ(player.GetPlayerExpSlider(), 1.0f);
    store.playerLv(7);
    EXPECT_FLOAT_EQ(player.GetPlayerExpSlider(), 0.0f) << "a level the table lacks";
    for (const auto& [kind, count] : {std::pair<int16_t, int32_t>{1, 0}, {2, 3}, {3, 5}})
        store.gachaTicketInfoDic.Set(kind, count);
    // The three counts add up to 8, so the result of 3 is not a total over all ticket kinds.
    EXPECT_EQ(player.GetPlayerCouponCount(), 3);
    store.playerCoin(10);
    player.AddPlayerCoin(-50);
    // 10 - 50 = -40: the manager adds the amount as it is and does not stop at zero.
    EXPECT_EQ(player.GetPlayerCoin(), -40);
    std::vector<int16_t> keys;
    const std::shared_ptr<player_money_info> snapshot = player.Get_player_money_info();
    for (const auto& [key, value] : snapshot->GetPropTable())
        keys.push_back(key);
    // The snapshot has all six keys in a fixed order, though this test sets only the coins. The
    // order in which the store received its values plays no part.
    EXPECT_EQ(keys, (std::vector<int16_t>{314, 315, 725, 321, 320, 730}));
}

TEST_F(DataStoreTest, EnergyComesBackByWholePeriods) {
    DataStore& store = Store();
    auto config = game_config_info::New();
    // A charge takes 600 seconds, and energy is filled up to 5. The cases below are all worked out
    // from these two values.
    config->SetPropTable(20078, 600);
    config->SetPropTable(20079, 5);
    store.gameConfigInfo = config;
    store.playerBattery(2);
    store.playerBatteryTime(static_cast<int32_t>(kNow - 1500));
    BatteryManager& battery = *BatteryManager::get_instance();
    // 1500 seconds hold two whole periods, so energy goes from 2 to 4 and the time moves on by
    // 1200 to kNow - 300. The remaining wait is 600 - 300 = 300 seconds. Asking for the text also
    // applies the charges, so the calls here cannot be reordered freely.
    EXPECT_EQ(battery.GetRemainTimeString(), "05:00");
    EXPECT_EQ(battery.get_remainCnt(), 4);
    EXPECT_EQ(battery.get_m_chargedTime(), kNow - 300);
    store.playerBatteryTime(static_cast<int32_t>(kNow - 1800));
    // Energy is 4 by now. Of the three periods in 1800 seconds only one is used, since 5 is the
    // limit. The time moves from kNow - 1800 to kNow - 1200, and 600 - 1200 = -600 seconds is
    // shown as -10:00.
    EXPECT_EQ(battery.GetRemainTimeString(), "-10:00") << "one charge fits, the time moves one period only";
    EXPECT_EQ(battery.get_remainCnt(), 5);
    EXPECT_EQ(battery.get_m_chargedTime(), kNow - 1200);
    // With energy at its limit there is nothing to wait for and the text is empty. The same time
    // gave -10:00 a moment ago because the charge happened during that call.
    EXPECT_EQ(battery.GetRemainTimeString(), "");
    store.playerBattery(1);
    store.playerBatteryTime(static_cast<int32_t>(kNow + 700));
    // The last charge lies 700 seconds in the future, which would make the wait 600 + 700 = 1300
    // seconds, longer than a whole period. This has its own text, apart from the plain error for a
    // time of 0.
    EXPECT_EQ(battery.GetRemainTimeString(), "error2");
    store.playerBatteryTime(0);
    EXPECT_EQ(battery.GetRemainTimeString(), "error");
    // A period of 0 counts nothing rather than dividing by it.
    config->SetPropTable(20078, 0);
    store.playerBatteryTime(static_cast<int32_t>(kNow - 1500));
    EXPECT_EQ(battery.GetRemainTimeString(), "error");
    // Energy stays at 1 although 1500 seconds have passed, because no charge can be counted
    // without a period.
    EXPECT_EQ(battery.get_remainCnt(), 1);
}

// The device's clock reads local time; the server time of a money answer makes the energy text the
// same in any zone.
TEST_F(DataStoreTest, EnergyFollowsTheServerClockInAnotherZone) {
    const char* const zone = std::getenv("TZ");
    // Copied before setenv is called, since changing the environment can invalidate the pointer
    // that getenv returned.
    const std::string previous = zone != nullptr ? zone : "";
    // In the POSIX notation the sign is reversed: KST-9 is nine hours ahead of UTC. The new zone
    // takes effect for the C library with the tzset call that follows.
    setenv("TZ", "KST-9", 1);
    tzset();
    DataStore& store = Store();
    auto config = game_config_info::New();
    config->SetPropTable(20078, 600);
    config->SetPropTable(20079, 5);
    store.gameConfigInfo = config;
    ValueMap money;
    money.Set(622, static_cast<int32_t>(kNow));
    money.Set(626, 2);
    money.Set(627, static_cast<int32_t>(kNow - 1500));
    store.UpdatePlayerMoneyInfo(money);
    // The text and the gap are taken while the zone is still changed, and checked only after it
    // has been put back, so the zone does not leak into later tests of the same process.
    const std::string text = BatteryManager::get_instance()->GetRemainTimeString();
    const int64_t gap = Common::Util::timeGap;
    // A variable that was not set before is removed again rather than written, which leaves the
    // environment as the test found it.
    if (zone != nullptr)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // The gap is server time minus local time, 0 - 9 * 3600 = -32400 seconds. Added to the local
    // clock it gives kNow again, so the 1500 seconds and the 05:00 come out as in the test without
    // a zone.
    EXPECT_EQ(gap, -9 * 3600) << "the local clock runs nine hours ahead";
    EXPECT_EQ(text, "05:00");
    // Only the text was asked for, yet the store's energy has risen from 2 to 4:
    // GetRemainTimeString writes the counted charges back to the store.
    EXPECT_EQ(store.playerBattery(), 4);
}

// Merged stages replace theirs and go last; the others keep their entries.
TEST_F(DataStoreTest, AStageTableMergeReplacesOnlyTheStagesItNames) {
    StageState& stages = *StageManager::GetState();
    player_stage_table_info first;
    auto two = player_stage_info::New();
    for (int16_t stage : {1, 2, 3})
        first.SetStageTable(stage, stage == 2 ? two : player_stage_info::New());
    stages.UpdatePlayerStageTable(first);
    player_stage_table_info update;
    auto three = player_stage_info::New();
    update.SetStageTable(3, three);
    stages.UpdatePlayerStageTable(update);
    std::vector<int16_t> order;
    for (const auto& [stage, entry] : stages.m_player_stage_table->GetStageTable())
        order.push_back(stage);
    // Stage 3 is taken out and added at the end, where it already was, so the order reads the same
    // as before the merge.
    EXPECT_EQ(order, (std::vector<int16_t>{1, 2, 3}));
    std::shared_ptr<player_stage_info> kept;
    ASSERT_TRUE(stages.m_player_stage_table->GetStageTable(3, kept));
    EXPECT_NE(kept, three) << "a copy is kept";
    ASSERT_TRUE(stages.m_player_stage_table->GetStageTable(2, kept));
    EXPECT_NE(kept, nullptr);
}

// The second loader reports 0: a refresh raises only errorResult, with 0.
TEST_F(DataStoreTest, AMissionRefreshEndsInErrorResultZero) {
    // The handlers below capture nothing, and a local static is what such a lambda can still
    // reach. It outlives the test body, so it is cleared first in case the test runs more than
    // once in a process.
    static std::vector<std::string> s_Raised;
    s_Raised.clear();
    MissionDataManager& missions = *MissionDataManager::get_instance();
    EXPECT_EQ(missions.store, DataManager::get_instance());
    auto* success = MakeDelegate<RefreshMissionDataSuccess>([] { s_Raised.push_back("success"); });
    auto* error = MakeDelegate<ErrorResult>([](int32_t code) { s_Raised.push_back("error:" + std::to_string(code)); });
    auto* again = MakeDelegate<ErrorResult>([](int32_t code) { s_Raised.push_back("again:" + std::to_string(code)); });
    missions.add_refreshMissionDataSuccess(success);
    missions.add_errorResult(error);
    missions.add_errorResult(again);
    missions.RefreshMissionGameDataInfo();
    // Both handlers run in the order they were added, and the success handler is absent although
    // it was registered.
    EXPECT_EQ(s_Raised, (std::vector<std::string>{"error:0", "again:0"}));
    missions.remove_errorResult(error);
    missions.RefreshMissionGameDataInfo();
    EXPECT_EQ(s_Raised.back(), "again:0");
    // Two entries from the first refresh and one from the second: removing one handler leaves the
    // other registered.
    EXPECT_EQ(s_Raised.size(), 3u);
    // A race without a record gives -1, while the count of completed missions starts from 0.
    EXPECT_EQ(missions.GetMissionRaceAp(3), -1);
    EXPECT_EQ(missions.GetMissionCompleteCount(), 0);
}

// race_complete (606) of the real current-stage records decides the race a reset clears.
TEST_F(DataStoreTest, TheResettableRaceIsTheHighestCompleteOneButTheLast) {
    struct Case { std::vector<std::pair<int16_t, int32_t>> races; int32_t expected; };
    // An expected 0 means there is no race to reset, either because none is complete or because
    // the last one is. In the fourth case race 1 is not complete and the answer is still 2, so the
    // complete races need not start at 1.
    const Case cases[] = {
        {{{1, 1}, {2, 1}, {3, 0}}, 2},
        {{{1, 1}, {2, 1}, {3, 1}}, 0},
        {{{1, 0}, {2, 0}, {3, 0}}, 0},
        {{{1, 0}, {2, 1}, {3, 0}}, 2},
        // Race 2 is missing and counts as not complete.
        {{{1, 1}, {3, 0}, {4, 0}}, 1},
        {{{2, 1}, {3, 1}}, 0},
    };
    StageState& stages = *StageManager::GetState();
    for (const Case& c : cases) {
        player_stage_current_table_info current;
        for (const auto& [number, complete] : c.races) {
            auto race = player_stage_current_info::New();
            race->SetPropTable(606, complete);
            current.SetStageCurrentTable(number, race);
        }
        // The update has to replace the whole table. The last case shows it: if race 4 of the case
        // before were still there, race 3 would no longer be the last and the result would be 3
        // instead of 0.
        stages.UpdatePlayerStageCurrentTable(current);
        EXPECT_EQ(stages.m_curLastRankedRaceNo, c.expected) << c.races.size() << " races, first " << c.races[0].first;
    }
}

// A stage of kind 2 (603) in the stage table does not raise the highest stage whose tracks count
// as seen.
TEST_F(DataStoreTest, SeenTracksStopBeforeAStageOfKindTwo) {
    DataStore& store = Store();
    StageState& stages = *StageManager::GetState();
    store.gameConstTable = ConstTable({});
    auto kindTwo = game_stage_info::New();
    kindTwo->SetPropTable(603, 2);
    store.gameConstTable->GetStageTableInfo()->SetStageTable(4, kindTwo);
    store.gameConstTable->GetStageTableInfo()->SetStageTable(3, game_stage_info::New());
    Calls calls;
    // Must come before the track request, because this is what hands the constant table's stages
    // to the stage state, and the kind of stage 4 is read from there.
    stages.RequestStage(calls.Record());
    stages.m_player_stage_table = player_stage_table_info::New();
    // Progress includes stage 4, which is of kind 2, and 501, which the stage table does not list.
    // Neither raises the highest stage above 3.
    for (int16_t stage : {1, 3, 4, 501})
        stages.m_player_stage_table->SetStageTable(stage, player_stage_info::New());
    store.RequestTrackTableData(calls.Record());
    EXPECT_EQ(calls.results, (std::vector<int32_t>{1, 1}));
    // Stages 0 to 3: 914, 917, 932, 934; stage 4's 930 and 990 stay unseen.
    EXPECT_EQ(RankData::get_instance()->missionIsNewTrack->trackTable.Count(), 4u);
    EXPECT_FALSE(RankData::get_instance()->GetMissionIsNewTrackTable(934));
    EXPECT_EQ(RankData::get_instance()->missionIsNewTrack->trackTable.Find("930"), nullptr);
}

TEST_F(DataStoreTest, StageTexts) {
    // Each of these keys gets a text made of the key and one placeholder. An expected "{0}"
    // therefore means that the text was returned without an argument filled in, as with
    // SUI_TITLE_D3 below.
    KeyTexts texts{"MODE_BOSS", "MODE_ELIMINATION_OR_TIME_ATTACK", "MODE_NORMAL", "SUI_TITLE_D3"};
    StageState& stages = *StageManager::GetState();
    // The cases sit on both sides of the limits: 501 and 504 are shown as Bonus, while 500 and 505
    // keep their number.
    for (const auto& [stage, text] : {std::pair<int32_t, const char*>{501, "Bonus"}, {504, "Bonus"}, {500, "500"},
                                      {505, "505"}}) {
        stages.m_stageNo = stage;
        EXPECT_EQ(stages.get_stageNoString(), text) << stage;
    }
    EXPECT_EQ(StageManager::GetDifficultString(0), "");
    EXPECT_EQ(StageManager::GetDifficultString(7), "");
    EXPECT_EQ(StageManager::GetDifficultString(3), "SUI_TITLE_D3 {0}");
    // The first argument selects the text and also which of the other two is shown: 5 uses the
    // third argument, 4 and 1 use the second.
    EXPECT_EQ(StageManager::GetMissionModeSubject(5, 2, 3), "MODE_ELIMINATION_OR_TIME_ATTACK 3");
    EXPECT_EQ(StageManager::GetMissionModeSubject(4, 2, 3), "MODE_BOSS 2");
    EXPECT_EQ(StageManager::GetMissionModeSubject(1, 2, 3), "MODE_NORMAL 2");
    Calls calls;
    stages.RequestStage(calls.Record());
    EXPECT_EQ(calls.results, std::vector<int32_t>{0}) << "no constant table";
    Store().gameConstTable = ConstTable({});
    stages.RequestStage(calls.Record());
    EXPECT_EQ(calls.results.back(), 1);
    // The same object, not a copy: the stage state shares the table held inside the constant
    // table.
    EXPECT_EQ(stages.m_stage_table, Store().gameConstTable->GetStageTableInfo());
}

// The balances the store and the peer both hold, in the money record's order.
class StageRequestTest : public DataStoreTest {
protected:
    using Kind = Orvex::StageAnswers::Kind;
    using Properties = Orvex::StageAnswers::Properties;

    // The peer compares the money record of a request with the balances it holds and refuses on a
    // difference, so both sides are given the same amounts before any request is made.
    StageRequestTest() { HoldMoney(m_Lobby->Stage()); }
    StageState& Stages() { return *StageManager::GetState(); }
    // Runs until the callback has been called once more and returns the peer's record of the request.
    Orvex::StageAnswers::Request Answered(Calls& calls, size_t count) {
        // The count is the total in calls so far, not the number of new results, so a test that
        // reuses one recorder passes 1, 2, 3 and so on. EXPECT is used because ASSERT cannot
        // return from a function that has a return value.
        EXPECT_TRUE(RunUntil([&] { return calls.results.size() == count; }));
        const auto requests = m_Lobby->Stage().GetRequests();
        return requests.empty() ? Orvex::StageAnswers::Request{} : requests.back();
    }
    // The peer answers the next request of this kind, once it passes the peer's checks, with this
    // record as a success.
    template <typename Answer>
    void Hand(Kind kind, Answer& answer) {
        // Changes the caller's record and encodes it at once, so whatever the answer should
        // contain has to be set before this call.
        answer.SetResult(1);
        m_Lobby->Stage().SetAnswer(kind, Encode(answer));
    }
    static std::shared_ptr<player_stage_current_table_info> Races(std::initializer_list<int32_t> complete) {
        auto table = player_stage_current_table_info::New();
        // Races are numbered from 1 by position: Races({1, 1, 0}) makes races 1 and 2 complete and
        // leaves race 3 open.
        int16_t race = 1;
        for (int32_t value : complete) {
            auto entry = player_stage_current_info::New();
            entry->SetPropTable(606, value);
            table->SetStageCurrentTable(race++, entry);
        }
        return table;
    }
};

// Opening a stage sends 601, 603 and 5 with the money record; the answer replaces both progress
// tables, and a reset sends the race it clears and merges the stage table it gets back.
TEST_F(StageRequestTest, OpeningAndResettingAStageFollowThePeer) {
    StageState& stages = Stages();
    Calls calls;
    stages.RequestPlayerStageOpen(7, 1, calls.Record());
    Orvex::StageAnswers::Request sent = Answered(calls, 1);
    EXPECT_EQ(calls.results, std::vector<int32_t>{1});
    EXPECT_EQ(sent.kind, Kind::kStageNewOpen);
    EXPECT_EQ(sent.header, (Properties{{601, 7}, {603, 1}, {5, 1}}));
    EXPECT_EQ(sent.money, Money());
    EXPECT_EQ(stages.m_stageNo, 7);
    ASSERT_NE(stages.m_player_stage_current_table, nullptr);
    EXPECT_EQ(stages.m_player_stage_current_table->GetPropTable(605), 7) << "the peer's current stage";

    // The peer's player does not hold these balances: nothing changes, the code reaches the caller.
    const auto keptTable = stages.m_player_stage_table;
    const auto keptCurrent = stages.m_player_stage_current_table;
    // Only the first balance differs from what the store sends, 4 instead of 3, and that is enough
    // for the whole request to be refused.
    m_Lobby->Stage().SetBalances({4, 1500, 20, 0, 2, 9});
    stages.RequestPlayerStageOpen(8, 0, calls.Record());
    Answered(calls, 2);
    EXPECT_EQ(calls.results.back(), Orvex::StageAnswers::kMismatch);
    // Stage 8 was asked for but 7 stays: the stage number is taken over only on success. The reset
    // further down relies on this, as it sends the number as 601.
    EXPECT_EQ(stages.m_stageNo, 7);
    EXPECT_EQ(stages.m_player_stage_table, keptTable);
    EXPECT_EQ(stages.m_player_stage_current_table, keptCurrent);
    m_Lobby->Stage().SetBalances({3, 1500, 20, 0, 2, 9});

    stages.m_player_stage_table = player_stage_table_info::New();
    for (int16_t stage : {6, 7})
        stages.m_player_stage_table->SetStageTable(stage, player_stage_info::New());
    stages.UpdatePlayerStageCurrentTable(*Races({1, 1, 0}));
    ASSERT_EQ(stages.m_curLastRankedRaceNo, 2);
    gc_ls_player_stage_race_rest_ans reset;
    // Differs from the table held now, where races 1 and 2 are complete. Taking this answer over
    // moves the resettable race from 2 to 1.
    reset.SetStageCurTableInfo(Races({1, 0, 0}));
    auto seven = player_stage_info::New();
    seven->SetPropTable(605, 11);
    reset.GetStageTableInfo()->SetStageTable(7, seven);
    Hand(Kind::kStageRaceReset, reset);
    // The peer resets only a race it holds as finished.
    m_Lobby->Stage().SetFinishedRaces({1, 2});
    stages.RequestRaceReset(calls.Record());
    sent = Answered(calls, 3);
    EXPECT_EQ(calls.results.back(), 1);
    // 307 is the resettable race as it stood when the request was built, 2, and not the 1 that
    // follows from the answer.
    EXPECT_EQ(sent.header, (Properties{{601, 7}, {307, 2}, {5, 1}}));
    EXPECT_EQ(sent.money, Money());
    EXPECT_EQ(stages.m_curLastRankedRaceNo, 1);
    std::shared_ptr<player_stage_info> merged;
    ASSERT_TRUE(stages.m_player_stage_table->GetStageTable(7, merged));
    // The 11 was set only on the answer's record, so finding it here shows that stage 7 was
    // replaced by the merge.
    EXPECT_EQ(merged->GetPropTable(605), 11);
    EXPECT_TRUE(stages.m_player_stage_table->GetStageTable(6, merged)) << "a stage not named keeps its entry";
}

// The table and ranking requests send their keys in order, with money only on the player's pairs,
// and keep their answers' records.
TEST_F(StageRequestTest, TableAndRankingRequestsKeepTheirAnswers) {
    StageState& stages = Stages();
    Calls calls;
    gc_ls_game_stage_reward_table_ans rewards;
    rewards.GetStageRewardInfo()->SetStageRewardTable(5, game_item_info::New());
    Hand(Kind::kStageRewardTable, rewards);
    stages.RequestStageReward(calls.Record());
    Orvex::StageAnswers::Request sent = Answered(calls, 1);
    EXPECT_EQ(sent.header, (Properties{{5, 1}}));
    EXPECT_TRUE(sent.money.empty());
    ASSERT_NE(stages.m_stage_reward_table, nullptr);
    EXPECT_EQ(stages.m_stage_reward_table->GetStageRewardTable().Count(), 1u);

    gc_ls_game_stage_race_table_ans races;
    races.GetRaceTableInfo()->SetStageRaceTable(2, game_stage_race_info::New());
    Hand(Kind::kStageRaceTable, races);
    stages.RequestStageInfo(9, calls.Record());
    sent = Answered(calls, 2);
    EXPECT_EQ(sent.header, (Properties{{601, 9}, {5, 1}}));
    ASSERT_NE(stages.m_raceTable, nullptr);
    EXPECT_EQ(stages.m_raceTable->GetStageRaceTable().Count(), 1u);
    // One answer fills three tables: the races, their positions and their conditions. The last two
    // were not filled in by the test and still have to be present.
    EXPECT_NE(stages.m_racePosTable, nullptr);
    EXPECT_NE(stages.m_raceConTable, nullptr);

    stages.RequestStageRaceWorldRanking(9, 3, calls.Record());
    sent = Answered(calls, 3);
    EXPECT_EQ(sent.header, (Properties{{601, 9}, {307, 3}, {5, 1}}));
    EXPECT_EQ(sent.money, Money());
    EXPECT_NE(stages.m_playerStageRaceWorldRankInfo, nullptr);
    // Both ranking requests store their result in this field. Emptying it in between makes the
    // check after the second request prove that request's own answer.
    stages.m_playerStageRaceWorldRankInfo.reset();
    stages.RequestSPMissionRaceWorldRanking(12, calls.Record());
    sent = Answered(calls, 4);
    EXPECT_EQ(sent.kind, Kind::kMissionRaceWorldRank);
    EXPECT_EQ(sent.header, (Properties{{305, 12}, {5, 1}}));
    EXPECT_NE(stages.m_playerStageRaceWorldRankInfo, nullptr);
    EXPECT_NE(stages.m_playerStageRaceSurroundWorldRankInfo, nullptr);

    gc_ls_player_mission_table_ans missions;
    auto twelve = game_mission_info::New();
    twelve->SetPropTable(201, 3);
    missions.GetMissionTableInfo()->SetMissionTable(12, twelve);
    Hand(Kind::kMissionTable, missions);
    stages.RequestSpecialMissionTableInfo(calls.Record());
    sent = Answered(calls, 5);
    EXPECT_EQ(sent.header, (Properties{{5, 1}}));
    EXPECT_EQ(sent.money, Money());
    EXPECT_EQ(calls.results, (std::vector<int32_t>{1, 1, 1, 1, 1}));
    EXPECT_NE(stages.m_specialMissionProgressTable, nullptr);
    // The selection is only a number. Difficulty and race tables are looked up under it at each
    // call, so setting the field is enough to switch missions.
    stages.m_selectedSpecialMissionNo = 12;
    EXPECT_EQ(stages.get_selectedSpecialMissionDifficultyNo(), 3);
    EXPECT_NE(stages.get_specialMissionRacePosTable(), nullptr);
    stages.m_selectedSpecialMissionNo = 13;
    // Mission 13 is not in the table received, and the getters answer with 0 and null instead of
    // failing. A caller has to check the race tables for null.
    EXPECT_EQ(stages.get_selectedSpecialMissionDifficultyNo(), 0);
    EXPECT_EQ(stages.get_specialMissionRaceConTable(), nullptr);
}

// The track pool is always fetched: header 5 = 1 alone, and the store keeps its table.
TEST_F(StageRequestTest, TheTrackPoolIsFetchedAndKept) {
    gc_ls_game_track_pool_ans pool;
    auto track = game_track_pool_info::New();
    track->SetPropTable(701, 4);
    pool.GetTrackPoolTableInfo()->SetTrackTable(914, track);
    Hand(Kind::kTrackPool, pool);
    Calls calls;
    Store().RequestTrackPoolData(calls.Record());
    const Orvex::StageAnswers::Request sent = Answered(calls, 1);
    EXPECT_EQ(calls.results, std::vector<int32_t>{1});
    EXPECT_EQ(sent.kind, Kind::kTrackPool);
    EXPECT_EQ(sent.header, (Properties{{5, 1}}));
    EXPECT_TRUE(sent.money.empty());
    ASSERT_NE(Store().trackPoolTable, nullptr);
    std::shared_ptr<game_track_pool_info> kept;
    ASSERT_TRUE(Store().trackPoolTable->GetTrackTable(914, kept));
    EXPECT_EQ(kept->GetPropTable(701), 4);

    // An answer that cannot be decoded keeps the table held.
    m_Lobby->Stage().SetAnswer(Kind::kTrackPool, Bytes{0x01});
    Store().RequestTrackPoolData(calls.Record());
    Answered(calls, 2);
    EXPECT_EQ(calls.results.back(), 10025);
    // Track 914 comes from the first answer. Finding it again shows that the table is replaced
    // only after a new one has been decoded.
    EXPECT_TRUE(Store().trackPoolTable->GetTrackTable(914, kept));
}

// The gacha table is fetched with header 5 = 1 alone and kept as the peer lists it; the gacha
// manager's list then replaces it, in its own order, with its own records.
TEST_F(DataStoreTest, TheGachaTableIsFetchedAndAListReplacesIt) {
    // Gacha 2 is registered before 1, yet the store's table comes out as 1, 2, so the order is
    // that of the peer's answer. The first two values, 315 and 500, are read back below as 512 and
    // 513.
    m_Lobby->Items().SetGacha(2, {315, 500, 3, {2451, 2452}});
    m_Lobby->Items().SetGacha(1, {320, 1, 0, {1011}});
    Calls calls;
    Store().RequestGachaTableData(calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 1; }));
    EXPECT_EQ(calls.results, std::vector<int32_t>{1});
    const auto requests = m_Lobby->Items().GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, Orvex::ItemAnswers::Kind::kGachaTable);
    EXPECT_EQ(requests[0].header, (Orvex::ItemAnswers::Properties{{5, 1}}));
    EXPECT_TRUE(requests[0].money.empty());
    std::vector<int16_t> numbers;
    for (const auto& [gachaNo, gacha] : Store().gachaTableDictionary)
        numbers.push_back(gachaNo);
    EXPECT_EQ(numbers, (std::vector<int16_t>{1, 2}));
    const std::shared_ptr<game_gacha_info>* two = Store().gachaTableDictionary.Find(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ((*two)->GetPropTable(512), 315);
    EXPECT_EQ((*two)->GetPropTable(513), 500);
    EXPECT_EQ((*two)->GetCardList(), (std::vector<int16_t>{2451, 2452}));

    GachaTable list;
    auto four = game_gacha_info::New();
    auto three = game_gacha_info::New();
    list.Set(4, four);
    list.Set(3, three);
    Store().UpdateGachaList(list);
    numbers.clear();
    for (const auto& [gachaNo, gacha] : Store().gachaTableDictionary)
        numbers.push_back(gachaNo);
    EXPECT_EQ(numbers, (std::vector<int16_t>{4, 3})) << "the list's order, nothing of the old table";
    // The store keeps the list's own records, so this compares pointers and not contents.
    EXPECT_EQ(*Store().gachaTableDictionary.Find(4), four);
}

// Making a clan mission sends its key (618), then 5, with the money record; the answer's 619 becomes
// the mission number and the key is spent. A key the peer does not offer changes nothing.
TEST_F(StageRequestTest, AClanMissionIsMadeUnderItsOfferedKeyOnce) {
    StageState& stages = Stages();
    stages.clanMissionKey = 4711;
    // The peer will accept the key 4711 once and answer with mission number 36.
    m_Lobby->Clan().OfferClanMission(4711, 36);
    Calls calls;
    stages.RequestMakeClanMission(calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 1; }));
    EXPECT_EQ(calls.results, std::vector<int32_t>{1});
    auto requests = m_Lobby->Clan().GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, Orvex::ClanAnswers::Kind::kMakeClanMission);
    EXPECT_EQ(requests[0].header, (Properties{{618, 4711}, {5, 1}}));
    EXPECT_EQ(requests[0].money, Money());
    EXPECT_EQ(requests[0].missionKeyField, 0) << "the key travels in the header";
    EXPECT_EQ(stages.clanMissionNo, 36);
    EXPECT_EQ(stages.clanMissionKey, 0);

    // The offer is spent: the same key again is refused and leaves both fields as they were.
    stages.clanMissionKey = 4711;
    // Set to a number other than 36, since the value left by the first request would look the same
    // whether or not the refusal had changed it.
    stages.clanMissionNo = 5;
    stages.RequestMakeClanMission(calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 2; }));
    EXPECT_EQ(calls.results.back(), Orvex::ClanAnswers::kMismatch);
    requests = m_Lobby->Clan().GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].fault, "no clan mission is offered under this key");
    EXPECT_EQ(stages.clanMissionNo, 5);
    // The key is reset to 0 only on success. After a refusal it stays in the field.
    EXPECT_EQ(stages.clanMissionKey, 4711);
}

// The mission record's end time (359) decides the refresh and the remaining-time text; without a
// record the mission reads as ended.
TEST_F(DataStoreTest, TheMissionsEndDecidesItsRefreshAndItsText) {
    KeyTexts texts{"DAY", "HOUR", "LABEL_SHORT_REMAIN_NONE", "MIN", "REMAIN_DAY", "REMAIN_HOUR", "REMAIN_MIN"};
    MissionDataManager& missions = *MissionDataManager::get_instance();
    EXPECT_EQ(missions.get_missionNo(), 0);
    // Without a record there is no end time, so a refresh is due and the text is the one for no
    // time left.
    EXPECT_TRUE(missions.IsRefreshMissionData());
    EXPECT_EQ(missions.GetMissionRemainTime(1), "LABEL_SHORT_REMAIN_NONE {0}");
    Store().missionInfo = game_mission_info::New();
    Store().missionInfo->SetPropTable(305, 12);
    EXPECT_EQ(missions.get_missionNo(), 12);
    // left is the number of seconds until the end. day is the text expected for the argument 1 and
    // remain the one for 0; the two differ in their text keys, not in the number shown.
    struct Case { int64_t left; bool refresh; const char* day; const char* remain; };
    // Only the largest whole unit is shown, rounded down: 97200 seconds is 1 day and 3 hours and
    // reads 1 day, 150 seconds reads 2 minutes. A refresh is already due before the end: at 90
    // seconds left it is, at 150 it is not.
    const Case cases[] = {
        {86400 + 3 * 3600, false, "DAY 1", "REMAIN_DAY 1"},
        {3 * 3600 + 59, false, "HOUR 3", "REMAIN_HOUR 3"},
        {150, false, "MIN 2", "REMAIN_MIN 2"},
        {90, true, "MIN 1", "REMAIN_MIN 1"},
        {59, true, "LABEL_SHORT_REMAIN_NONE {0}", "LABEL_SHORT_REMAIN_NONE {0}"},
        {-600, true, "LABEL_SHORT_REMAIN_NONE {0}", "LABEL_SHORT_REMAIN_NONE {0}"},
    };
    for (const Case& c : cases) {
        Store().missionInfo->SetPropTable(359, static_cast<int32_t>(kNow + c.left));
        EXPECT_EQ(missions.IsRefreshMissionData(), c.refresh) << c.left;
        EXPECT_EQ(missions.GetMissionRemainTime(1), c.day) << c.left;
        EXPECT_EQ(missions.GetMissionRemainTime(0), c.remain) << c.left;
    }
    auto race = game_mission_race_info::New();
    Store().missionRaceInfoDic.Set(3, race);
    EXPECT_EQ(missions.GetMissionRaceInfo(3), race);
    // An unknown race number gives null, which the caller has to check for.
    EXPECT_EQ(missions.GetMissionRaceInfo(4), nullptr);
}

} // namespace
} // namespace Game
