// Tools/ProtocolGenerator/Tests/SchemaTableTests.cpp
#include "Tools/ProtocolGenerator/SchemaTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace ProtocolGenerator {
namespace {

// A folder of its own holding one schema file.
class SchemaFolder {
public:
    explicit SchemaFolder(const std::string& text) {
        m_Path = std::filesystem::temp_directory_path() /
                 ("schema-test-" + std::to_string(getpid()) + "-" + std::to_string(s_Next++));
        std::filesystem::create_directories(m_Path);
        std::ofstream(m_Path / "a.schema") << text;
    }
    ~SchemaFolder() { std::filesystem::remove_all(m_Path); }
    std::string Path() const { return m_Path.string(); }

private:
    static inline int s_Next = 0;
    std::filesystem::path m_Path;
};

TEST(SchemaTable, ReadsClassesInOrderOfTheirFirstLine) {
    SchemaFolder folder("# comment\n"
                        "header_info  propTable_  map   int16 int32  -\n"
                        "some_ans     result_     int16 -     -      -    # trailing\n"
                        "some_ans     answerInfo_ message -   header_info -\n"
                        "some_ans     names_      list  -     string utf16\n"
                        "row_info     -           -     -     -      -\n"
                        "rows_info    rows_       map   int16 row_info -\n");
    SchemaTable table;
    std::string error;
    ASSERT_TRUE(table.Load(folder.Path(), error)) << error;
    ASSERT_EQ(table.GetClasses().size(), 4u);
    EXPECT_EQ(table.GetClasses()[1].name, "some_ans");
    EXPECT_EQ(table.GetClasses()[1].fields[2].text, "utf16");
    EXPECT_TRUE(table.GetClasses()[2].fields.empty()) << "a record without fields";
}

TEST(SchemaTable, RefusesMalformedOrInconsistentLines) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"a_req result_ int16 - -\n", "a.schema:1: expected: class field kind key value text"},
        {"A_req result_ int16 - - -\n", "bad class name 'A_req'"},
        {"int32 result_ int16 - - -\n", "bad class name 'int32'"},
        {"a_req Result int16 - - -\n", "bad field name 'Result'"},
        {"a_req result_ int16 - - -\na_req result_ int32 - - -\n", "a.schema:2: field result_ appears twice"},
        {"a_req x_ int16 - - -\nb_req y_ int16 - - -\na_req z_ int16 - - -\n", "must stand together"},
        {"a_req name_ string - - -\n", "text is utf8 or utf16"},
        {"a_req count_ int32 - - utf8\n", "text is utf8 or utf16"},
        {"a_req info_ message - missing_info -\n", "a message names a class of the family"},
        {"a_req table_ map int8 int32 -\n", "int16, int32 or int64 key"},
        {"a_req list_ list - nothing -\n", "a list names a number type"},
        {"a_req odd_ tuple - - -\n", "unknown kind 'tuple'"},
        {"# only a comment\n", "no schema lines"},
        {"a_req - - - - -\na_req x_ int16 - - -\n", "a.schema:2: a class without fields has that one line only"},
        {"a_req x_ int16 - - -\na_req - - - - -\n", "a class without fields has that one line only"},
        {"a_req - int16 - - -\n", "bad field name '-'"},
    };
    for (const Case& c : cases) {
        SchemaFolder folder(c.text);
        SchemaTable table;
        std::string error;
        EXPECT_FALSE(table.Load(folder.Path(), error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

// Records of one family name classes of another both ways; a name stays with the family that
// declared it first.
TEST(SchemaTable, ResolvesClassesAcrossFamilies) {
    SchemaFolder lobby("lobby_ans  carTableInfo_ message - car_table_info -\n"
                       "reward_info propTable_  map     int16 int32 -\n");
    SchemaFolder garage("car_table_info carTable_ map int16 car_info -\n"
                        "car_info       rewardInfo_ message - reward_info -\n");
    SchemaTable table;
    std::string error;
    ASSERT_TRUE(table.AddFamily("lobby", lobby.Path(), error)) << error;
    ASSERT_TRUE(table.AddFamily("garage", garage.Path(), error)) << error;
    ASSERT_TRUE(table.CheckReferences(error)) << error;
    EXPECT_EQ(table.FamilyOf("lobby_ans"), "lobby");
    EXPECT_EQ(table.FamilyOf("car_info"), "garage");
    EXPECT_EQ(table.FamilyOf("int32"), "");

    SchemaTable alone;
    ASSERT_TRUE(alone.AddFamily("lobby", lobby.Path(), error));
    EXPECT_FALSE(alone.CheckReferences(error)) << "the other family's class is unknown without it";

    SchemaFolder again("reward_info propTable_ map int16 int32 -\n");
    EXPECT_FALSE(table.AddFamily("item", again.Path(), error));
    EXPECT_NE(error.find("class reward_info belongs to family lobby already"), std::string::npos) << error;
}

} // namespace
} // namespace ProtocolGenerator
