// Assets/clan/Tests/ClanRaceOpening.cpp
#include "Assets/clan/Tests/ClanRaceOpening.h"

#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanPracticeRace.h"
#include "Assets/clan/UIClanRace.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ClanRacePrefabs.h"
#include "Tools/GameServer/LobbyListener.h"

namespace Game::ClanRaceOpening {
namespace {

using OrvexEngine::GameObject;
using Kind = Orvex::ClanAnswers::Kind;
using prop = brask::prop;

// The clan in the phase with the player entered or not, its screen opened by the clan main screen's
// race button.
template <typename Screen>
Screen* OpenFromClanner(ClanScene& scene, const char* asset, int32_t phase, int32_t entered,
                        const std::function<void()>& beforePress) {
    constexpr int32_t members = 10;
    // All of the peer's answers are seeded before the lobby starts, so the clan, its phase and its
    // enemy are in place whichever of them a screen asks for first.
    scene.Peer().Clan().SetClan({{{prop::clan_member_count, members}}, 0, {{prop::clan_name, u"[00ff00]MINE"}}, {}, {}});
    scene.Peer().Clan().SetAnswerKeys(Kind::kPlayerClan, {{prop::clan_season_status, phase},
                                                          {prop::clan_season_status_expire_in_sec, 7200},
                                                          {prop::clan_entry_player, entered}});
    scene.Peer().Clan().SetRecord(Orvex::ClanAnswers::Record::kEnemyClan,
                                  {{{prop::clan_no, 2}, {prop::clan_match_point, 80}}, 0, {{prop::clan_name, u"[ff0000]THEM"}}, {}, {}});
    // The argument true makes the player a clan member, which is what leads PressClan to the
    // Clanner screen that carries the race button.
    if (!scene.ShowLobby(true))
        return nullptr;
    // The race prefabs have to be registered before the race button is pressed, since that press
    // loads one of them by its path.
    AddRacePrefabs(scene);
    if (!scene.PressClan())
        return nullptr;
    // An empty std::function throws when called, and the openers' default is empty. This is the
    // last point where a test can change the peer's answers before the race screen opens.
    if (beforePress)
        beforePress();
    return PressRaceButton(scene, asset) ? scene.Find<Screen>(asset) : nullptr;
}

} // namespace

// Only the track number varies: track_uniq_no stays 41 for any trackNo, so two served races cannot
// be told apart by it.
Orvex::PeerProperties ServedRace(int32_t trackNo) {
    return {{prop::track_no, trackNo}, {prop::weather, 1}, {prop::direction, 1}, {prop::road, 1},
            {prop::lap, 2},            {prop::hurdle, 0},  {prop::track_uniq_no, 41}};
}

// The numbers derive from uniqNo so that entries in one list differ: Attack(2, 2, 1) is player
// 8102 with track_uniq_no 42 and one chance left. The race nested in it is still ServedRace(),
// whose own track_uniq_no is 41; the two agree only for uniqNo 1.
Entry Attack(int32_t uniqNo, int32_t result, int32_t chances, int32_t points) {
    return {{{prop::uniq_no, uniqNo},
             {prop::clan_match_result, result},
             {prop::remain_chance, chances},
             {prop::clan_match_point, points},
             {prop::car_no, 3012},
             {prop::car_lv, 4},
             {prop::track_uniq_no, 40 + uniqNo},
             {prop::race_time, 90000}},
            8100 + uniqNo,
            {{prop::nickname, u"[ff0000]RIVAL"}, {prop::country_code, u"KR"}},
            ServedRace(),
            {}};
}

// Player numbers start from 8200 here and from 8100 in Attack, so the two lists share no player
// while uniqNo stays below 100. The entry carries no race, chances or points.
Entry Defence(int32_t uniqNo, int32_t result) {
    return {{{prop::uniq_no, uniqNo}, {prop::clan_match_result, result}, {prop::car_no, 2011}, {prop::car_lv, 2},
             {prop::race_time, 90000}},
            8200 + uniqNo,
            {{prop::nickname, u"RAIDER"}, {prop::country_code, u"KR"}},
            {},
            {}};
}

// A missing label reads "(none)", which keeps it distinct from a label that is there with an empty
// text.
std::string TextAt(const GameObject& under, const char* path) {
    const UILabel* label = under ? UITools::FindChildComponent<UILabel>(under, path) : nullptr;
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(none)");
}

// False both for a missing object and for one hidden by itself or by an inactive parent, so a
// false result alone does not prove that the path exists.
bool ShownAt(const GameObject& under, const char* path) {
    const GameObject object = under ? UITools::FindChild(under, path) : GameObject();
    return object && object.activeInHierarchy();
}

UIRect BoxAt(const GameObject& under, const char* path) {
    const GameObject object = under ? UITools::FindChild(under, path) : GameObject();
    const UIWidget* widget = object ? object.GetComponent<UIWidget>() : nullptr;
    if (widget == nullptr)
        return {};
    // The widget's rect is in its own space, so two opposite corners are taken through its
    // transform: a rect from -50 to 50 on an unscaled object at x 100 becomes 50 to 150. Two
    // corners are enough only while the object is not rotated.
    const UIRect rect = widget->GetRect();
    const OrvexEngine::Transform at = object.transform();
    const OrvexEngine::Vector3 low = at.TransformPoint(rect.minX, rect.minY, 0);
    const OrvexEngine::Vector3 high = at.TransformPoint(rect.maxX, rect.maxY, 0);
    return {low.x, low.y, high.x, high.y};
}

std::string SpriteAt(const GameObject& under, const char* path) {
    const UISprite* sprite = under ? UITools::FindChildComponent<UISprite>(under, path) : nullptr;
    return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : std::string("(none)");
}

bool Press(const GameObject& under, const char* path) {
    return LobbyScene::Click(under, path);
}

void AddRacePrefabs(ClanScene& scene) {
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clanrace", &Orvex::AddClanRacePrefab);
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/practicerace", &Orvex::AddClanPracticeRacePrefab);
    scene.Lobby().AddStandIn("prefabs/uidualgarage/dualgarage", "DualGarage");
}

bool PressRaceButton(ClanScene& scene, const char* asset) {
    UIClanner* clanner = scene.Find<UIClanner>("Clanner");
    // The order of the conditions matters: the null check guards the lambda's dereference, and the
    // press waits until the screen takes clicks.
    return clanner != nullptr && scene.Lobby().RunUntil([&] { return clanner->enableClick; }) &&
           Press(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/Center/ClanRaceAttend") && scene.WaitFor(asset);
}

UIClanRace* OpenMatch(ClanScene& scene, int32_t entered, const std::function<void()>& beforePress) {
    // The 2 is served as clan_season_status; OpenPractice serves 1 instead, and always with the
    // player entered.
    return OpenFromClanner<UIClanRace>(scene, "ClanRace", 2, entered, beforePress);
}

Entry Record(int64_t playerNo, int32_t raceTime, int32_t trackNo) {
    return {{{prop::car_no, 2011}, {prop::car_lv, 3}, {prop::clan_authority, 3}, {prop::player_lv, 12},
             {prop::race_time, raceTime}, {prop::track_no, trackNo}},
            playerNo,
            {{prop::nickname, u"MEMBER"}, {prop::country_code, u"KR"}},
            {},
            {}};
}

UIClanPracticeRace* OpenPractice(ClanScene& scene, const std::function<void()>& beforePress) {
    return OpenFromClanner<UIClanPracticeRace>(scene, "PracticeRace", 1, 1, beforePress);
}

} // namespace Game::ClanRaceOpening
