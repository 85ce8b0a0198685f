// Tools/ContentBuilder/GameContent/Tests/TextKeysTests.cpp
// Every text key the game can show has a text in the served English table, so that no screen shows
// a key itself: each key literal of the game's sources and of the content builder's screens, and
// each key made of a prefix and a number the game data holds.
#include "Tools/ContentBuilder/GameContent/StartupBundles.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/ui/Localization.h"
#include "Tools/GameServer/StandalonePeer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Game {
namespace text_keys_tests {

namespace fs = std::filesystem;

// Literals of a key's shape that name no text: the race's sound cues, the menu music's name, the
// hub's social operations and a settings name; and the two literals a number is appended to.
const std::set<std::string> kNoTexts = {
    "CREW_STAT", "TEAM_SKILL", "TITLE_BGM", "GET_FRIENDS", "REGIST_USERID", "WECHAT_APP_KEY",
    "SUI_TITLE_D", "CLAN_TIMELINE_CLANMSG0",
};
// The help pop-up's topic names, from which it makes its pages' keys.
const char* const kTopicNames = "Assets/ui_common/HelpTitle.cpp";

// Capitals and digits in words joined by single underscores, at least two words: "POPUP_TITLE".
bool IsKeyShaped(std::string_view text) {
    if (text.size() < 3 || text.front() < 'A' || text.front() > 'Z' || text.back() == '_')
        return false;
    bool joined = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '_') {
            if (text[at - 1] == '_')
                return false;
            joined = true;
        } else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return joined;
}

// The key-shaped string literals of a source, line by line, so that a quote in a character
// literal misleads at most its own line.
std::vector<std::string> KeyLiterals(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        size_t open = line.find('"');
        while (open != std::string::npos) {
            const size_t close = line.find('"', open + 1);
            if (close == std::string::npos)
                break;
            const std::string text = line.substr(open + 1, close - open - 1);
            if (IsKeyShaped(text))
                keys.push_back(text);
            open = line.find('"', close + 1);
        }
    }
    return keys;
}

bool IsSource(const fs::path& path) {
    return path.extension() == ".cpp" || path.extension() == ".h";
}

// Tests, benchmarks and fuzz targets hold keys of their own tables.
bool IsGameSource(const fs::path& path) {
    for (const fs::path& part : path)
        if (part == "Tests" || part == "Benchmarks" || part == "Fuzz")
            return false;
    return IsSource(path);
}

// Each key literal of the folders below the source tree, with the first file that holds it.
std::map<std::string, std::string> KeysOf(const std::vector<std::string>& folders) {
    std::map<std::string, std::string> keys;
    for (const std::string& folder : folders)
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(ORVEX_SOURCE_DIR) / folder)) {
            const std::string relative = fs::relative(entry.path(), ORVEX_SOURCE_DIR).string();
            if (!entry.is_regular_file() || !IsGameSource(entry.path()) || relative == kTopicNames)
                continue;
            for (const std::string& key : KeyLiterals(entry.path()))
                keys.emplace(key, relative);
        }
    return keys;
}

const Localization::Dictionary& English() {
    static const Localization::Dictionary texts = Localization::Parse(Orvex::GameEnglishText());
    return texts;
}

TEST(TextKeys, EveryKeyLiteralOfTheGameAndItsScreensHasAnEnglishText) {
    const std::map<std::string, std::string> keys =
        KeysOf({"Assets", "Tools/ContentBuilder/GameContent", "Tools/ContentBuilder/Screens"});
    ASSERT_GT(keys.size(), 400u) << "the walk found the game's sources";
    for (const auto& [key, file] : keys) {
        if (kNoTexts.count(key) == 0) {
            EXPECT_NE(Localization::Lookup(English(), key), nullptr) << key << " (" << file << ") has no English text";
        }
    }
}

// A line break written into a text as a real one, not as the table's "\\n", cuts the text there and
// leaves its rest as a line of no key.
TEST(TextKeys, EveryLineOfTheServedTablesIsAKeyAndItsText) {
    for (const char* table : {Orvex::GameEnglishText(), Orvex::GameFrenchText()}) {
        std::istringstream lines(table);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line.starts_with("//"))
                continue;
            const size_t equals = line.find(" = ");
            EXPECT_TRUE(equals != std::string::npos && equals > 0 && line.find(' ') == equals)
                << "\"" << line << "\" is no key and text";
        }
    }
}

// The car names the garage, the card draw and the rankings make from each car the served data holds.
TEST(TextKeys, EveryCarOfTheGameDataHasAnEnglishName) {
    for (const int32_t carNo : Orvex::StandaloneNamedNumbers().cars) {
        const std::string key = GarageDataManager::GetCarName(static_cast<int16_t>(carNo));
        EXPECT_NE(Localization::Lookup(English(), key), nullptr) << key << " has no English text";
    }
}

// A family of keys made of a prefix and a number, with the numbers the game can append.
struct NumberedFamily {
    std::string prefix;
    std::vector<int32_t> numbers;
};

std::vector<int32_t> Span(int32_t first, int32_t last) {
    std::vector<int32_t> numbers;
    for (int32_t n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

// The numbers a car's grade is made of, in thousands of its number.
std::vector<int32_t> CarGrades(const std::vector<int32_t>& cars) {
    std::set<int32_t> grades;
    for (const int32_t carNo : cars)
        grades.insert(carNo / 1000);
    return {grades.begin(), grades.end()};
}

std::vector<NumberedFamily> NumberedFamilies() {
    const Orvex::StandaloneNumbers served = Orvex::StandaloneNamedNumbers();
    return {
        {"CREW_NAME_", served.crew},
        {"TRACK_NAME_", served.tracks},
        {"SUI_TITLE_D", served.difficulties},
        {"GRADE_", CarGrades(served.cars)},
        {"CSUI_DRIVER_ATTRIB_", Span(1, int32_t(CrewDataManager::driverAttribKeys.size()))},
        {"CSUI_MECHANIC_ATTRIB_", Span(1, int32_t(CrewDataManager::mechanicAttribKeys.size()))},
        {"CSUI_ENGINEER_ATTRIB_", Span(1, int32_t(CrewDataManager::engineerAttribKeys.size()))},
        {"CSUI_MANAGER_ATTRIB_", Span(1, int32_t(CrewDataManager::managerAttribKeys.size()))},
        // The clan timeline's six kinds of clan message.
        {"CLAN_TIMELINE_CLANMSG0", Span(1, 6)},
        // The loading screen's tips of each kind of race, and the general ones.
        {"TIPS_MISSION_", Span(1, 4)},
        {"TIPS_LEAGUE_", Span(1, 3)},
        {"TIPS_CUP_", Span(1, 4)},
        {"TIPS_CLANBATTLE_", Span(1, 7)},
        {"TIPS_CLANMISSION_", Span(1, 5)},
        {"TIPS_GENERAL_", Span(1, 19)},
    };
}

TEST(TextKeys, EveryNumberedKeyOfTheDataHasAnEnglishText) {
    for (const NumberedFamily& family : NumberedFamilies()) {
        EXPECT_FALSE(family.numbers.empty()) << family.prefix << " holds no number";
        for (const int32_t number : family.numbers) {
            const std::string key = family.prefix + std::to_string(number);
            EXPECT_NE(Localization::Lookup(English(), key), nullptr) << key << " has no English text";
        }
    }
}

} // namespace text_keys_tests
} // namespace Game
