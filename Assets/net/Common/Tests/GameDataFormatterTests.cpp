// Assets/net/Common/Tests/GameDataFormatterTests.cpp
#include "Assets/net/Common/GameDataFormatter.h"

#include "Assets/net/Common/BoundedJson.h"

#include "Assets/net/Common/RankData.h"
#include "Assets/net/Common/Tests/SampleRecordFile.h"
#include "Assets/net/Logging/Log.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Game {
namespace {

using Testing::SampleRecordFile;

// A record folder of its own as RankData's folder, and the error lines logged meanwhile.
class GameDataFormatterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = std::filesystem::temp_directory_path() / ("record-files-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
        RankData::m_path = m_Folder.string();
        Tovrel::Logging::Log::AddError([this](std::string_view message, auto) { m_Errors.emplace_back(message); });
    }
    void TearDown() override {
        Tovrel::Logging::Log::RemoveAll();
        GameDataFormatter::SetMaxFileBytes(GameDataFormatter::kDefaultMaxFileBytes);
        std::filesystem::remove_all(m_Folder);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(m_Folder / name, std::ios::binary) << text;
    }

    std::filesystem::path m_Folder;
    std::vector<std::string> m_Errors;
};

TEST_F(GameDataFormatterTest, FilesThatHoldNoRecordAnswerNull) {
    EXPECT_EQ(GameDataFormatter::DeSerialize<SampleRecordFile>("Missing.dat"), nullptr);
    std::filesystem::create_directories(m_Folder / "Folder.dat");
    EXPECT_EQ(GameDataFormatter::DeSerialize<SampleRecordFile>("Folder.dat"), nullptr);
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
        Write("Record.dat", text);
        EXPECT_EQ(GameDataFormatter::DeSerialize<SampleRecordFile>("Record.dat"), nullptr) << what;
    }
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(GameDataFormatterTest, PresentPropertiesReplaceAndAbsentOnesKeepTheirValues) {
    Write("Record.dat", "{\"name\": \"read\", \"laps\": [9], \"ghost\": {\"lap\": 4}, \"unknown\": true}");
    const auto record = GameDataFormatter::DeSerialize<SampleRecordFile>("Record.dat");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->count, 7);
    EXPECT_EQ(record->name, "read");
    EXPECT_EQ(record->laps, std::vector<int32_t>{9}) << "the collection is replaced, not added to";
    EXPECT_EQ(record->ghost.lap, 4);
    EXPECT_EQ(record->ghost.data, "constructed");
}

// Files are read in steps and refused only above the limit, with one logged line.
TEST_F(GameDataFormatterTest, FilesAboveTheLimitAreRefused) {
    const std::string ghost(300 * 1024, 'A');
    const std::string text = "{\"ghost\": {\"data\": \"" + ghost + "\"}}";
    Write("Practice.dat", text);
    const auto large = GameDataFormatter::DeSerialize<SampleRecordFile>("Practice.dat");
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->ghost.data, ghost);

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
    struct Case { int levels; bool read; };
    const Case cases[] = {{BoundedJson::kMaxDepth - 1, true}, {BoundedJson::kMaxDepth, false}, {200000, false}};
    for (const Case& c : cases) {
        const size_t levels = size_t(c.levels);
        Write("Record.dat", "{\"count\": 3, \"unknown\": " + std::string(levels, '[') + std::string(levels, ']') + "}");
        Orvex::ConsoleCapture console;
        EXPECT_EQ(GameDataFormatter::DeSerialize<SampleRecordFile>("Record.dat") != nullptr, c.read) << c.levels;
        EXPECT_EQ(console.GetText().find("GameDataFormatter: JSON nested deeper than 64 levels is refused") !=
                      std::string::npos,
                  !c.read)
            << c.levels;
    }
}

} // namespace
} // namespace Game
