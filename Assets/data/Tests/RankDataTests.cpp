// Assets/data/Tests/RankDataTests.cpp
// The record store over a folder of its own: made from the files, each mark saved by the operation
// that changes it, files refused for their size kept, and the registry's error counter answered.
#include "Assets/data/RankData.h"

#include "Assets/data/GameDataFormatter.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Logging/Log.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Game {
namespace {

class RankDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RankData::m_path = m_Folder.Path("records");
        std::filesystem::create_directories(RankData::m_path);
        Tovrel::Logging::Log::AddError([this](std::string_view message, auto) { m_Errors.emplace_back(message); });
    }
    void TearDown() override {
        Tovrel::Logging::Log::RemoveAll();
        RankData::get_instance()->InitLocalClasses();
        GameDataFormatter::SetMaxFileBytes(GameDataFormatter::kDefaultMaxFileBytes);
        AuthConnector::playerID = 0;
    }
    std::filesystem::path File(const std::string& name) const { return std::filesystem::path(RankData::m_path) / name; }
    std::string Read(const std::string& name) const {
        std::ifstream file(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }
    // The store made again from the files.
    RankData& Reopen() {
        RankData::get_instance()->InitLocalClasses();
        return *RankData::get_instance();
    }
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(RankData::m_path),
                                                 std::filesystem::directory_iterator()));
    }

    Orvex::TemporaryFolder m_Folder;
    std::vector<std::string> m_Errors;
};

TEST_F(RankDataTest, AnEmptyFolderGivesEveryDefaultAndWritesNothing) {
    RankData& store = *RankData::get_instance();
    EXPECT_EQ(store.mainLeagueRewardIcon->enterStamp, std::vector<bool>(3, false));
    EXPECT_EQ(store.leagueRankData->leagueNo, 0);
    EXPECT_TRUE(store.cupClassRankInTrack->classTable.Empty());
    EXPECT_TRUE(store.toolTipData->tipHash.empty());
    EXPECT_FALSE(store.isCupT1ClosedPopupShown->isShown);
    EXPECT_EQ(store.practiceData, nullptr) << "loaded on demand only";
    EXPECT_EQ(FileCount(), 0u);
    EXPECT_TRUE(m_Errors.empty());
    EXPECT_EQ(RankData::kRecordFileNames.size(), 22u);
}

// Damaged files read as defaults with a line each; the others are read.
TEST_F(RankDataTest, ReadsEachFileAndTakesDamagedOnesAsDefaults) {
    Write("ClanData.mv", "{\"clanMatchSeason\":3,\"clanMemberLastVisitedTime\":0}");
    Write("LeagueRank.mv", "{\"leagueNo\":7}");
    Write("MainLeagueRewardIcon.mv", "{\"enterStamp\":[true]}");
    Write("CrewData.mv", "{\"playerCrewList\":[3,");
    Write("IsEvaluated.mv", "null");
    RankData& store = *RankData::get_instance();
    EXPECT_EQ(store.clanData->clanMatchSeason, 3);
    EXPECT_EQ(store.leagueRankData->leagueNo, 7);
    EXPECT_EQ(store.leagueRankData->classNo, 0);
    EXPECT_EQ(store.mainLeagueRewardIcon->enterStamp, std::vector<bool>{true});
    EXPECT_TRUE(store.crewData->playerCrewList.empty());
    EXPECT_FALSE(store.isEvaluated->isEval);
    ASSERT_EQ(m_Errors.size(), 2u);
    EXPECT_NE(m_Errors[0].find("CrewData.mv"), std::string::npos);
    EXPECT_NE(m_Errors[1].find("IsEvaluated.mv"), std::string::npos);
}

TEST_F(RankDataTest, CountsNetworkErrorsByCodeAndDetail) {
    RankData& store = *RankData::get_instance();
    EXPECT_TRUE(store.CountNetworkError(10031, "u", "e"));
    EXPECT_TRUE(store.CountNetworkError(10031, "u", "e"));
    EXPECT_EQ(Read("ClientErrorCount.mv"), "{\"dicError\":{\"10031\":{\"u, e\":2}}}");
    store.CountNetworkError(10040, "u", "e");
    // No connector: the link's address reads empty.
    store.CountNetworkError(10021, "", "");
    EXPECT_EQ(Read("ClientErrorCount.mv"),
              "{\"dicError\":{\"10031\":{\"u, e\":2},\"10040\":{\"\":1},\"10021\":{\"\":1}}}");
    EXPECT_EQ(Reopen().clientNetworkError->dicError.Count(), 3u);
    RankData::get_instance()->ClearNetworkError();
    EXPECT_FALSE(std::filesystem::exists(File("ClientErrorCount.mv")));
    EXPECT_TRUE(RankData::get_instance()->get_NetworkError().dicError.Empty());
}

// Installed, the store answers the link's and the start-up's counting through the registry.
TEST_F(RankDataTest, AnswersTheRegistrysNetworkErrorCounter) {
    const Orvex::ModuleAreaDoors& doors = RankData::GetDoors();
    ASSERT_EQ(doors.doors.size(), 2u);
    EXPECT_FALSE(doors.doors[0].isFilled());
    RankData::InstallNetworkErrorCounter();
    EXPECT_TRUE(doors.doors[0].isFilled());
    INetworkErrorCounter& counter = Orvex::GetModuleInterface<INetworkErrorCounter>();
    counter.CountNetworkError(10032, "a", "b");
    counter.CountNetworkError(10032, "c", "d");
    EXPECT_EQ(counter.GetCount(10032), 2);
    EXPECT_EQ(counter.NetworkError().at("10032").at("c, d"), 1);
    EXPECT_EQ(Read("ClientErrorCount.mv"), "{\"dicError\":{\"10032\":{\"a, b\":1,\"c, d\":1}}}");
    counter.ClearNetworkError();
    EXPECT_TRUE(counter.NetworkError().empty());
    RankData::UninstallNetworkErrorCounter();
    EXPECT_FALSE(doors.doors[0].isFilled());
}

TEST_F(RankDataTest, MarksAreSavedByTheOperationsThatChangeThem) {
    RankData& store = *RankData::get_instance();
    EXPECT_TRUE(store.SetToolTipShow(LEAGUE));
    EXPECT_TRUE(store.IsToolTipShow(LEAGUE));
    store.SetToolTipShow(LEAGUE);
    EXPECT_EQ(Read("toolTipShow.mv"), "{\"tipHash\":[1,1]}") << "duplicates are kept";
    EXPECT_FALSE(store.IsToolTipShow(CLAN));

    store.SetRecentLeagueNo(4);
    EXPECT_FALSE(store.IsLeagueButtonNew(4));
    EXPECT_TRUE(store.IsLeagueButtonNew(5));
    store.SetRecentClanMissionNo(2);
    EXPECT_TRUE(store.IsClanMissionButtonNew(3));
    EXPECT_TRUE(store.IsCupButtonNew(1, 0)) << "a class never set";
    store.SetRecentCupNo(1, 12);
    EXPECT_FALSE(store.IsCupButtonNew(1, 12));
    EXPECT_TRUE(store.IsCupButtonNew(1, 13));
    EXPECT_EQ(Read("MainMenuButtonNewData.mv"),
              "{\"recentLeagueNo\":4,\"recentCupNoTable\":{\"1\":\"12\"},\"recentClanMissionNo\":2}");

    EXPECT_FALSE(store.IsClanResultShow(5));
    EXPECT_TRUE(store.IsClanResultShow(5));
    store.set_ClanMemberLastVisitedTime(99);
    EXPECT_EQ(Read("ClanData.mv"), "{\"clanMatchSeason\":5,\"clanMemberLastVisitedTime\":99}");
    store.ResetClanData();
    EXPECT_EQ(store.get_LastestClanMatchSeason(), 0);

    const int16_t crew[] = {3, 17};
    store.SetOldPlayerCrewInfo(crew);
    store.SetOldPlayerCrewInfo(crew);
    EXPECT_EQ(store.GetOldPlayerCrewList().size(), 4u);
    store.SetOldPlayerALLCrewInfo(crew);
    EXPECT_EQ(Read("CrewData.mv"), "{\"playerCrewList\":[3,17]}");

    store.SetCupPointOldData(2, 340);
    EXPECT_EQ(store.CupOldPoint(), 340);
    EXPECT_EQ(store.CupOldPointLv(), 2);
    EXPECT_FALSE(store.IsT1ClosedPopupShown());
    EXPECT_TRUE(store.IsT1ClosedPopupShown());
    store.SetIsEvaluatedValue(true, false);
    bool isEval = false, isDone = true;
    store.GetIsEvaluatedValue(isEval, isDone);
    EXPECT_TRUE(isEval);
    EXPECT_FALSE(isDone);

    EXPECT_TRUE(store.GetEnterStamp(3));
    EXPECT_TRUE(store.GetEnterStamp(-1));
    EXPECT_FALSE(store.GetEnterStamp(1));
    store.SetEnterStamp(3);
    EXPECT_FALSE(std::filesystem::exists(File("MainLeagueRewardIcon.mv"))) << "nothing set, nothing saved";
    store.SetEnterStamp(1);
    EXPECT_EQ(Read("MainLeagueRewardIcon.mv"), "{\"enterStamp\":[false,true,false]}");
    store.ResetEnterStamp();
    EXPECT_FALSE(store.GetEnterStamp(1));

    AuthConnector::playerID = 11;
    EXPECT_FALSE(store.IsShowLeagueClass(7));
    EXPECT_TRUE(store.IsShowLeagueClass(7));
    AuthConnector::playerID = 12;
    EXPECT_FALSE(store.IsShowLeagueClass(7)) << "another player on the device";

    // All of it read back by a new store.
    RankData& reopened = Reopen();
    EXPECT_EQ(reopened.mainMenuButtonNewData->recentLeagueNo, 4);
    EXPECT_TRUE(reopened.isCupT1ClosedPopupShown->isShown);
    EXPECT_EQ(reopened.leagueClassShow->playerID, 12);
    EXPECT_EQ(reopened.cupPointOldData->oldPoint, 340);
    EXPECT_TRUE(m_Errors.empty());
}

// A stored cup text that is not a decimal int counts as older than any cup.
TEST_F(RankDataTest, ACupTextThatIsNoNumberCountsAsNew) {
    for (const char* text : {"x", "", "12a", "99999999999"}) {
        Write("MainMenuButtonNewData.mv", std::string("{\"recentCupNoTable\":{\"1\":\"") + text + "\"}}");
        EXPECT_TRUE(Reopen().IsCupButtonNew(1, 1)) << text;
    }
}

TEST_F(RankDataTest, TracksStayRacedOnceRaced) {
    RankData& store = *RankData::get_instance();
    store.SetMissionIsNewTrackTable(902);
    const int16_t table[] = {901, 902, 903};
    store.UpdateMissionIsNewTrackTable(table);
    EXPECT_TRUE(store.GetMissionIsNewTrackTable(901));
    EXPECT_FALSE(store.GetMissionIsNewTrackTable(902));
    EXPECT_FALSE(store.GetMissionIsNewTrackTable(999));
    EXPECT_EQ(Read("missionIsNewTack.mv"), "{\"trackTable\":{\"902\":false}}") << "the update is not saved";
    store.SetMissionIsNewTrackTable(901);
    EXPECT_EQ(Read("missionIsNewTack.mv"), "{\"trackTable\":{\"902\":false,\"903\":true,\"901\":false}}");
}

// Old practice records may lie above the reader's limit: read as defaults, never written over.
TEST_F(RankDataTest, AFileRefusedForItsSizeIsNeverWrittenOver) {
    const std::string large = "{\"tipHash\":[1,2,3,4,5,6,7,8,9]}";
    Write("toolTipShow.mv", large);
    GameDataFormatter::SetMaxFileBytes(16);
    RankData& store = *RankData::get_instance();
    EXPECT_TRUE(store.toolTipData->tipHash.empty());
    m_Errors.clear();
    EXPECT_FALSE(store.SetToolTipShow(CLAN));
    EXPECT_FALSE(store.SetToolTipShow(LEAGUE));
    EXPECT_EQ(store.toolTipData->tipHash.size(), 2u) << "kept in memory";
    EXPECT_EQ(Read("toolTipShow.mv"), large);
    ASSERT_EQ(m_Errors.size(), 1u) << "logged once";
    EXPECT_NE(m_Errors[0].find("toolTipShow.mv"), std::string::npos);
    EXPECT_TRUE(store.SetRecentLeagueNo(1)) << "other records still save";
}

// A failed write keeps the change in memory, the old file whole, and tells the caller.
TEST_F(RankDataTest, ASaveThatFailsLeavesTheOldFileWhole) {
    RankData& store = *RankData::get_instance();
    ASSERT_TRUE(store.SetCupPointOldData(1, 10));
    const std::string old = Read("CupPointOldData.mv");
    std::filesystem::create_directories(File(GameDataFormatter::TemporaryName("CupPointOldData.mv")));
    EXPECT_FALSE(store.SetCupPointOldData(2, 20));
    EXPECT_EQ(store.CupOldPoint(), 20);
    EXPECT_EQ(Read("CupPointOldData.mv"), old);
}

// The rank lists look entries up by player and add or remove the very entry, not an equal one.
TEST_F(RankDataTest, RankListsWorkOnTheVeryEntry) {
    LeagueRankData list;
    auto entry = std::make_shared<LeagueRankValue>(LeagueRankValue{42, 3, 10});
    EXPECT_TRUE(list.Add(entry));
    EXPECT_FALSE(list.Add(entry));
    EXPECT_TRUE(list.Add(std::make_shared<LeagueRankValue>(*entry))) << "an equal entry is another entry";
    std::shared_ptr<LeagueRankValue> found;
    ASSERT_TRUE(list.TryGetValue(42, found));
    EXPECT_EQ(found, entry) << "the first in list order";
    std::shared_ptr<LeagueRankValue> untouched = entry;
    EXPECT_FALSE(list.TryGetValue(7, untouched));
    EXPECT_EQ(untouched, entry);
    EXPECT_TRUE(list.Remove(entry));
    EXPECT_FALSE(list.Remove(entry));
    EXPECT_EQ(list.rankTable.size(), 1u);
}

TEST_F(RankDataTest, DeletingAllFilesGivesANewStoreOfDefaults) {
    RankData& store = *RankData::get_instance();
    store.SetRecentLeagueNo(3);
    store.CountNetworkError(10040, "", "");
    Write("901_3.ghost", "ghost");
    RankData::DeleteAllFiles();
    RankData& fresh = Reopen();
    EXPECT_EQ(fresh.mainMenuButtonNewData->recentLeagueNo, 0);
    EXPECT_TRUE(fresh.clientNetworkError->dicError.Empty());
    EXPECT_EQ(FileCount(), 1u) << "the ghost stays";
}

} // namespace
} // namespace Game
