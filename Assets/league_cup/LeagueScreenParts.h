// Assets/league_cup/LeagueScreenParts.h
#pragma once
// The pieces the league screens share: finding and filling a child by its path (a missing child
// changes nothing), the player's own rows, the rank letters and suffixes, a track tile's road
// sprites, the reward item keys the screens know and the texture rows' arrival.
#include "Assets/protocol/account/PlayerNumber.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace brask::protocol {
class player_league_rank_info;
class player_league_rank_table_info;
} // namespace brask::protocol

namespace Game {

struct LeagueState;
class RankData;
struct UILeague;
struct UILabel;
struct UITexture;

namespace LeagueParts {

// The colour table's shared grey (color_3) and blue (color_5).
constexpr Orvex::ColorLayout kColor3{127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1};
constexpr Orvex::ColorLayout kColor5{90 / 255.0f, 153 / 255.0f, 232 / 255.0f, 1};
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};

// The reward item keys the screens know.
enum RewardKey : int32_t {
    kTrophy = 314,
    kCoin = 315,
    kGachaPoint = 320,
    kGasolineTank = 725,
    kClover = 730,
    kEvolveBase = 22611,
    kEvolveUnique = 22614,
};

OrvexEngine::GameObject Child(const OrvexEngine::GameObject& parent, const std::string& path);
OrvexEngine::GameObject Child(const OrvexEngine::Transform& parent, const std::string& path);
template <typename Widget>
Widget* ChildWidget(const OrvexEngine::GameObject& parent, const std::string& path) {
    const OrvexEngine::GameObject child = Child(parent, path);
    return child ? child.GetComponent<Widget>() : nullptr;
}
void Show(const OrvexEngine::GameObject& object, bool on);
void ShowChild(const OrvexEngine::GameObject& parent, const std::string& path, bool on);
// The label's text, with markup off when the text comes from another player.
void SetText(const OrvexEngine::GameObject& parent, const std::string& path, const std::string& text);
void SetPlayerText(const OrvexEngine::GameObject& parent, const std::string& path, const std::string& text);
void SetColour(const OrvexEngine::GameObject& parent, const std::string& path, const Orvex::ColorLayout& colour);
void SetSprite(const OrvexEngine::GameObject& parent, const std::string& path, const std::string& spriteName);
// The player whose profile a tap on the object opens; nothing for an object without the trigger.
void SetUserTrigger(const OrvexEngine::GameObject& object, int64_t playerNo);
std::string TextOf(const OrvexEngine::GameObject& parent, const std::string& path);
// A record's text (UTF-16 on the wire) as the labels take it.
std::string UTF8Of(const std::u16string& text);

// Whether the row's player number is the signed-in player's.
template <typename Row>
bool IsPlayerRow(const Row& row);
bool IsPlayer(int64_t playerNo);

// "ST", "ND", "RD" for 1 to 3, "TH" for any other rank.
const char* RankSuffix(int32_t rank);
// "lgue_letset_" and the rank.
std::string RankLetter(int32_t rank);
// The grade sprite of a car: "cup_list_car_c" and its grade less one.
std::string CarGradeSprite(int32_t carNo);

// A track's road sprites by road and weather; false for a road they do not know, which leaves both.
struct RoadSprites {
    const char* road1;
    const char* road2;
};
bool RoadSpritesOf(int32_t road, int32_t weather, RoadSprites& sprites);

// The texture of the bundle into the widget, by the texture-arrival rule: a new material of the
// kit's shader over it, the widget shown (and sized to it when asked); ends once the load has.
Orvex::ManagedCoroutine LoadWidgetTexture(OrvexEngine::ScriptBehaviour owner, UITexture* widget, const char* bundle,
                                          const std::string& name, bool pixelPerfect);

// One standings row of the league or the amateur league but its flag: the rank change against
// the rank store of that league; false when the list has no row of the rank.
bool FillStandingsRow(UILeague& screen, const LeagueState& league, RankData& records,
                      const brask::protocol::player_league_rank_table_info& table, int32_t leagueNo, int32_t rank,
                      const brask::protocol::player_league_rank_info& entry, bool amateur);

} // namespace LeagueParts

template <typename Row>
bool LeagueParts::IsPlayerRow(const Row& row) {
    return IsPlayer(brask::protocol::PlayerNumber::OfRow(row));
}

} // namespace Game
