// Assets/startup/Tests/GameManagerTablesTests.cpp
// The game manager's fixed tables: hub languages to language codes and names, the country groups,
// the reset of the shared values, and the update notice and bundle list as the start-up reads them.
#include "Assets/startup/BundleList.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/UpdateNotice.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace Game {
namespace {

TEST(GameManagerTables, HubLanguagesSelectLanguageCodesAndNames) {
    struct Case { const char* hub; int32_t code; const char* name; };
    // Hub codes are matched exactly, with case. "zh-rcn" and "zh-Hans" share 15304, "zh-ttw" and
    // "zh-Hant" share 15309, but "ZH-RCN" matches nothing and falls back to English, as the empty
    // code does.
    const Case cases[] = {
        {"zh-rcn", 15304, "Chinese"}, {"zh-Hans", 15304, "Chinese"}, {"zh-ttw", 15309, "Chinese2"},
        {"zh-Hant", 15309, "Chinese2"}, {"ja", 15303, "Japanese"}, {"ko", 15302, "Korean"},
        {"fr", 15305, "French"}, {"de", 15306, "German"}, {"it", 15307, "Italian"}, {"es", 15308, "Spanish"},
        {"", 15301, "English"}, {"ZH-RCN", 15301, "English"}, {"en", 15301, "English"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::LanguageCodeOf(c.hub), c.code) << c.hub;
        EXPECT_STREQ(GameManager::LanguageNameOf(c.code), c.name) << c.hub;
    }
    // The codes just below and just above the range 15301 to 15309 also fall back to English, so a
    // name is returned for a code outside the table.
    EXPECT_STREQ(GameManager::LanguageNameOf(15300), "English");
    EXPECT_STREQ(GameManager::LanguageNameOf(15310), "English");
}

TEST(GameManagerTables, CountryGroupsAreDisjointAndTheFirstMatchSetsTheGroup) {
    const auto& groups = GameManager::CountryGroups();
    // The sizes are fixed on purpose: adding or removing a country means changing its count here
    // and in the sum below.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.at(1).size(), 164u);
    EXPECT_EQ(groups.at(2).size(), 47u);
    // A set drops duplicates, so 164 and 47 codes give 211 entries only if no code repeats within
    // a group or across the two.
    std::set<std::string> all(groups.at(1).begin(), groups.at(1).end());
    all.insert(groups.at(2).begin(), groups.at(2).end());
    EXPECT_EQ(all.size(), 164u + 47u) << "a code in both groups, or twice in one";

    // The group is a shared static that other tests also write. Starting from 0 makes sure that
    // the 1 comes from "KR".
    GameManager::mirvenCountryGroup = 0;
    GameManager::SetCountryGroup("KR");
    EXPECT_EQ(GameManager::mirvenCountryGroup, 1);
    GameManager::SetCountryGroup("DE");
    EXPECT_EQ(GameManager::mirvenCountryGroup, 2);
    // "KR" would set 1, so a group still at 2 shows that "kr" was not matched. A code in neither
    // group leaves the earlier value alone and does not clear it.
    GameManager::SetCountryGroup("kr");
    EXPECT_EQ(GameManager::mirvenCountryGroup, 2) << "codes compare case-sensitively";
    GameManager::SetCountryGroup("ZZ");
    EXPECT_EQ(GameManager::mirvenCountryGroup, 2);
}

TEST(GameManagerTables, TheResetKeepsWhatARelogInMustNotLose) {
    // Every value is first moved off its reset state, since a value already at zero or false could
    // not show whether the reset touched it.
    GameManager::mRaceMode = GameManager::RACE_LEAGUE;
    GameManager::isPlayClanMatchDefence = true;
    GameManager::slowHardware = true;
    GameManager::isReAgreeMirvenHub = true;
    GameManager::tutorialIndex = 4;
    GameManager::isPlayPracticeRace = true;
    GameManager::isPlayBlueToothRace = true;
    GameManager::mirvenCountryGroup = 2;
    GameManager::InitializeStaticValue();
    EXPECT_EQ(GameManager::mRaceMode, GameManager::RACE_NONE);
    EXPECT_FALSE(GameManager::isPlayClanMatchDefence);
    EXPECT_FALSE(GameManager::slowHardware);
    EXPECT_FALSE(GameManager::isReAgreeMirvenHub);
    EXPECT_EQ(GameManager::tutorialIndex, 0);
    // Both race flags and the country group survive the reset, unlike the five values above. A new
    // shared value has to be placed on one side or the other.
    EXPECT_TRUE(GameManager::isPlayPracticeRace);
    EXPECT_TRUE(GameManager::isPlayBlueToothRace);
    EXPECT_EQ(GameManager::mirvenCountryGroup, 2);
    // The reset leaves these two set, so they are cleared by hand to keep them from leaking into
    // later tests through the statics.
    GameManager::isPlayPracticeRace = false;
    GameManager::isPlayBlueToothRace = false;
}

TEST(GameManagerTables, AnUpdateNoticeOfAnotherShapeIsRefused) {
    using Json = nlohmann::ordered_json;
    // The version is 2^32 + 81, which does not fit 32 bits: 4294967377 - 4294967296 = 81. It is
    // cut down and not refused.
    const Json good = Json::parse(R"({"message":"New","install_url":"https://store/x","ver":4294967377,"essential":false})");
    const std::optional<UpdateNotice> read = UpdateNotice::Read(good);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->version, 81) << "the low 32 bits";
    EXPECT_EQ(read->installUrl, "https://store/x");
    // Each text breaks one rule: a message that is a number, a version as a string, a version
    // written 81.0, which the parser keeps as a floating-point number, a flag as a string, a
    // missing address, and an array in place of the object.
    for (const char* bad : {R"({"message":1,"install_url":"u","ver":1,"essential":true})",
                            R"({"message":"m","install_url":"u","ver":"81","essential":true})",
                            R"({"message":"m","install_url":"u","ver":81.0,"essential":true})",
                            R"({"message":"m","install_url":"u","ver":81,"essential":"true"})",
                            R"({"message":"m","ver":81,"essential":true})", R"([1])"})
        EXPECT_FALSE(UpdateNotice::Read(Json::parse(bad))) << bad;
}

TEST(GameManagerTables, ABundleListWithAnyMalformedEntryIsRefusedWhole) {
    using Json = nlohmann::ordered_json;
    // The ordered JSON type matters: the library's default object sorts its keys and would put "a"
    // before "b". The checksum is hexadecimal in either case, and "length" may be left out, as the
    // second entry does.
    const Json good = Json::parse(
        R"({"b.orvex3d":{"ver":12,"crc":"00ff10AB","cache":true,"InitDownload":false,"length":5},
            "a.orvex3d":{"ver":3,"crc":"0","cache":false,"InitDownload":true}})");
    const std::optional<BundleList> list = BundleList::Read(&good);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Entries().size(), 2u);
    EXPECT_EQ(list->Entries()[0].fileName, "b.orvex3d") << "the list keeps the server's order";
    EXPECT_EQ(list->Entries()[0].crc, 0x00ff10ABu);
    // Find hands back a pointer into the list, and null for a name that is not there, so a caller
    // must test it before use.
    EXPECT_EQ(list->Find("a.orvex3d")->version, 3);
    EXPECT_EQ(list->Find("c.orvex3d"), nullptr);
    // The checksum must be a string of hexadecimal digits that fits 32 bits: letters outside the
    // range, nine digits, an empty string and a bare number all fail. Other rows give one field
    // the wrong type or leave it out. In the last row the first entry is sound, yet the broken
    // second one sinks the whole list.
    const char* const bad[] = {
        R"({"a":{"ver":3,"crc":"xyz","cache":false,"InitDownload":true}})",
        R"({"a":{"ver":3,"crc":"123456789","cache":false,"InitDownload":true}})",
        R"({"a":{"ver":3,"crc":"","cache":false,"InitDownload":true}})",
        R"({"a":{"ver":3,"crc":12,"cache":false,"InitDownload":true}})",
        R"({"a":{"ver":"3","crc":"12","cache":false,"InitDownload":true}})",
        R"({"a":{"ver":3,"crc":"12","cache":1,"InitDownload":true}})",
        R"({"a":{"ver":3,"crc":"12","cache":false,"InitDownload":"yes"}})",
        R"({"a":{"ver":3,"crc":"12","cache":false}})",
        R"({"a":{"ver":3,"crc":"12","cache":false,"InitDownload":true},"b":[]})",
    };
    for (const char* text : bad) {
        const Json parsed = Json::parse(text);
        EXPECT_FALSE(BundleList::Read(&parsed)) << text;
    }
    // The reader takes a pointer, and null is refused like a malformed list, not read as an empty
    // one.
    EXPECT_FALSE(BundleList::Read(nullptr));
}

} // namespace
} // namespace Game
