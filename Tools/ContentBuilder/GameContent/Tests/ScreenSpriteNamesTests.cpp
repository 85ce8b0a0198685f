// Tools/ContentBuilder/GameContent/Tests/ScreenSpriteNamesTests.cpp
// Every sprite a screen's code or its description names is one of the atlas that screen loads, so
// that no widget shows nothing or a stand-in: the sprite-name literals on the lines that set or
// lay out a sprite, and the names made of a prefix and a number for every number the game data
// holds. That each sprite of an atlas is drawn is the pictures' own test.
#include "Tools/ContentBuilder/GameContent/GameAtlases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

namespace fs = std::filesystem;

// The sources of a screen family: the files of a folder whose names start so.
struct Sources {
    const char* folder;
    const char* prefix;
};
struct ScreenAtlas {
    const char* atlas;
    std::vector<Sources> sources;
};
const ScreenAtlas kScreens[] = {
    {"MainAtlas", {{"Assets/lobby", "UIMain"}, {"Tools/ContentBuilder/GameContent", "LobbyLeague"},
                   {"Tools/ContentBuilder/GameContent", "LobbyMenu"}, {"Tools/ContentBuilder/GameContent", "LobbyDaily"}}},
    {"UILeagueAtlas", {{"Assets/league_cup", "UILeague"}, {"Assets/league_cup", "LeagueScreenParts"},
                       {"Tools/ContentBuilder/GameContent", "League"}}},
    {"UICupAtlas", {{"Assets/league_cup", "UICup"}, {"Assets/league_cup", "Cup"}, {"Tools/ContentBuilder/GameContent", "Cup"}}},
    {"MissionAtlas", {{"Assets/missions", "UIMission"}, {"Tools/ContentBuilder/GameContent", "Mission"}}},
    {"GachaAtlas", {{"Assets/shop", "UIGacha"}, {"Tools/ContentBuilder/GameContent", "Gacha"}}},
    {"CrewSystemAtlas", {{"Assets/crew", "UICrewSystem"}, {"Tools/ContentBuilder/GameContent", "Crew"}}},
    {"DualGarageV2Atlas", {{"Assets/garage", "Garage"}, {"Tools/ContentBuilder/GameContent", "Garage"}}},
    {"UIClanAtlas", {{"Assets/clan", "UIClan"}, {"Assets/clan", "Clan"}, {"Tools/ContentBuilder/GameContent", "Clan"}}},
    {"AchievementAtlas", {{"Assets/lobby", "Achieve"}, {"Tools/ContentBuilder/GameContent", "Achievement"}}},
    {"MessageAtlas", {{"Assets/lobby", "MessageUI"}, {"Tools/ContentBuilder/GameContent", "Message"}}},
};

// Names a screen keeps in a constant or passes on, which the walk of the lines that name a sprite
// does not see: the make-car button's pressed and dimmed icons, the scout's and the gacha's
// currencies and the gacha's lucky points.
struct HeldName {
    const char* atlas;
    const char* sprite;
};
constexpr HeldName kHeldNames[] = {
    {"DualGarageV2Atlas", "gage_syn_btn_make_on"},
    {"DualGarageV2Atlas", "gage_syn_btn_make_dim"},
    {"CrewSystemAtlas", "comm_class_star"},
    {"CrewSystemAtlas", "comm_class_coin"},
    {"CrewSystemAtlas", "comm_class_coupon"},
    {"GachaAtlas", "comm_class_coupon"},
    {"GachaAtlas", "comm_class_cup"},
    {"GachaAtlas", "comm_class_clover"},
    {"GachaAtlas", "gm_lucky_diamond"},
    {"GachaAtlas", "gm_lucky_shine"},
};

// Names of a prefix, a number and a suffix, for the numbers the game data holds: a league group's
// six places (0 for no time), a car's grade less one (grades 1 to 6; a crew member's 1 to 5), a
// stage's five ranks.
struct NumberedNames {
    const char* atlas;
    const char* prefix;
    const char* suffix;
    int32_t first, last;
};
constexpr NumberedNames kNumbered[] = {
    {"MainAtlas", "ranking_0", "_01", 1, 6},        {"UILeagueAtlas", "lgue_letset_", "", 0, 6},
    {"UICupAtlas", "cup_list_car_c", "", 0, 5},      {"DualGarageV2Atlas", "popup_c", "", 0, 5},
    {"MissionAtlas", "ms_rank_", "", 0, 4},          {"MissionAtlas", "sm_d_base_", "", 1, 6},
    {"FriendAtlas", "popup_c", "", 0, 5},           {"UIClanAtlas", "popup_c", "", 0, 5},
    {"GachaAtlas", "popup_c", "", 0, 5},            {"CrewSystemAtlas", "popup_c", "", 0, 4},
};

bool IsSpriteShaped(const std::string& text) {
    if (text.size() < 3 || !std::islower(static_cast<unsigned char>(text.front())) || text.back() == '_' ||
        text.find('_') == std::string::npos)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

// The sprite-shaped literals of the lines that name a sprite, but a prefix a number is added to.
std::set<std::string> SpriteLiterals(const fs::path& file) {
    std::ifstream in(file);
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find("//"));
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("sprite") == std::string::npos)
            continue;
        for (size_t open = line.find('"'); open != std::string::npos;) {
            const size_t close = line.find('"', open + 1);
            if (close == std::string::npos)
                break;
            const std::string text = line.substr(open + 1, close - open - 1);
            const bool prefix = line.compare(close + 1, 2, " +") == 0;
            if (!prefix && IsSpriteShaped(text))
                names.insert(text);
            open = line.find('"', close + 1);
        }
    }
    return names;
}

// Each name of the family's sources, with the first file that names it.
std::map<std::string, std::string> NamesOf(const ScreenAtlas& screen) {
    std::map<std::string, std::string> names;
    for (const Sources& sources : screen.sources)
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(ORVEX_SOURCE_DIR) / sources.folder)) {
            const std::string file = entry.path().filename().string();
            if (!entry.is_regular_file() || file.rfind(sources.prefix, 0) != 0)
                continue;
            for (const std::string& name : SpriteLiterals(entry.path()))
                names.emplace(name, std::string(sources.folder) + "/" + file);
        }
    return names;
}

class ScreenSpriteNames : public testing::Test {
protected:
    // The atlases' lists alone: no texture is made.
    static void SetUpTestSuite() {
        for (const GameAtlas& atlas : GameAtlases())
            s_Atlases[atlas.name].insert(atlas.sprites.begin(), atlas.sprites.end());
    }
    static void TearDownTestSuite() {
        s_Atlases.clear();
    }
    static bool Holds(const std::string& atlas, const std::string& sprite) {
        const auto found = s_Atlases.find(atlas);
        return found != s_Atlases.end() && found->second.count(sprite) != 0;
    }
    static std::map<std::string, std::set<std::string>> s_Atlases;
};
std::map<std::string, std::set<std::string>> ScreenSpriteNames::s_Atlases;

TEST_F(ScreenSpriteNames, EverySpriteLiteralOfAScreenIsInTheAtlasItLoads) {
    for (const ScreenAtlas& screen : kScreens) {
        const std::map<std::string, std::string> names = NamesOf(screen);
        EXPECT_FALSE(names.empty()) << screen.atlas << ": the walk found none of its screens' sprites";
        for (const auto& [name, file] : names) {
            EXPECT_TRUE(Holds(screen.atlas, name)) << name << " (" << file << ") is not in " << screen.atlas;
        }
    }
}

TEST_F(ScreenSpriteNames, EveryNameAScreenHoldsIsInItsAtlas) {
    for (const HeldName& held : kHeldNames)
        EXPECT_TRUE(Holds(held.atlas, held.sprite)) << held.sprite << " is not in " << held.atlas;
}

TEST_F(ScreenSpriteNames, EveryNumberedSpriteTheGameDataCanAskForIsInItsAtlas) {
    for (const NumberedNames& family : kNumbered)
        for (int32_t number = family.first; number <= family.last; ++number) {
            const std::string name = family.prefix + std::to_string(number) + family.suffix;
            EXPECT_TRUE(Holds(family.atlas, name)) << name << " is not in " << family.atlas;
        }
}

} // namespace
} // namespace Orvex
