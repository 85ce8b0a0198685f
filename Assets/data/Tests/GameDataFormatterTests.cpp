// Assets/data/Tests/GameDataFormatterTests.cpp
#include "Assets/data/GameDataFormatter.h"

#include "Assets/data/RankData.h"
#include "Assets/data/RecordClasses.h"
#include "Assets/data/Tests/SampleRecordFile.h"
#include "Assets/net/Common/BoundedJson.h"
#include "Assets/net/Logging/Log.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileModesEnforced.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace Game {
namespace {

using Testing::SampleRecordFile;

// A record folder of its own as RankData's folder, and the error lines logged meanwhile.
class GameDataFormatterTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test runs in parallel processes out of each other's
    // files. The formatter takes bare file names and finds them under RankData::m_path, so that
    // path has to be set before any read or write. The log handler captures this fixture and must
    // be gone before the fixture is.
    void SetUp() override {
        m_Folder = std::filesystem::temp_directory_path() / ("record-files-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
        RankData::m_path = m_Folder.string();
        Tovrel::Logging::Log::AddError([this](std::string_view message, auto) { m_Errors.emplace_back(message); });
    }
    // The log handlers and the size limit belong to the whole process. Without this, a later test
    // would log into a destroyed fixture or inherit the lowered limit of the size test.
    void TearDown() override {
        Tovrel::Logging::Log::RemoveAll();
        GameDataFormatter::SetMaxFileBytes(GameDataFormatter::kDefaultMaxFileBytes);
        std::filesystem::remove_all(m_Folder);
    }
    // Binary mode keeps the bytes exactly as given, which the size and cut tests rely on. The
    // stream is a temporary, so the file is flushed and closed when the statement ends and can be
    // read at once.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(m_Folder / name, std::ios::binary) << text;
    }

    std::filesystem::path m_Folder;
    std::vector<std::string> m_Errors;
};

// A missing file is silent; every other file that holds no record is named in one line.
TEST_F(GameDataFormatterTest, FilesThatHoldNoRecordAnswerNull) {
    EXPECT_EQ(GameDataFormatter::DeSerialize<SampleRecordFile>("Missing.dat"), nullptr);
    EXPECT_TRUE(m_Errors.empty());
    // A folder under the record's name exists, so it is not treated like a missing file: the read
    // answers null and logs a line.
    std::filesystem::create_directories(m_Folder / "Folder.dat");
    EXPECT_EQ(GameDataFormatter::DeSerialize<SampleRecordFile>("Folder.dat"), nullptr);
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find("Folder.dat"), std::string::npos);
    // The cases fail at different points: some are no JSON at all, "[1, 2]" is sound JSON but no
    // object, and others are objects whose member has a type the record cannot take. The outcome
    // is the same for each, null and one line with the file name.
    const std::pair<const char*, const char*> files[] = {
        {"empty", ""},
        {"not JSON", "count: 3"},
        {"cut short", "{\"count\": 3"},
        {"not an object", "[1, 2]"},
        {"a property of the wrong kind", "{\"count\": \"three\"}"},
        {"a collection of the wrong kind", "{\"laps\": {\"a\": 1}}"},
        {"text that is no UTF-8", "{\"name\": \"\xff\"}"},
    };
    for (const auto& [what, text] : files) {
        // Clearing per case makes the count below that of this one read.
        m_Errors.clear();
        Write("Record.dat", text);
        EXPECT_EQ(GameDataFormatter::DeSerialize<SampleRecordFile>("Record.dat"), nullptr) << what;
        ASSERT_EQ(m_Errors.size(), 1u) << what;
        EXPECT_NE(m_Errors[0].find("Record.dat"), std::string::npos) << what;
    }
}

TEST_F(GameDataFormatterTest, PresentPropertiesReplaceAndAbsentOnesKeepTheirValues) {
    // The text leaves out count and the ghost's data, so both keep what the record's constructor
    // gave them, 7 and "constructed". The member "unknown" matches no property and is passed over
    // without failing the read.
    Write("Record.dat", "{\"name\": \"read\", \"laps\": [9], \"ghost\": {\"lap\": 4}, \"unknown\": true}");
    const auto record = GameDataFormatter::DeSerialize<SampleRecordFile>("Record.dat");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->count, 7);
    EXPECT_EQ(record->name, "read");
    EXPECT_EQ(record->laps, std::vector<int32_t>{9}) << "the collection is replaced, not added to";
    EXPECT_EQ(record->ghost.lap, 4);
    // A nested record is filled member by member: lap comes from the file while data survives. The
    // list above behaves differently, as it is replaced whole.
    EXPECT_EQ(record->ghost.data, "constructed");
}

// Files are read in steps and refused only above the limit, with one logged line.
TEST_F(GameDataFormatterTest, FilesAboveTheLimitAreRefused) {
    // 300 * 1024 is 307200 characters, and the JSON around them adds 23, so the file has 307223
    // bytes. It must read whole under the default limit.
    const std::string ghost(300 * 1024, 'A');
    const std::string text = "{\"ghost\": {\"data\": \"" + ghost + "\"}}";
    Write("Practice.dat", text);
    const auto large = GameDataFormatter::DeSerialize<SampleRecordFile>("Practice.dat");
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->ghost.data, ghost);

    // The limit is inclusive. With 307223 the file still reads; with 307222, one byte less than
    // its size, it is refused and logged.
    GameDataFormatter::SetMaxFileBytes(static_cast<int64_t>(text.size()));
    EXPECT_NE(GameDataFormatter::DeSerialize<SampleRecordFile>("Practice.dat"), nullptr) << "at the limit";
    EXPECT_TRUE(m_Errors.empty());
    GameDataFormatter::SetMaxFileBytes(static_cast<int64_t>(text.size()) - 1);
    EXPECT_EQ(GameDataFormatter::DeSerialize<SampleRecordFile>("Practice.dat"), nullptr);
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find("Practice.dat"), std::string::npos);
}

// The record is one of the levels.
TEST_F(GameDataFormatterTest, RecordsNestedPastTheBoundAreRefusedWithALine) {
    // The record's own object takes one level, so kMaxDepth - 1 arrays inside it just fit and
    // kMaxDepth arrays are one too many. The arrays sit under a member the record does not know,
    // which shows that skipped content counts towards the depth too. The last case has to be
    // refused as calmly as the second, without running out of stack.
    struct Case { int levels; bool read; };
    const Case cases[] = {{BoundedJson::kMaxDepth - 1, true}, {BoundedJson::kMaxDepth, false}, {200000, false}};
    for (const Case& c : cases) {
        const size_t levels = size_t(c.levels);
        Write("Record.dat", "{\"count\": 3, \"unknown\": " + std::string(levels, '[') + std::string(levels, ']') + "}");
        // This refusal is looked for in the console text. A new capture in each round keeps the
        // line of an earlier case from being found again.
        Orvex::ConsoleCapture console;
        m_Errors.clear();
        EXPECT_EQ(GameDataFormatter::DeSerialize<SampleRecordFile>("Record.dat") != nullptr, c.read) << c.levels;
        // Both sides are booleans: the line must be present exactly when the read is refused, so a
        // needless line fails the test as well.
        EXPECT_EQ(console.GetText().find("GameDataFormatter: JSON nested deeper than 64 levels is refused") !=
                      std::string::npos,
                  !c.read)
            << c.levels;
    }
}


// Reads the bytes unchanged, so the comparisons below are exact. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The compact text, each field under its name in declaration order, as the examples of the format.
TEST_F(GameDataFormatterTest, RecordsAreWrittenAsCompactJsonInFieldOrder) {
    ToolTipShow tips;
    // Enum entries are written as their numbers, here 1 and 3, so renumbering the enum would
    // change what stored files mean.
    tips.tipHash = {LEAGUE, CLAN};
    ClientNetworkError errors;
    TextMap<int32_t> details;
    details.Set("", 2);
    errors.dicError.Set("10014", details);
    LeagueRankData league;
    league.leagueNo = 7;
    league.rankTable.push_back(std::make_shared<LeagueRankValue>(LeagueRankValue{-5, 2, 30}));
    // The table holds pointers, and an empty one is written as null. It keeps its place in the
    // list instead of being left out.
    league.rankTable.push_back(nullptr);
    // Each Serialize call runs while this array is being built, so all five files exist before the
    // loop compares them. The strings are the stored format: a renamed or reordered field shows up
    // here.
    const std::pair<bool, std::string> cases[] = {
        {GameDataFormatter::Serialize("a.mv", ClanData{3, 0}), "{\"clanMatchSeason\":3,\"clanMemberLastVisitedTime\":0}"},
        {GameDataFormatter::Serialize("b.mv", MainLeagueRewardIcon{}), "{\"enterStamp\":[false,false,false]}"},
        {GameDataFormatter::Serialize("c.mv", tips), "{\"tipHash\":[1,3]}"},
        {GameDataFormatter::Serialize("d.mv", errors), "{\"dicError\":{\"10014\":{\"\":2}}}"},
        {GameDataFormatter::Serialize("e.mv", league),
         "{\"leagueNo\":7,\"classNo\":0,\"firstClassShow\":false,\"rankTable\":[{\"playerNo\":-5,\"lastRank\":2,"
         "\"lastPoint\":30},null]}"},
    };
    const char* names[] = {"a.mv", "b.mv", "c.mv", "d.mv", "e.mv"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(cases[i].first) << names[i];
        EXPECT_EQ(ReadFile(m_Folder / names[i]), cases[i].second) << names[i];
    }
    // Read back, then written again: the same text.
    const auto read = GameDataFormatter::DeSerialize<LeagueRankData>("e.mv");
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(GameDataFormatter::Serialize("f.mv", *read));
    // The text matches only if the reader also restores the null entry of the rank table and the
    // negative player number.
    EXPECT_EQ(ReadFile(m_Folder / "f.mv"), cases[4].second);
    EXPECT_TRUE(m_Errors.empty());
}

// A list read replaces the made one; absent members keep their defaults; null collections read empty.
TEST_F(GameDataFormatterTest, ReadRecordsTakeWhatTheFileHolds) {
    // The record starts with three entries. A file with one entry leaves one, while a file without
    // the member, further down, leaves the three.
    Write("Stamp.mv", "{\"enterStamp\":[true]}");
    EXPECT_EQ(GameDataFormatter::DeSerialize<MainLeagueRewardIcon>("Stamp.mv")->enterStamp, std::vector<bool>{true});
    Write("League.mv", "{\"leagueNo\":7}");
    const auto league = GameDataFormatter::DeSerialize<LeagueRankData>("League.mv");
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->leagueNo, 7);
    EXPECT_EQ(league->classNo, 0);
    EXPECT_FALSE(league->firstClassShow);
    EXPECT_TRUE(league->rankTable.empty());
    Write("Other.mv", "{\"notAField\":1}");
    EXPECT_EQ(GameDataFormatter::DeSerialize<MainLeagueRewardIcon>("Other.mv")->enterStamp.size(), 3u);
    // A null collection is accepted and read as empty, unlike a value of the wrong kind, which
    // refuses the whole file.
    Write("Null.mv", "{\"recentLeagueNo\":2,\"recentCupNoTable\":null}");
    const auto buttons = GameDataFormatter::DeSerialize<MainMenuButtonNewData>("Null.mv");
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->recentLeagueNo, 2);
    EXPECT_TRUE(buttons->recentCupNoTable.Empty());
    Write("Nested.mv", "{\"dicError\":{\"10031\":null}}");
    const auto errors = GameDataFormatter::DeSerialize<ClientNetworkError>("Nested.mv");
    ASSERT_NE(errors, nullptr);
    // The null belongs to the inner map only: the key "10031" is still entered, with nothing under
    // it.
    ASSERT_NE(errors->dicError.Find("10031"), nullptr);
    EXPECT_TRUE(errors->dicError.Find("10031")->Empty());
}

// The old file stays whole when the new text cannot be made or cannot be written, and no temporary
// file is left behind.
TEST_F(GameDataFormatterTest, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(GameDataFormatter::Serialize("practiceData.mv", PracticeData{}));
    const std::string old = ReadFile(m_Folder / "practiceData.mv");
    PracticeData unconvertible;
    // The bytes 0xff 0xfe are not valid UTF-8, so the record cannot be turned into JSON text. The
    // write has to fail with the existing file untouched.
    unconvertible.ghostData.Set("901", "\xff\xfe");
    EXPECT_FALSE(GameDataFormatter::Serialize("practiceData.mv", unconvertible));
    EXPECT_EQ(ReadFile(m_Folder / "practiceData.mv"), old);
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find("practiceData.mv"), std::string::npos);

    // The folder takes no new file, so the temporary file cannot be made.
    namespace fs = std::filesystem;
    PracticeData next;
    next.raceTime.Set("901", 61000);
    // Read and execute rights still let the old file be opened, but no entry can be added to the
    // folder.
    fs::permissions(m_Folder, fs::perms::owner_read | fs::perms::owner_exec);
    {
        // On POSIX systems a root process is not bound by folder modes, and the refusal below
        // depends on them being enforced. The scope limits the guard to this one call.
        Orvex::FileModesEnforced modes;
        EXPECT_FALSE(GameDataFormatter::Serialize("practiceData.mv", next));
    }
    // Write permission has to return before the next Serialize, and TearDown needs it to delete
    // the folder.
    fs::permissions(m_Folder, fs::perms::owner_all);
    EXPECT_EQ(ReadFile(m_Folder / "practiceData.mv"), old);
    // The errors are not cleared in between, so two means one line for each of the two failed
    // writes.
    EXPECT_EQ(m_Errors.size(), 2u);
    EXPECT_TRUE(GameDataFormatter::Serialize("practiceData.mv", next));
    // The write that failed before now succeeds with the same record. Maps without entries are
    // written as {} and not left out.
    EXPECT_EQ(ReadFile(m_Folder / "practiceData.mv"),
              "{\"ghostData\":{},\"raceTime\":{\"901\":61000},\"carNo\":{},\"carLv\":{},\"driverNo\":{}}");
    // The folder has a single entry, the record itself, after one failed conversion, one failed
    // creation and two successful writes.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_Folder), fs::directory_iterator()), 1) << "no temporary file left";
}

// Every length of a written file short of the whole reads as nothing, with a line naming it.
TEST_F(GameDataFormatterTest, AFileCutAtAnyLengthReadsAsNothing) {
    LeagueRaceRankData races;
    TextMap<LeagueRaceRankValue> racers;
    racers.Set("4242", LeagueRaceRankValue{1, 59000, -2});
    races.raceTable.Set("3", racers);
    ASSERT_TRUE(GameDataFormatter::Serialize("LeagueRaceRank.mv", races));
    const std::string whole = ReadFile(m_Folder / "LeagueRaceRank.mv");
    // The lengths run from 0, an empty file, to one byte short of the whole. The closing brace is
    // the last byte, so no shorter piece is a complete object. This is what a write broken off
    // halfway would leave, and it must not pass as a record with defaults.
    for (size_t length = 0; length < whole.size(); ++length) {
        m_Errors.clear();
        Write("LeagueRaceRank.mv", whole.substr(0, length));
        EXPECT_EQ(GameDataFormatter::DeSerialize<LeagueRaceRankData>("LeagueRaceRank.mv"), nullptr) << length;
        EXPECT_EQ(m_Errors.size(), 1u) << length;
    }
}

} // namespace
} // namespace Game
