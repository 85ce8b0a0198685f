// Assets/hub/Tests/PartytrackPlugInTests.cpp
// First-time milestones: the milestones' table, once per installation through the record file,
// the file's faults, and the tracker hearing the milestones sent before its start.
#include "Assets/data/GameDataFormatter.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Platform/AttributionTracker/AttributionTracker.h"
#include "Runtime/Testing/FileModesEnforced.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Game {
namespace {

using Party::PartytrackData;
using Call = Orvex::AttributionTracker::Call;

// The record, the tracker and the data path are process-wide, so the fixture resets them before
// and after each test. Each test's record file lives in its own temporary folder.
class Partytrack : public testing::Test {
protected:
    Partytrack() {
        // The path is set before the reset, so whatever is loaded afterwards comes from this
        // test's folder.
        RankData::m_path = m_Folder.Path();
        PartytrackData::Reset();
        Orvex::AttributionTracker::Instance().Reset();
    }
    // The destructor's body runs before m_Folder is destroyed, so the record and the path are
    // dropped while the folder still exists.
    ~Partytrack() override {
        PartytrackData::Reset();
        Orvex::AttributionTracker::Instance().Reset();
        RankData::m_path.clear();
    }
    std::string RecordPath() const { return m_Folder.Path(PartytrackData::firstTimeDataFileName); }
    // A missing file reads as an empty text, so comparing with the expected JSON also proves that
    // the file was written.
    std::string RecordText() const {
        std::ifstream file(RecordPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the test goes on.
    void WriteRecord(const std::string& text) const { std::ofstream(RecordPath()) << text; }
    // Keeps the order in which the tracker recorded the calls and skips calls of other kinds.
    static std::vector<int64_t> TrackedEvents() {
        std::vector<int64_t> events;
        for (const Call& call : Orvex::AttributionTracker::Instance().RecordedCalls())
            if (call.kind == Call::Kind::Event)
                events.push_back(call.id);
        return events;
    }

    Orvex::TemporaryFolder m_Folder;
};

// Each row: its first value and its members, whose values rise by one.
TEST(Activity, HasTheSixtyFiveMilestonesWithTheirEventIds) {
    struct Row {
        int32_t first;
        std::vector<const char*> names;
    };
    // A row ends where the values stop being consecutive or a new group begins. The row at 27153
    // has eleven names and so ends at 27163, and the next starts at 27164.
    const Row rows[] = {
        {27148,
         {"FIRST_INPUT_NICKNAME", "FIRST_TUTORIAL_START", "FIRST_TUTORIAL_A_COMPLETE",
          "FIRST_TUTORIAL_B_COMPLETE", "FIRST_MISSION_ENTER"}},
        {27153,
         {"MISSION_NO1_START", "MISSION_NO1_END", "MISSION_NO2_END", "MISSION_NO3_END", "MISSION_NO4_END",
          "MISSION_NO5_END", "MISSION_NO6_END", "MISSION_NO7_END", "MISSION_NO8_END", "MISSION_NO9_END",
          "MISSION_NO10_END"}},
        {27164,
         {"FIRST_SPECIAL_MISSION_ENTER", "FIRST_LEAGUE_MAIN_ENTER", "FIRST_LEAGUE_ENTER", "FIRST_CUP_ENTER",
          "FIRST_CUP_JOIN"}},
        {27169,
         {"FIRST_CLAN_ENTER", "FIRST_CLAN_JOIN", "FIRST_CLAN_RECORD", "FIRST_CLAN_MISSION_ENTER",
          "FIRST_CLAN_MISSION_START"}},
        {27174,
         {"FIRST_GARAGE_ENTER", "FIRST_CAR_TUNE", "FIRST_CAR_LIMIT_BREAK", "FIRST_CAR_SPLIT",
          "FIRST_CAR_COMPOUND"}},
        {27179,
         {"FIRST_CARD_PURCHASE", "FIRST_COUPON_BUY", "FIRST_PREMIUM_COUPON_BUY", "FIRST_PIPKAR_COUPON_BUY",
          "FIRST_TARVIK_COUPON_BUY"}},
        {27184, {"FIRST_CREW_ENTER", "FIRST_CREW_SCOUT", "FIRST_THROPY_BUY"}},
        {27217,
         {"FIRST_SPECIAL_MISSION_D1_START", "FIRST_SPECIAL_MISSION_D2_START",
          "FIRST_SPECIAL_MISSION_D3_START", "FIRST_SPECIAL_MISSION_D4_START",
          "FIRST_SPECIAL_MISSION_D5_START", "FIRST_SPECIAL_MISSION_D6_START"}},
        {31134, {"FIRST_MIRVEN_LOGIN_START"}},
        {31144, {"FIRST_MIRVEN_LOGIN_END", "FIRST_CDN_DOWNLOAD_START", "FIRST_CDN_DOWNLOAD_END"}},
        {31687,
         {"FIRST_INPUT_NICKNAME_COMPLETE", "FIRST_GAMEDATA_DOWNLOAD_START", "FIRST_GAMEDATA_DOWNLOAD_END"}},
        {31690,
         {"FIRST_TUTORIAL_STAGE_A_START", "FIRST_TUTORIAL_STAGE_A_READY", "FIRST_TUTORIAL_STAGE_A_START_RACE",
          "FIRST_TUTORIAL_STAGE_A_PUSH_TOUCH", "FIRST_TUTORIAL_STAGE_A_PUSH_HANDLE",
          "FIRST_TUTORIAL_STAGE_A_PUSH_COMMENT", "FIRST_TUTORIAL_STAGE_B_START",
          "FIRST_TUTORIAL_STAGE_B_START_RACE"}},
        {36900, {"FIRST_ALL_TRACK_DOWNLOAD_POP"}},
        {36912, {"FIRST_ALL_TRACK_DOWNLOAD_START", "FIRST_ALL_TRACK_DOWNLOAD_END"}},
        {38349, {"INVITE_BUTTON"}},
        {38536, {"DAILY_AUTO_PLAY"}},
    };
    // Value is first plus index: MISSION_NO2_END is the third name of its row, so 27153 + 2 =
    // 27155.
    std::map<int32_t, std::string> expected;
    for (const Row& row : rows)
        for (size_t i = 0; i < row.names.size(); ++i)
            expected[row.first + int32_t(i)] = row.names[i];
    // Two rows that overlap would overwrite each other's keys and leave fewer than 65 entries, so
    // this checks the table above before it is used.
    ASSERT_EQ(expected.size(), 65u);
    std::map<int32_t, std::string> named;
    // Every value in the range is asked for its name, and an empty name means there is no such
    // milestone. The scan therefore also finds a milestone that the table lacks, as long as its
    // value lies from 27000 to 38999; a new one outside needs a wider range.
    for (int32_t value = 27000; value < 39000; ++value)
        if (const std::string_view name = ActivityName(Activity(value)); !name.empty())
            named[value] = std::string(name);
    EXPECT_EQ(named, expected);
}

TEST_F(Partytrack, AMilestoneIsRecordedThenReportedOnceAndTheTrackerHearsEarlierOnesAtItsStart) {
    PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_START);
    PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_END);
    // The repeated milestone must add nothing to the file and nothing to the events the tracker is
    // holding.
    PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_START);
    EXPECT_EQ(RecordText(), R"({"activityHash":[31134,31144]})");
    EXPECT_TRUE(TrackedEvents().empty()) << "kept until the start";
    // The start releases the held events in the order they were sent, so 31134 and 31144 come
    // before 31145, which is sent afterwards.
    ASSERT_TRUE(Orvex::AttributionTracker::Instance().Start(7, "00112233445566778899aabbccddeeff"));
    PartytrackPlugIn::SendEvent(Activity::FIRST_CDN_DOWNLOAD_START);
    // Already recorded before the start, so it is neither written nor reported again.
    PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_END);
    EXPECT_EQ(TrackedEvents(), (std::vector<int64_t>{31134, 31144, 31145}));
    EXPECT_EQ(RecordText(), R"({"activityHash":[31134,31144,31145]})");
}

TEST_F(Partytrack, TheRecordFileDecidesAtTheNextStartAndAnUnreadableOneIsAnEmptyRecord) {
    // The file is written before the record is first used in this test, so the record is read from
    // it.
    WriteRecord(R"({"activityHash":[31134]})");
    EXPECT_TRUE(PartytrackData::instance().IsItPlayedBefore(Activity::FIRST_MIRVEN_LOGIN_START));
    // The milestone came from the file and not from this run, yet it still counts as sent: the
    // file does not gain a second 31134.
    PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_START);
    EXPECT_EQ(RecordText(), R"({"activityHash":[31134]})");

    // The deleted file leaves the run's record; the next start finds none.
    PartytrackData::DeleteAllFiles();
    EXPECT_FALSE(std::filesystem::exists(RecordPath()));
    EXPECT_TRUE(PartytrackData::instance().IsItPlayedBefore(Activity::FIRST_MIRVEN_LOGIN_START));
    PartytrackData::DeleteAllFiles();
    // Dropping the record in memory stands for a new start of the game: the next use reads the
    // folder again.
    PartytrackData::Reset();
    EXPECT_FALSE(PartytrackData::instance().IsItPlayedBefore(Activity::FIRST_MIRVEN_LOGIN_START));

    // The cases are an empty file, a lone brace, a text where the list should be, a list where the
    // object should be, and a list cut off after its first number. In the last one 31134 is
    // complete, but it must not be salvaged.
    for (const char* text :
         {"", "{", R"({"activityHash":"31134"})", "[31134]", R"({"activityHash":[31134,)"}) {
        // The file has to be in place before the reset, or the new record could be read from the
        // previous case's text.
        WriteRecord(text);
        PartytrackData::Reset();
        EXPECT_TRUE(PartytrackData::instance().firstTimeData.activityHash.empty()) << text;
    }
}

// The rewrite goes through a file beside the record: a write that fails there (the folder takes no
// new file) leaves the record on disk whole, and the run's record still holds the milestone.
TEST_F(Partytrack, AFailedWriteKeepsTheOldFileWholeAndTheMilestoneRecordedForTheRun) {
    namespace fs = std::filesystem;
    // This first milestone is written while the folder still takes new files, so there is an old
    // record to keep.
    PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_START);
    ASSERT_TRUE(Orvex::AttributionTracker::Instance().Start(7, "00112233445566778899aabbccddeeff"));
    // Read and execute let the existing record be reached, but no file can be created or renamed
    // in the folder.
    fs::permissions(m_Folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        // The guard is held just for the one write that has to fail; the folder's modes are
        // changed outside it.
        Orvex::FileModesEnforced modes;
        PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_END);
    }
    // Full rights come back before the checks, and the folder needs them to be emptied and removed
    // at the end.
    fs::permissions(m_Folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(RecordText(), R"({"activityHash":[31134]})");
    EXPECT_TRUE(PartytrackData::instance().IsItPlayedBefore(Activity::FIRST_MIRVEN_LOGIN_END));
    // The run's record holds the milestone although the file does not, so this second sending is
    // not reported: the tracker has 31144 once.
    PartytrackPlugIn::SendEvent(Activity::FIRST_MIRVEN_LOGIN_END);
    EXPECT_EQ(TrackedEvents(), (std::vector<int64_t>{31134, 31144}));
    // After a reset only the file counts, and it has just the first milestone: the one whose write
    // failed is not carried over to the next start.
    PartytrackData::Reset();
    EXPECT_EQ(PartytrackData::instance().firstTimeData.activityHash,
              std::vector{Activity::FIRST_MIRVEN_LOGIN_START});
}

} // namespace
} // namespace Game
