// Assets/clan/ClanRaceParts.cpp
#include "Assets/clan/ClanRaceParts.h"

#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/clan/game_clan_match_race_info.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UIButtonColor.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game::ClanRaceParts {
namespace {

// Turns race data into sprites, pictures and buttons for the clan screens. The three picture
// loaders share one coroutine, LoadPicture, which waits for the bundle manager and writes to the
// widget only if it still stands. LoadCarAndFlag chains two of them for a player's row. The road
// icons come from a fixed table of road and weather, and SetRaceMode writes the static GameManager
// state that the next race starts from.
constexpr Orvex::ColorLayout kPressedGray{0.5f, 0.5f, 0.5f, 1};
constexpr int32_t kDry = 1;
constexpr int32_t kRain = 2;

// The resource name is taken by value because the callers pass temporary strings, while the
// coroutine reads it after they have returned.
Orvex::ManagedCoroutine LoadPicture(UITexture* widget, const char* bundle, std::string resource, int32_t carNo,
                                    int32_t carLv) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // A missing widget ends the coroutine at once, so a chain that waits for it simply moves on to
    // its next picture.
    if (bundles == nullptr || widget == nullptr)
        co_return;
    const OrvexEngine::ScriptBehaviour owner(widget);
    OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([owner, carNo, carLv](OrvexEngine::Texture2D texture) {
        // The row or the screen may have gone while the picture loaded.
        if (!owner || !texture)
            return;
        const OrvexEngine::GameObject object = owner.gameObject();
        // Flags and thumbnails pass carNo 0, which leaves a trigger on the same object unchanged.
        if (carNo != 0)
            if (auto* trigger = object.GetComponent<CarDetailInfoScrollItemTrigger>()) {
                trigger->carNo = static_cast<int16_t>(carNo);
                trigger->carLv = static_cast<int16_t>(carLv);
            }
        auto* picture = static_cast<UITexture*>(owner.GetLayout());
        // The texture goes onto the widget itself here, so the material it had is taken off first.
        picture->material = OrvexEngine::Material();
        picture->mainTexture = texture;
        // Activated only now, so a widget that starts hidden stays hidden until its picture is
        // there.
        object.SetActive(true);
    });
    // The wait is given the bundle manager and not the widget, whose row may go away during the
    // load.
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(bundles),
                              bundles->LoadTexture(Orvex::ManagedStringFromUTF8(bundle),
                                                   Orvex::ManagedStringFromUTF8(resource.c_str()), loaded));
}

// A missing row gives null, which LoadPicture accepts.
UITexture* PictureOf(const OrvexEngine::GameObject& row, const char* path) {
    return row ? UITools::FindChildComponent<UITexture>(row, path) : nullptr;
}

} // namespace

bool RoadIconsOf(int32_t road, int32_t weather, RoadIcons& icons) {
    // Picks one of three pairs: weather 1 the first, weather 2 the second, any other value the
    // third.
    const auto byWeather = [weather](RoadIcons dry, RoadIcons rain, RoadIcons other) {
        return weather == kDry ? dry : weather == kRain ? rain : other;
    };
    // Road 3 combines the leading icons of roads 1 and 2: in weather 1 they lead with info3 and
    // info2, and road 3 shows both.
    switch (road) {
    case 1:
        icons = byWeather({"comm_trac_m_info3", "comm_trac_m_info6"}, {"comm_trac_m_info1", "comm_trac_m_info6"},
                          {"", "comm_trac_m_info6"});
        return true;
    case 2:
        icons = byWeather({"comm_trac_m_info2", "comm_trac_m_info6"}, {"comm_trac_m_info0", "comm_trac_m_info6"},
                          {"", "comm_trac_m_info6"});
        return true;
    case 3:
        icons = byWeather({"comm_trac_m_info3", "comm_trac_m_info2"}, {"comm_trac_m_info1", "comm_trac_m_info0"},
                          {"", ""});
        return true;
    default:
        // icons is not written for an unknown road, so the caller must test the result before
        // reading it.
        return false;
    }
}

int32_t RaceValue(const std::shared_ptr<brask::protocol::game_clan_match_race_info>& race, int16_t key) {
    return race != nullptr ? race->GetPropTable(key) : 0;
}

void SetRoadIcons(int32_t road, int32_t weather, UISprite* first, UISprite* second) {
    RoadIcons icons{};
    if (!RoadIconsOf(road, weather, icons))
        return;
    // Either sprite may be null, and the other is still set.
    for (auto [sprite, name] : {std::pair{first, icons.first}, std::pair{second, icons.second}}) {
        if (sprite == nullptr)
            continue;
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name);
        OrvexEngine::ScriptBehaviour(sprite).gameObject().SetActive(true);
    }
}

std::string GradeSprite(int32_t carNo) {
    // The grade is the whole thousands of the car number: 3012 / 1000 is 3, less one gives
    // "cup_list_car_c2".
    return "cup_list_car_c" + std::to_string(carNo / 1000 - 1);
}

Orvex::ManagedCoroutine LoadCar(UITexture* widget, int32_t carNo, int32_t carLv) {
    return LoadPicture(widget, "PartsCar", "parts_car_" + std::to_string(carNo), carNo, carLv);
}

// Not a coroutine itself: the code is copied into LoadPicture during this call, so the reference
// need not outlive it.
Orvex::ManagedCoroutine LoadFlag(UITexture* widget, const std::string& countryCode) {
    return LoadPicture(widget, "NationalFlag", countryCode, 0, 0);
}

Orvex::ManagedCoroutine LoadThumbnail(UITexture* widget, int32_t trackNo) {
    return LoadPicture(widget, "TrackThumbnail", "league_stage_" + std::to_string(trackNo) + "_s", 0, 0);
}

// The row, the screen and the country code are held by value, since the body goes on after the
// caller has returned.
Orvex::ManagedCoroutine LoadCarAndFlag(OrvexEngine::ScriptBehaviour screen, OrvexEngine::GameObject row, int32_t carNo,
                                       int32_t carLv, std::string countryCode) {
    co_yield WaitForCoroutine(screen, LoadCar(PictureOf(row, "Car/CarIcon"), carNo, carLv));
    // The flag widget is looked up only after the car's load has ended, and a car without a
    // picture does not hold the flag back.
    co_yield WaitForCoroutine(screen, LoadFlag(PictureOf(row, "Left/Flag"), countryCode));
}

// Components are added only where missing, so calling this again for the same button just replaces
// its target and method.
void MakeMessageButton(const OrvexEngine::GameObject& button, Orvex::ScriptBehaviourLayout& screen, const char* method) {
    if (!button)
        return;
    button.SetActive(true);
    UITools::AddWidgetCollider(button, true);
    if (UIButtonMessage* message = UITools::AddMissingComponent<UIButtonMessage>(button)) {
        message->target = OrvexEngine::ScriptBehaviour(&screen).gameObject();
        // The method is found by its name at run time, so renaming it on the screen means changing
        // the string passed here too.
        message->functionName = Orvex::ManagedStringFromUTF8(method);
    }
    if (UIButtonColor* colour = UITools::AddMissingComponent<UIButtonColor>(button))
        colour->pressed = kPressedGray;
    if (auto* sound = UITools::AddMissingComponent<VuxSoundEffect::UISoundEffectPlayer>(button))
        sound->effectName = static_cast<int32_t>(VuxSoundEffect::EffectName::BASIC);
}

// These are static fields, so the mode holds for every reader until it is set again.
void SetRaceMode(GameManager::RaceMode mode) {
    GameManager::mDefaultPath = GameManager::DEFAULT_PATH_MAIN;
    GameManager::mRaceMode = mode;
    GameManager::isGarageMode = false;
}

} // namespace Game::ClanRaceParts
