// Assets/data/Tests/RankDataTests.cpp
// The record store over a folder of its own: made from the files, each mark saved by the operation
// that changes it, files refused for their size kept, and the registry's error counter answered.
#include "Assets/data/RankData.h"

#include "Assets/data/GameDataFormatter.h"
#include "Assets/data/GhostFile.h"
#include "Assets/protocol/league/player_league_race_rank_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Logging/Log.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Testing/FileModesEnforced.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace Game {
namespace {

// RankData is one store for the whole process, with a static path. Each test gets a folder of its
// own, and the store is dropped afterwards so that the next test's first get_instance reads that
// test's files. Files a test wants read must therefore be written before it first asks for the
// store.
class RankDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RankData::m_path = m_Folder.Path("records");
        std::filesystem::create_directories(RankData::m_path);
        // The handler holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is gone. Tests use m_Errors to count the lines and to find the file they name.
        Tovrel::Logging::Log::AddError([this](std::string_view message, auto) { m_Errors.emplace_back(message); });
    }
    void TearDown() override {
        Tovrel::Logging::Log::RemoveAll();
        // Dropped after the log handlers, so nothing the store might log here reaches m_Errors.
        // The size limit and the player id below are process-wide as well, and a value left over
        // would change later tests.
        RankData::get_instance()->InitLocalClasses();
        GameDataFormatter::SetMaxFileBytes(GameDataFormatter::kDefaultMaxFileBytes);
        AuthConnector::playerID = 0;
    }
    std::filesystem::path File(const std::string& name) const { return std::filesystem::path(RankData::m_path) / name; }
    // A file that does not exist reads as an empty text, so a comparison with expected content
    // also fails when nothing was saved.
    std::string Read(const std::string& name) const {
        std::ifstream file(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Replaces the whole file. Binary mode keeps the bytes as given, which matters for the ghost
    // files.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }
    // The store made again from the files.
    RankData& Reopen() {
        // Forgets what is in memory, so get_instance builds the store again from the folder. The
        // tests use the reference returned here and no longer the one from before.
        RankData::get_instance()->InitLocalClasses();
        return *RankData::get_instance();
    }
    // Runs the step with the records' folder refusing new files, so that no write can reach it.
    static void WhileTheFolderTakesNoFile(const std::function<void()>& step) {
        namespace fs = std::filesystem;
        // Without the write permission no file in the folder can be created, renamed or removed,
        // while existing ones can still be opened. The permission is given back afterwards, as
        // later steps and the folder's removal need it.
        fs::permissions(RankData::m_path, fs::perms::owner_read | fs::perms::owner_exec);
        {
            Orvex::FileModesEnforced modes;
            step();
        }
        fs::permissions(RankData::m_path, fs::perms::owner_all);
    }
    // Counts whatever lies in the folder, so a temporary file or a damaged copy left behind shows
    // up in the number.
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(RankData::m_path),
                                                 std::filesystem::directory_iterator()));
    }

    Orvex::TemporaryFolder m_Folder;
    std::vector<std::string> m_Errors;
};

TEST_F(RankDataTest, AnEmptyFolderGivesEveryDefaultAndWritesNothing) {
    RankData& store = *RankData::get_instance();
    // Three stamps, all unset, are the default when there is no file. The stamp tests further down
    // rely on this size.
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

// Damaged files read as defaults with a line each; the others are read. Reading writes nothing.
TEST_F(RankDataTest, ReadsEachFileAndTakesDamagedOnesAsDefaults) {
    Write("ClanData.mv", "{\"clanMatchSeason\":3,\"clanMemberLastVisitedTime\":0}");
    Write("LeagueRank.mv", "{\"leagueNo\":7}");
    // One stamp where the default has three: the file's list replaces the default as a whole and
    // is not padded.
    Write("MainLeagueRewardIcon.mv", "{\"enterStamp\":[true]}");
    Write("CrewData.mv", "{\"playerCrewList\":[3,");
    // This is valid JSON but holds no record, so it counts as damaged just like the text cut short
    // above it.
    Write("IsEvaluated.mv", "null");
    RankData& store = *RankData::get_instance();
    EXPECT_EQ(store.clanData->clanMatchSeason, 3);
    EXPECT_EQ(store.leagueRankData->leagueNo, 7);
    // A property missing from an otherwise good file takes its default and logs nothing. That is
    // why only two of the five files give a line.
    EXPECT_EQ(store.leagueRankData->classNo, 0);
    EXPECT_EQ(store.mainLeagueRewardIcon->enterStamp, std::vector<bool>{true});
    EXPECT_TRUE(store.crewData->playerCrewList.empty());
    EXPECT_FALSE(store.isEvaluated->isEval);
    ASSERT_EQ(m_Errors.size(), 2u);
    EXPECT_NE(m_Errors[0].find("CrewData.mv"), std::string::npos);
    EXPECT_NE(m_Errors[1].find("IsEvaluated.mv"), std::string::npos);
    // The same five files as written: a damaged one is not moved aside by reading, only by the
    // first save of its record.
    EXPECT_EQ(FileCount(), 5u);
}

// A damaged file holds the player's values the store could not take: the first save of its record
// moves it aside, whole, as <name>.damaged, in one line, and then writes the record.
TEST_F(RankDataTest, ADamagedFileIsMovedAsideBeforeItsRecordIsWritten) {
    const std::string whole = "{\"clanMatchSeason\":3,\"clanMemberLastVisitedTime\":7}";
    std::string flipped = whole;
    // Position 16 is the last letter of the key, and flipping its lowest bit turns "n" into "o".
    // The text is still valid JSON, so it is the unknown key that marks the file as damaged.
    flipped[16] ^= 0x01;
    const std::pair<const char*, std::string> cases[] = {
        {"cut to 15 bytes", whole.substr(0, 15)},
        {"a property of the wrong type", "{\"clanMatchSeason\":\"3\",\"clanMemberLastVisitedTime\":7}"},
        {"one flipped byte of a key", flipped},
    };
    for (const auto& [what, damaged] : cases) {
        // The copy left by the previous case would make the save fail, as the check after the loop
        // shows, so each case starts without one.
        std::filesystem::remove(File("ClanData.mv.damaged"));
        Write("ClanData.mv", damaged);
        RankData& store = Reopen();
        // Reading the damaged file has already logged a line. Clearing it leaves only the line for
        // the move to be counted.
        m_Errors.clear();
        EXPECT_TRUE(store.set_ClanMemberLastVisitedTime(9)) << what;
        EXPECT_EQ(Read("ClanData.mv.damaged"), damaged) << what;
        // Reads the value back through a new store, which proves that the save reached the file
        // and not only the memory.
        EXPECT_EQ(Reopen().get_ClanMemberLastVisitedTime(), 9) << what;
        ASSERT_EQ(m_Errors.size(), 1u) << what;
        EXPECT_NE(m_Errors[0].find("ClanData.mv.damaged"), std::string::npos) << what;
    }
    EXPECT_EQ(flipped.substr(0, 18), "{\"clanMatchSeasoo\"") << "the flip lands in the key";

    // An earlier damaged copy is never replaced: the newer damaged file is kept instead.
    Write("ClanData.mv", whole.substr(0, 15));
    // The copy of the loop's last case is still there. Moving the new file aside would destroy it,
    // and writing the record would destroy the new file, so the save is refused.
    EXPECT_FALSE(Reopen().set_ClanMemberLastVisitedTime(10));
    EXPECT_EQ(Read("ClanData.mv"), whole.substr(0, 15));
}

// A file the store cannot read is kept as one refused for its size is: read as defaults and never
// written over.
TEST_F(RankDataTest, AnUnreadableFileIsNeverWrittenOver) {
    const std::string held = "{\"clanMatchSeason\":3,\"clanMemberLastVisitedTime\":7}";
    Write("ClanData.mv", held);
    // The file exists but cannot be opened. The store has to tell this from a missing file, whose
    // record it may write freely.
    std::filesystem::permissions(File("ClanData.mv"), std::filesystem::perms::none);
    {
        Orvex::FileModesEnforced modes;
        RankData& store = *RankData::get_instance();
        // The file says 3, but the store could not read it and answers with the default.
        EXPECT_EQ(store.get_LastestClanMatchSeason(), 0);
        // Both saves are refused, yet each changes the value in memory, so the second one's 10 is
        // what the store then answers. The refusal is logged for the first save only.
        EXPECT_FALSE(store.set_ClanMemberLastVisitedTime(9));
        EXPECT_FALSE(store.set_ClanMemberLastVisitedTime(10));
        EXPECT_EQ(store.get_ClanMemberLastVisitedTime(), 10) << "kept in memory";
    }
    // Read access is given back so that the test itself can compare the content.
    std::filesystem::permissions(File("ClanData.mv"), std::filesystem::perms::owner_read);
    EXPECT_EQ(Read("ClanData.mv"), held);
    ASSERT_EQ(m_Errors.size(), 2u) << "the read's line, then the save's once";
    EXPECT_NE(m_Errors[1].find("ClanData.mv cannot be read and is kept"), std::string::npos);
}

TEST_F(RankDataTest, CountsNetworkErrorsByCodeAndDetail) {
    RankData& store = *RankData::get_instance();
    EXPECT_TRUE(store.CountNetworkError(10031, "u", "e"));
    EXPECT_TRUE(store.CountNetworkError(10031, "u", "e"));
    // Counts are kept by code and then by the two texts joined with a comma and a space, so two
    // equal calls make one entry with 2.
    EXPECT_EQ(Read("ClientErrorCount.mv"), "{\"dicError\":{\"10031\":{\"u, e\":2}}}");
    store.CountNetworkError(10040, "u", "e");
    // No connector: the link's address reads empty.
    store.CountNetworkError(10021, "", "");
    // Code 10040 drops the texts it was given and counts under an empty detail.
    EXPECT_EQ(Read("ClientErrorCount.mv"),
              "{\"dicError\":{\"10031\":{\"u, e\":2},\"10040\":{\"\":1},\"10021\":{\"\":1}}}");
    EXPECT_EQ(Reopen().clientNetworkError->dicError.Count(), 3u);
    RankData::get_instance()->ClearNetworkError();
    // Clearing removes the file itself and does not save an empty record.
    EXPECT_FALSE(std::filesystem::exists(File("ClientErrorCount.mv")));
    EXPECT_TRUE(RankData::get_instance()->get_NetworkError().dicError.Empty());
}

// Installed, the store answers the link's and the start-up's counting through the registry.
TEST_F(RankDataTest, AnswersTheRegistrysNetworkErrorCounter) {
    const Orvex::ModuleAreaDoors& doors = RankData::GetDoors();
    ASSERT_EQ(doors.doors.size(), 2u);
    // Making the store does not fill this door; only InstallNetworkErrorCounter does, so the
    // registry has to be asked after that call.
    EXPECT_FALSE(doors.doors[0].isFilled());
    RankData::InstallNetworkErrorCounter();
    EXPECT_TRUE(doors.doors[0].isFilled());
    INetworkErrorCounter& counter = Orvex::GetModuleInterface<INetworkErrorCounter>();
    counter.CountNetworkError(10032, "a", "b");
    counter.CountNetworkError(10032, "c", "d");
    // GetCount adds up the details of one code: one for "a, b" and one for "c, d" make 2.
    EXPECT_EQ(counter.GetCount(10032), 2);
    EXPECT_EQ(counter.NetworkError().at("10032").at("c, d"), 1);
    EXPECT_EQ(Read("ClientErrorCount.mv"), "{\"dicError\":{\"10032\":{\"a, b\":1,\"c, d\":1}}}");
    counter.ClearNetworkError();
    EXPECT_TRUE(counter.NetworkError().empty());
    // The registry outlives the test, so the counter is taken out again and the door is empty for
    // whoever comes next.
    RankData::UninstallNetworkErrorCounter();
    EXPECT_FALSE(doors.doors[0].isFilled());
}

TEST_F(RankDataTest, MarksAreSavedByTheOperationsThatChangeThem) {
    RankData& store = *RankData::get_instance();
    EXPECT_TRUE(store.SetToolTipShow(LEAGUE));
    EXPECT_TRUE(store.IsToolTipShow(LEAGUE));
    store.SetToolTipShow(LEAGUE);
    // The second call appends and does not look for an existing mark. One entry or more,
    // IsToolTipShow gives the same answer.
    EXPECT_EQ(Read("toolTipShow.mv"), "{\"tipHash\":[1,1]}") << "duplicates are kept";
    EXPECT_FALSE(store.IsToolTipShow(CLAN));

    store.SetRecentLeagueNo(4);
    EXPECT_FALSE(store.IsLeagueButtonNew(4));
    EXPECT_TRUE(store.IsLeagueButtonNew(5));
    store.SetRecentClanMissionNo(2);
    EXPECT_TRUE(store.IsClanMissionButtonNew(3));
    // A class without an entry counts as new even for cup 0, so no number is needed to stand for
    // "not seen yet".
    EXPECT_TRUE(store.IsCupButtonNew(1, 0)) << "a class never set";
    store.SetRecentCupNo(1, 12);
    EXPECT_FALSE(store.IsCupButtonNew(1, 12));
    EXPECT_TRUE(store.IsCupButtonNew(1, 13));
    // The cup number is stored as text under its class, so it has to be parsed back when it is
    // compared.
    EXPECT_EQ(Read("MainMenuButtonNewData.mv"),
              "{\"recentLeagueNo\":4,\"recentCupNoTable\":{\"1\":\"12\"},\"recentClanMissionNo\":2}");

    // The question also sets the mark: the first call for season 5 answers false and saves 5, and
    // the second finds it. Calling it just to look would use up the one showing.
    EXPECT_FALSE(store.IsClanResultShow(5));
    EXPECT_TRUE(store.IsClanResultShow(5));
    store.set_ClanMemberLastVisitedTime(99);
    EXPECT_EQ(Read("ClanData.mv"), "{\"clanMatchSeason\":5,\"clanMemberLastVisitedTime\":99}");
    store.ResetClanData();
    EXPECT_EQ(store.get_LastestClanMatchSeason(), 0);

    const int16_t crew[] = {3, 17};
    store.SetOldPlayerCrewInfo(crew);
    store.SetOldPlayerCrewInfo(crew);
    // SetOldPlayerCrewInfo appends, so the same two crew members given twice make four entries.
    // SetOldPlayerALLCrewInfo replaces the list and brings it back to two.
    EXPECT_EQ(store.GetOldPlayerCrewList().size(), 4u);
    store.SetOldPlayerALLCrewInfo(crew);
    EXPECT_EQ(Read("CrewData.mv"), "{\"playerCrewList\":[3,17]}");

    store.SetCupPointOldData(2, 340);
    EXPECT_EQ(store.CupOldPoint(), 340);
    EXPECT_EQ(store.CupOldPointLv(), 2);
    // Like IsClanResultShow, this answers false once and records that it was asked. The mark is
    // found again in the reopened store below.
    EXPECT_FALSE(store.IsT1ClosedPopupShown());
    EXPECT_TRUE(store.IsT1ClosedPopupShown());
    store.SetIsEvaluatedValue(true, false);
    // Both start as the opposite of what is expected, so the checks fail if the call leaves either
    // one unwritten.
    bool isEval = false, isDone = true;
    store.GetIsEvaluatedValue(isEval, isDone);
    EXPECT_TRUE(isEval);
    EXPECT_FALSE(isDone);

    // The valid places are 0 to 2. One outside them, on either side, reads as already stamped, and
    // setting it changes nothing and writes no file.
    EXPECT_TRUE(store.GetEnterStamp(3));
    EXPECT_TRUE(store.GetEnterStamp(-1));
    EXPECT_FALSE(store.GetEnterStamp(1));
    store.SetEnterStamp(3);
    EXPECT_FALSE(std::filesystem::exists(File("MainLeagueRewardIcon.mv"))) << "nothing set, nothing saved";
    store.SetEnterStamp(1);
    EXPECT_EQ(Read("MainLeagueRewardIcon.mv"), "{\"enterStamp\":[false,true,false]}");
    store.ResetEnterStamp();
    EXPECT_FALSE(store.GetEnterStamp(1));

    // The mark belongs to the player signed in. Asking as player 12 finds no mark and sets one,
    // which replaces that of player 11: the record keeps a single player id, and it is 12 when
    // read back.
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
    // None of the saves above, nor the reading back, logged an error.
    EXPECT_TRUE(m_Errors.empty());
}

// A stored cup text that is not a decimal int counts as older than any cup.
TEST_F(RankDataTest, ACupTextThatIsNoNumberCountsAsNew) {
    // No digits, an empty text, digits followed by a letter, and a number above the largest 32-bit
    // int, 2147483647. Parsing must take the whole text and notice the overflow.
    for (const char* text : {"x", "", "12a", "99999999999"}) {
        // Only the cup table is given. The other properties of the record may be missing and take
        // their defaults.
        Write("MainMenuButtonNewData.mv", std::string("{\"recentCupNoTable\":{\"1\":\"") + text + "\"}}");
        EXPECT_TRUE(Reopen().IsCupButtonNew(1, 1)) << text;
    }
}

TEST_F(RankDataTest, TracksStayRacedOnceRaced) {
    RankData& store = *RankData::get_instance();
    store.SetMissionIsNewTrackTable(902);
    const int16_t table[] = {901, 902, 903};
    // The update adds the tracks not yet in the table as new and leaves 902 alone, because a raced
    // track must not become new again.
    store.UpdateMissionIsNewTrackTable(table);
    EXPECT_TRUE(store.GetMissionIsNewTrackTable(901));
    EXPECT_FALSE(store.GetMissionIsNewTrackTable(902));
    // A track the table does not know is not shown as new.
    EXPECT_FALSE(store.GetMissionIsNewTrackTable(999));
    EXPECT_EQ(Read("missionIsNewTack.mv"), "{\"trackTable\":{\"902\":false}}") << "the update is not saved";
    store.SetMissionIsNewTrackTable(901);
    // This save also carries what the update had only put in memory, so 903 appears. Track 901
    // comes last although the update added it before 903: setting a mark takes the entry out and
    // adds it again.
    EXPECT_EQ(Read("missionIsNewTack.mv"), "{\"trackTable\":{\"902\":false,\"903\":true,\"901\":false}}");
}

// Old practice records may lie above the reader's limit: read as defaults, never written over.
TEST_F(RankDataTest, AFileRefusedForItsSizeIsNeverWrittenOver) {
    const std::string large = "{\"tipHash\":[1,2,3,4,5,6,7,8,9]}";
    Write("toolTipShow.mv", large);
    // The file has 31 bytes, so with a limit of 16 it is refused. The limit has to be lowered
    // before the store is made, since that is when the file is read.
    GameDataFormatter::SetMaxFileBytes(16);
    RankData& store = *RankData::get_instance();
    EXPECT_TRUE(store.toolTipData->tipHash.empty());
    // Drops the line logged while reading, so that only the refused saves are counted below.
    m_Errors.clear();
    EXPECT_FALSE(store.SetToolTipShow(CLAN));
    EXPECT_FALSE(store.SetToolTipShow(LEAGUE));
    EXPECT_EQ(store.toolTipData->tipHash.size(), 2u) << "kept in memory";
    EXPECT_EQ(Read("toolTipShow.mv"), large);
    ASSERT_EQ(m_Errors.size(), 1u) << "logged once";
    EXPECT_NE(m_Errors[0].find("toolTipShow.mv"), std::string::npos);
    // The refusal belongs to one file. This record is itself longer than 16 bytes and still saves,
    // as the limit applies to reading and not to writing.
    EXPECT_TRUE(store.SetRecentLeagueNo(1)) << "other records still save";
}

// A failed write keeps the change in memory, the old file whole, and tells the caller. The files
// are the player's alone.
TEST_F(RankDataTest, ASaveThatFailsLeavesTheOldFileWhole) {
    RankData& store = *RankData::get_instance();
    ASSERT_TRUE(store.SetCupPointOldData(1, 10));
    // Only the owner may read and write the file, with no rights for the group or others.
    EXPECT_EQ(std::filesystem::status(File("CupPointOldData.mv")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string old = Read("CupPointOldData.mv");
    // The folder refuses new files but the old one could still be opened. The save fails all the
    // same, so it does not write into the old file directly.
    WhileTheFolderTakesNoFile([&] { EXPECT_FALSE(store.SetCupPointOldData(2, 20)); });
    // The failed save does not undo the change: the store answers 20 while the file still holds
    // 10.
    EXPECT_EQ(store.CupOldPoint(), 20);
    EXPECT_EQ(Read("CupPointOldData.mv"), old);
    EXPECT_EQ(FileCount(), 1u) << "no temporary file is left";
}

// The rank lists look entries up by player and add or remove the very entry, not an equal one.
TEST_F(RankDataTest, RankListsWorkOnTheVeryEntry) {
    LeagueRankData list;
    auto entry = std::make_shared<LeagueRankValue>(LeagueRankValue{42, 3, 10});
    EXPECT_TRUE(list.Add(entry));
    // The same pointer is refused, while the copy added next is accepted although its player, rank
    // and points are equal. Identity decides, not the values.
    EXPECT_FALSE(list.Add(entry));
    EXPECT_TRUE(list.Add(std::make_shared<LeagueRankValue>(*entry))) << "an equal entry is another entry";
    std::shared_ptr<LeagueRankValue> found;
    ASSERT_TRUE(list.TryGetValue(42, found));
    EXPECT_EQ(found, entry) << "the first in list order";
    // Starts out non-null, so the check shows that a failed lookup leaves the caller's pointer as
    // it was and does not reset it.
    std::shared_ptr<LeagueRankValue> untouched = entry;
    EXPECT_FALSE(list.TryGetValue(7, untouched));
    EXPECT_EQ(untouched, entry);
    EXPECT_TRUE(list.Remove(entry));
    EXPECT_FALSE(list.Remove(entry));
    // The equal copy is still in the list: two were added and one was removed.
    EXPECT_EQ(list.rankTable.size(), 1u);
}

TEST_F(RankDataTest, DeletingAllFilesGivesANewStoreOfDefaults) {
    RankData& store = *RankData::get_instance();
    store.SetRecentLeagueNo(3);
    store.CountNetworkError(10040, "", "");
    Write("901_3.ghost", "ghost");
    // A damaged copy belongs to the records and is deleted with them. Otherwise it would block the
    // next time its record has to be moved aside.
    Write("ClanData.mv.damaged", "{\"clanMatch");
    RankData::DeleteAllFiles();
    RankData& fresh = Reopen();
    EXPECT_EQ(fresh.mainMenuButtonNewData->recentLeagueNo, 0);
    EXPECT_TRUE(fresh.clientNetworkError->dicError.Empty());
    // Of the two records, the damaged copy and the ghost, only the ghost is left.
    EXPECT_EQ(FileCount(), 1u) << "the ghost stays";
}


using Bytes = std::vector<uint8_t>;

// The frame takes 28 bytes around the ghost's own, so three bytes make 31 and an empty ghost makes
// 28. Decode gives nothing unless the whole frame fits, which lets a caller tell a broken file
// from an empty ghost.
TEST(GhostFile, FramesTheBytesAsOneSerializedByteArray) {
    const Bytes ghost = {0xAA, 0xBB, 0xCC};
    const Bytes framed = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                          0x02, 0xAA, 0xBB, 0xCC, 0x0B};
    EXPECT_EQ(GhostFile::Encode(ghost), framed);
    EXPECT_EQ(GhostFile::Decode(framed), ghost);
    const Bytes empty = GhostFile::Encode({});
    EXPECT_EQ(empty.size(), 28u);
    // An empty ghost decodes to a value without bytes, not to nullopt.
    EXPECT_EQ(GhostFile::Decode(empty), Bytes{});

    // Each a change of one thing: the end byte, the count, a header byte, a byte more or less.
    std::vector<Bytes> refused(5, framed);
    refused[0].back() = 0x0C;
    // The count now says 4 while three bytes follow.
    refused[1][22] = 0x04;
    refused[2][9] = 0x02;
    refused[3].push_back(0x0B);
    // Takes out the first of the ghost's own bytes, so the count says 3 while two are left.
    refused[4].erase(refused[4].begin() + 27);
    // Ends right before the ghost's bytes. Decode must check the length before it reads on.
    refused.push_back(Bytes(framed.begin(), framed.begin() + 27));
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(GhostFile::Decode(refused[i]), std::nullopt) << i;
}

// Practice data is not read along with the rest of the store. It has to be loaded first and can be
// unloaded again, which the tests use to compare the memory with the files.
class PracticeRecordTest : public RankDataTest {
protected:
    RankData& Loaded() {
        RankData& store = *RankData::get_instance();
        store.LoadPracticeData();
        return store;
    }
    Bytes ReadBytes(const std::string& name) const {
        const std::string text = Read(name);
        return Bytes(text.begin(), text.end());
    }
    struct Run {
        // The values start at -1, which the store does not answer here, so a 0 shows that
        // LoadRaceData really wrote it.
        int32_t raceTime = -1, carNo = -1, carLv = -1, driverNo = -1;
        bool operator==(const Run&) const = default;
    };
    static Run RunOf(const RankData& store, const std::string& key) {
        Run run;
        store.LoadRaceData(key, run.raceTime, run.carNo, run.carLv, run.driverNo);
        return run;
    }
};

TEST_F(PracticeRecordTest, ABestRunAndItsGhostAreSavedAndReplaced) {
    RankData& store = *RankData::get_instance();
    // Before LoadPracticeData there is no record in memory to change. The save is refused and
    // writes no ghost file either.
    EXPECT_FALSE(store.SavePracticeData("90111", Bytes{1}, 1, 1, 1, 1)) << "not loaded";
    EXPECT_EQ(FileCount(), 0u);
    store.LoadPracticeData();
    EXPECT_EQ(FileCount(), 0u) << "loading writes nothing";
    // An unknown key sets all four values to 0, and its ghost reads as empty.
    EXPECT_EQ(RunOf(store, "90111"), (Run{0, 0, 0, 0}));
    EXPECT_TRUE(store.LoadGhostData("90111").empty());

    ASSERT_TRUE(store.SavePracticeData("90111", Bytes{0xAA, 0xBB, 0xCC}, 61000, 1011, 3, 7));
    EXPECT_EQ(ReadBytes("90111.ghost").size(), 31u);
    // The record holds the ghost's file name, not its bytes. The four run values lie in separate
    // tables under the same key, so a save has to change all five together.
    EXPECT_EQ(Read("practiceData.mv"), "{\"ghostData\":{\"90111\":\"90111.ghost\"},\"raceTime\":{\"90111\":61000},"
                                       "\"carNo\":{\"90111\":1011},\"carLv\":{\"90111\":3},\"driverNo\":{\"90111\":7}}");
    // An empty ghost still gets its file and its entry, so the run can be saved without one.
    ASSERT_TRUE(store.SavePracticeData("91220", Bytes{}, 70000, 2105, 1, 0));
    ASSERT_TRUE(store.SavePracticeData("90111", Bytes{0x01, 0x02}, 59000, 2105, 4, 8));
    // 90111.ghost, 91220.ghost and practiceData.mv. The second save of 90111 replaced its ghost
    // and left nothing of the first.
    EXPECT_EQ(FileCount(), 3u) << "one ghost a key and the record";
    EXPECT_EQ(store.LoadGhostData("90111"), (Bytes{0x01, 0x02}));
    EXPECT_EQ(RunOf(store, "90111"), (Run{59000, 2105, 4, 8}));
    EXPECT_EQ(store.practiceData->raceTime.Count(), 2u);

    // Unloading frees the record, so the values read after the next load come from the files.
    store.UnloadPracticeData();
    EXPECT_EQ(store.practiceData, nullptr);
    store.LoadPracticeData();
    EXPECT_EQ(RunOf(store, "91220"), (Run{70000, 2105, 1, 0}));
    EXPECT_EQ(store.LoadGhostData("91220"), Bytes{});
    EXPECT_EQ(ReadBytes("91220.ghost").size(), 28u);
}

// The new ghost is written whole before the old one goes: a write that fails keeps the old run.
TEST_F(PracticeRecordTest, AFailedGhostWriteKeepsTheOldBestRun) {
    RankData& store = Loaded();
    ASSERT_TRUE(store.SavePracticeData("90111", Bytes{0xAA}, 61000, 1011, 3, 7));
    // The folder takes no new file, so the ghost cannot be written and the save stops there. The
    // record must not take the new run's values either, or its time would stand beside the old
    // ghost.
    WhileTheFolderTakesNoFile([&] { EXPECT_FALSE(store.SavePracticeData("90111", Bytes{0xBB}, 50000, 2105, 4, 8)); });
    EXPECT_EQ(store.LoadGhostData("90111"), Bytes{0xAA});
    EXPECT_EQ(RunOf(store, "90111"), (Run{61000, 1011, 3, 7}));
    // The same run comes back from the files, so the failed save changed neither the memory nor
    // the disk.
    store.UnloadPracticeData();
    EXPECT_EQ(RunOf(Loaded(), "90111"), (Run{61000, 1011, 3, 7}));
}

// A ghost that cannot be read is no ghost: the race gets an empty one and the log a line.
TEST_F(PracticeRecordTest, AMissingOrBrokenGhostFileReadsEmptyLogged) {
    RankData& store = Loaded();
    ASSERT_TRUE(store.SavePracticeData("90111", Bytes{0xAA, 0xBB}, 61000, 1011, 3, 7));
    ASSERT_TRUE(store.SavePracticeData("90121", Bytes{0xCC}, 62000, 1011, 3, 7));
    std::string cut = Read("90111.ghost");
    // One byte short: the end byte is missing, so the frame is refused even though both bytes of
    // the ghost are there.
    Write("90111.ghost", cut.substr(0, cut.size() - 1));
    std::filesystem::remove(File("90121.ghost"));
    m_Errors.clear();
    EXPECT_TRUE(store.LoadGhostData("90111").empty());
    EXPECT_TRUE(store.LoadGhostData("90121").empty());
    // One line for the broken file and one for the missing one.
    EXPECT_EQ(m_Errors.size(), 2u);
}

// Keys and values of the record file become file names only in the store's own form.
TEST_F(PracticeRecordTest, OnlyDecimalKeysAndTheirOwnGhostNamesNameFiles) {
    // Four entries for four cases: a key that leaves the folder, a good key whose value leaves it,
    // a good pair still in Base64, and a key that is no decimal number.
    Write("practiceData.mv", "{\"ghostData\":{\"../escape\":\"../escape.ghost\",\"90111\":\"../90111.ghost\","
                             "\"90121\":\"qrvM\",\"x1\":\"qrvM\"},\"raceTime\":{},\"carNo\":{},\"carLv\":{},"
                             "\"driverNo\":{}}");
    // Puts a whole, readable ghost of 28 + 1 bytes where the value of 90111 points. An empty
    // answer then shows that the name was refused, and not that the file was missing.
    std::ofstream(std::filesystem::path(RankData::m_path).parent_path() / "90111.ghost", std::ios::binary)
        << std::string(reinterpret_cast<const char*>(GhostFile::Encode(Bytes{1}).data()), 29);
    RankData& store = Loaded();
    m_Errors.clear();
    EXPECT_TRUE(store.LoadGhostData("../escape").empty());
    EXPECT_TRUE(store.LoadGhostData("90111").empty()) << "the value is not the key's own ghost name";
    EXPECT_EQ(m_Errors.size(), 2u);
    // Saving checks the key too, since the ghost's file name is made from it.
    EXPECT_FALSE(store.SavePracticeData("../escape", Bytes{1}, 1, 1, 1, 1));
    // The conversion succeeds although it skips entries. Only 90121 gets a file, and the skipped
    // values stay as they were so that nothing is lost.
    EXPECT_TRUE(store.ConvertALLGhostDataToFile());
    EXPECT_EQ(*store.practiceData->ghostData.Find("90121"), "90121.ghost");
    EXPECT_EQ(*store.practiceData->ghostData.Find("x1"), "qrvM") << "skipped, kept";
    EXPECT_FALSE(std::filesystem::exists(File("x1.ghost")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(RankData::m_path).parent_path() / "escape.ghost"));
}

// Base64 ghosts become files; one that does not decode is skipped, and the record is still saved.
TEST_F(PracticeRecordTest, Base64GhostsBecomeFilesAndABadOneIsSkipped) {
    // A good text, one that is not Base64, an empty one, and an entry that already names its own
    // file. The tables missing from the record are read as empty.
    Write("practiceData.mv", "{\"ghostData\":{\"90111\":\"qrvM\",\"90121\":\"not base64!\",\"90131\":\"\","
                             "\"90141\":\"90141.ghost\"},\"raceTime\":{\"90111\":61000}}");
    RankData& store = Loaded();
    m_Errors.clear();
    ASSERT_TRUE(store.ConvertALLGhostDataToFile());
    // The line is for 90121. The entry that already names its file is left alone without one,
    // though no such file exists here.
    EXPECT_EQ(m_Errors.size(), 1u);
    EXPECT_EQ(ReadBytes("90111.ghost"), GhostFile::Encode(Bytes{0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(ReadBytes("90111.ghost").size(), 31u);
    EXPECT_EQ(ReadBytes("90131.ghost").size(), 28u) << "an empty text is an empty ghost";
    EXPECT_FALSE(std::filesystem::exists(File("90121.ghost"))) << "nothing written for what did not decode";
    // The two untouched entries keep their order and the converted ones follow, because converting
    // takes an entry out and adds it again. The missing tables are written out empty.
    EXPECT_EQ(Read("practiceData.mv"), "{\"ghostData\":{\"90121\":\"not base64!\",\"90141\":\"90141.ghost\","
                                       "\"90111\":\"90111.ghost\",\"90131\":\"90131.ghost\"},\"raceTime\":"
                                       "{\"90111\":61000},\"carNo\":{},\"carLv\":{},\"driverNo\":{}}");
    EXPECT_EQ(store.LoadGhostData("90111"), (Bytes{0xAA, 0xBB, 0xCC}));

    std::filesystem::remove(File("practiceData.mv"));
    // The record's file is removed and the ghost's time noted, to tell which of the two a second
    // conversion writes. The entries name their files by now, so the ghost is not written again,
    // but the record is.
    const auto written = std::filesystem::last_write_time(File("90111.ghost"));
    ASSERT_TRUE(store.ConvertALLGhostDataToFile());
    EXPECT_TRUE(std::filesystem::exists(File("practiceData.mv"))) << "the record is written again";
    EXPECT_EQ(std::filesystem::last_write_time(File("90111.ghost")), written);
    // Two converted ghosts and the record.
    EXPECT_EQ(FileCount(), 3u);
}


// Seven new players of one league: the list shows six, the seventh is a newcomer at sixth place.
TEST_F(RankDataTest, LeagueStandingsCompareWithTheValuesLastShown) {
    RankData& store = *RankData::get_instance();
    int32_t lastRank = -1, lastPoint = -1;
    for (int32_t player = 1; player <= 7; ++player) {
        // A player seen for the first time has no earlier values. While the list has fewer than
        // six entries the current ones are reported as the last, so no change shows. The seventh
        // gets rank 6 and 0 points, as if coming up from below.
        store.LeagueRank(3, 2, 1000 + player, player, 100 - player, lastRank, lastPoint);
        const bool shown = player <= 6;
        EXPECT_EQ(lastRank, shown ? player : 6) << player;
        EXPECT_EQ(lastPoint, shown ? 100 - player : 0) << player;
    }
    // Reports what was stored for player 1002 in the loop, rank 2 and 100 - 2 = 98 points, and
    // then stores the new values. The same call again therefore reports 1 and 120.
    store.LeagueRank(3, 2, 1002, 1, 120, lastRank, lastPoint);
    EXPECT_EQ(lastRank, 2);
    EXPECT_EQ(lastPoint, 98);
    store.LeagueRank(3, 2, 1002, 1, 120, lastRank, lastPoint);
    EXPECT_EQ(lastRank, 1);
    EXPECT_EQ(lastPoint, 120);
    // The given rank is handed back and the list keeps its seven entries.
    store.LeagueRank(-1, 2, 1002, 4, 10, lastRank, lastPoint);
    EXPECT_EQ(lastRank, 4);
    EXPECT_EQ(store.leagueRankData->rankTable.size(), 7u) << "a negative league changes nothing";
    store.LeagueRank(4, 2, 1002, 5, 10, lastRank, lastPoint);
    EXPECT_EQ(lastRank, 5) << "another league starts a new list";
    EXPECT_EQ(store.leagueRankData->rankTable.size(), 1u);

    int32_t mainRank = 0, mainPoint = 0;
    // A player without an entry is compared with 0 points: 5 is a change and 0 is none. Asking
    // stores nothing, so LeagueRankForMain still reports this player's own 40 as the last points.
    EXPECT_TRUE(store.IsPointChangedForMain(3, 1, 1002, 5));
    EXPECT_FALSE(store.IsPointChangedForMain(3, 1, 1002, 0));
    store.LeagueRankForMain(3, 1, 1002, 2, 40, mainRank, mainPoint);
    EXPECT_EQ(mainPoint, 40);
    EXPECT_FALSE(store.IsPointChangedForMain(3, 1, 1002, 40));
    EXPECT_TRUE(store.IsPointChangedForMain(3, 1, 1002, 41));
    store.AmateurLeagueRankForMain(1002, 7, mainPoint);
    // The first call stored 7, and this one reports it while the current points are 9.
    store.AmateurLeagueRankForMain(1002, 9, mainPoint);
    EXPECT_EQ(mainPoint, 7);
    // The first call answers false and sets the mark that the second one finds.
    EXPECT_FALSE(store.IsFirstClassShow());
    EXPECT_TRUE(store.IsFirstClassShow());
    EXPECT_EQ(FileCount(), 0u) << "the marks stay in memory until a screen saves them";
}

// Rows ranked 1 to 6, all timed but rank 4.
brask::protocol::player_league_race_rank_table_info RaceRanks() {
    brask::protocol::player_league_race_rank_table_info table;
    for (int16_t rank = 1; rank <= 6; ++rank) {
        auto row = brask::protocol::player_league_race_rank_info::New();
        // The row of rank 4 exists but has no time, which lets the tests tell counting rows from
        // subtracting ranks.
        if (rank != 4)
            row->SetPropTable(361, 60000 + rank);
        table.SetLeagueRaceRankTable(rank, row);
    }
    return table;
}

TEST(RankChange, LostPlacesCountWhileAnEarlierTimeExistsAndGainsCountTimedRows) {
    const auto table = RaceRanks();
    constexpr int32_t t = 61000, s = 62000;
    struct Case {
        int32_t currentRank, lastRank, raceTime, lastRaceTime, change;
    };
    // A loss is the plain difference, 3 - 5 = -2, whatever times the rows have. A gain counts
    // timed rows only. A time of 3600000 now counts as none, and so does an earlier one of
    // 7200000: then the timed rows below the current rank are counted, which is only rank 6 for a
    // player at 5.
    const Case cases[] = {
        {3, 5, t, s, 1},       // ranks 4 and 5 passed, of which 4 has no time
        {5, 3, t, s, -2},      {5, 0, t, s, 0}, {5, 5, t, s, 0},
        {3, 5, 0, s, 0},       // no time now: no change
        {3, 5, 3600000, s, 0}, {3, 5, t, 0, 2}, // no earlier time: every timed row below counts
        {5, 3, t, 7200000, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankData::GetRankChange(c.currentRank, c.lastRank, c.raceTime, c.lastRaceTime, table), c.change)
            << c.currentRank << " from " << c.lastRank << " time " << c.raceTime << " / " << c.lastRaceTime;
}

TEST_F(RankDataTest, ARacesRankChangeIsKeptPerRaceAndPlayer) {
    RankData& store = *RankData::get_instance();
    const auto table = RaceRanks();
    int32_t lastRank = 0;
    // The first entry for this player reports the current rank as the last. With no earlier time,
    // the change counts the timed rows below rank 3, which are 5 and 6.
    store.LeagueRaceLastRank(3, 2, 1, 77, 3, 61000, table, lastRank);
    EXPECT_EQ(lastRank, 3);
    EXPECT_EQ(store.LeagueRaceRankChange(1, 77), 2) << "the timed rows below rank 3";
    // The rank is the same, so the change becomes 0. The faster time is not stored: the last time
    // moves only together with the rank.
    store.LeagueRaceLastRank(3, 2, 1, 77, 3, 59000, table, lastRank);
    EXPECT_EQ(store.LeagueRaceRankChange(1, 77), 0);
    EXPECT_EQ(store.leagueRaceRankData->raceTable.Find("1")->Find("77")->lastRaceTime, 61000)
        << "the same rank keeps its time";
    // From 3 to 5 gives 3 - 5 = -2, and the rank reported is the one held before this call.
    store.LeagueRaceLastRank(3, 2, 1, 77, 5, 63000, table, lastRank);
    EXPECT_EQ(lastRank, 3);
    EXPECT_EQ(store.LeagueRaceRankChange(1, 77), -2);
    // Players 80 to 84 and 77 make six entries, so the next newcomer is reported as coming from
    // rank 6 and not from its own rank 2.
    for (int64_t player = 80; player < 85; ++player)
        store.LeagueRaceLastRank(3, 2, 1, player, 1, 61000, table, lastRank);
    store.LeagueRaceLastRank(3, 2, 1, 90, 2, 61000, table, lastRank);
    EXPECT_EQ(lastRank, 6) << "a newcomer to a race of six";
    // An unknown race or an unknown player answers 0, so no check is needed before asking.
    EXPECT_EQ(store.LeagueRaceRankChange(2, 77), 0);
    EXPECT_EQ(store.LeagueRaceRankChange(1, 78), 0);
    // The table holds one league and class at a time. Changing the class from 2 to 3 empties it
    // before player 77 is added.
    store.LeagueRaceLastRank(3, 3, 1, 77, 4, 61000, table, lastRank);
    EXPECT_EQ(store.leagueRaceRankData->raceTable.Find("1")->Count(), 1u) << "another class starts afresh";

    store.AmateurLeagueRaceLastRank(1, 77, 2, 61000, table, lastRank);
    // The amateur races have a table of their own, so 77 is new here. The timed rows below rank 2
    // are 3, 5 and 6.
    EXPECT_EQ(store.AmateurLeagueRaceRankChange(1, 77), 3);
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(RankDataTest, ACupRankReportsTheLastOfTheSameCupAndRestartsInAnother) {
    RankData& store = *RankData::get_instance();
    int32_t lastRank = 0, lastTime = 0;
    // With nothing stored, the current rank and time are handed back as the last ones, which shows
    // as no change.
    store.CupClassRankData(7, 1, 55, 4, 70000, lastRank, lastTime);
    EXPECT_EQ(lastRank, 4);
    // The second call for the same cup reports the first call's values, and the entry then holds
    // both ranks, 4 as the last and 2 as the current.
    store.CupClassRankData(7, 1, 55, 2, 65000, lastRank, lastTime);
    EXPECT_EQ(lastRank, 4);
    EXPECT_EQ(lastTime, 70000);
    const RankValue* kept = store.cupClassRank->classTable.Find("1")->Find("55");
    EXPECT_EQ(kept->lastRank, 4);
    EXPECT_EQ(kept->currentRank, 2);
    store.CupClassRankData(8, 1, 55, 6, 80000, lastRank, lastTime);
    EXPECT_EQ(lastRank, 6) << "another cup reports no change";
    EXPECT_EQ(lastTime, 80000);
    // Looked up again and not reused from above, because the call for another cup may have put a
    // new entry in the table.
    kept = store.cupClassRank->classTable.Find("1")->Find("55");
    EXPECT_EQ(kept->cupNo, 8);
    EXPECT_EQ(kept->lastRank, 6);
    // A negative cup number stores nothing: player 56 is not added, and 55 remains the only entry.
    store.CupClassRankData(-1, 1, 56, 3, 1, lastRank, lastTime);
    EXPECT_EQ(store.cupClassRank->classTable.Find("1")->Count(), 1u);
    // The expert class and the ranks in a track have tables of their own, so this call must leave
    // the ordinary in-track table empty.
    store.ExpertCupClassRankDataInTrack(7, 2, 55, 1, 1, lastRank, lastTime);
    EXPECT_TRUE(store.cupClassRankInTrack->classTable.Empty());
    EXPECT_EQ(store.expertCupClassRankInTrack->classTable.Count(), 1u);
    // As with the league ranks, these calls change the memory only and write no file.
    EXPECT_EQ(FileCount(), 0u);
}

} // namespace
} // namespace Game
