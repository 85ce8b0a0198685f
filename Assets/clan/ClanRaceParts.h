// Assets/clan/ClanRaceParts.h
#pragma once
// What the clan match and practice screens share: the road icons of a race, the car's grade
// sprite, the pictures of an entry or a member row loaded one after the other, the message buttons of the entries
// and the handover of the chosen race to the dual garage.
#include "Assets/startup/GameManager.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {
struct ScriptBehaviourLayout;
}

namespace brask::protocol {
class game_clan_match_race_info;
}

namespace Game {

struct UISprite;
struct UITexture;

namespace ClanRaceParts {

inline constexpr const char* kGarageBundle = "UIDualGarage";
inline constexpr const char* kGarageAsset = "DualGarage";

struct RoadIcons {
    const char* first;
    const char* second;
};
// The two road sprites of a race by its road and weather; false for a road the rule does not
// know, whose sprites stay as the prefab has them.
bool RoadIconsOf(int32_t road, int32_t weather, RoadIcons& icons);
// A key of a race definition; 0 without one.
int32_t RaceValue(const std::shared_ptr<brask::protocol::game_clan_match_race_info>& race, int16_t key);
// Both sprites named and shown by that rule.
void SetRoadIcons(int32_t road, int32_t weather, UISprite* first, UISprite* second);
// "cup_list_car_c" and the car's grade less one.
std::string GradeSprite(int32_t carNo);

// A picture of bundle "PartsCar", "NationalFlag" or "TrackThumbnail" into the texture widget,
// shown once it came; the car detail trigger on the widget's object takes the car when one is
// given. Nothing happens to a widget destroyed while the picture loads.
Orvex::ManagedCoroutine LoadCar(UITexture* widget, int32_t carNo, int32_t carLv);
Orvex::ManagedCoroutine LoadFlag(UITexture* widget, const std::string& countryCode);
Orvex::ManagedCoroutine LoadThumbnail(UITexture* widget, int32_t trackNo);
// A player's row: its "Car/CarIcon" and then its "Left/Flag", each awaited before the next.
Orvex::ManagedCoroutine LoadCarAndFlag(OrvexEngine::ScriptBehaviour screen, OrvexEngine::GameObject row, int32_t carNo,
                                       int32_t carLv, std::string countryCode);

// The object made a button that sends the method's message to the screen, greyed while pressed
// and sounding the basic effect.
void MakeMessageButton(const OrvexEngine::GameObject& button, Orvex::ScriptBehaviourLayout& screen, const char* method);
// The race handed to the garage: the main path, the mode, out of garage mode.
void SetRaceMode(GameManager::RaceMode mode);

} // namespace ClanRaceParts

} // namespace Game
