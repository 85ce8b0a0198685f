// Assets/garage/GarageRaceCarMenu.cpp
// The race garage's car menu: the chosen car's card with its icon, level, grade, gasoline, the
// limit-break steps done and the next one marked by the card it would take, the unique marks,
// whether the car suits the race's tracks and whether it can be tuned; and the tutorial's fixed card.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_race_car_menu {

using brask::prop;
using GarageWidgets::ObjectOf;
using GarageWidgets::SetBar;
using GarageWidgets::SetLabel;
using GarageWidgets::SetSprite;
using GarageWidgets::Show;
using OrvexEngine::GameObject;

// The card has markers numbered 1 to 3; a car with fewer steps hides the rest.
constexpr int32_t kSteps = 3;

GameObject Card(const GarageUIManager& garage) {
    return UITools::FindChild(garage.uiGarageCarInfo, "UI-CarInfo");
}

template <typename Widget>
Widget* Part(const GameObject& card, const std::string& path) {
    return UITools::FindChildComponent<Widget>(card, path.c_str());
}

// Step 2, for instance, is found at "UI-OverLimit/OverLimit2" below the card.
GameObject Marker(const GameObject& card, int32_t step) {
    return UITools::FindChild(card, ("UI-OverLimit/OverLimit" + std::to_string(step)).c_str());
}

// The last digit of a car number tells its form: 3012 ends in 2 and gets the unique wing, 3011 the
// normal one.
const char* Wing(int16_t carNo) {
    return carNo % 10 == 2 ? "grge_sell_count_wing_sp" : "grge_sell_count_wing_nm";
}

// The icon is loaded by a coroutine on the garage, so the rest of the card can be drawn without
// waiting for it. A card without the texture starts no load.
void LoadCardIcon(GarageUIManager& garage, const GameObject& card, int16_t carNo) {
    if (UITexture* icon = Part<UITexture>(card, "Texture_Icon"))
        OrvexEngine::ScriptBehaviour(&garage).StartCoroutine(
            garage.LoadCarIcon(icon, Orvex::ManagedStringFromUTF8(std::to_string(carNo).c_str())).ToManagedObject());
}

// One shared track type is enough; if either list is empty the car does not suit.
bool SuitsTracks(const std::vector<int32_t>& tracks, const std::vector<int32_t>& carTypes) {
    return std::any_of(tracks.begin(), tracks.end(), [&](int32_t track) {
        return std::find(carTypes.begin(), carTypes.end(), track) != carTypes.end();
    });
}

// What the limit-break markers read from the store.
struct Steps {
    // max is how many steps the car can have, done how many it has taken. open is tested for being
    // at least 1, and the card counts pick the colour of the next step.
    int32_t max, done, open, normalCards, uniqueCards;
};

// A done step is blue, its mark fading back; the first open step takes the colour of the card the
// next limit break spends: a unique card first, then a normal one.
void DrawMarkers(const GameObject& card, const Steps& steps, bool uniqueWing) {
    // Keeps the next-step colour to a single marker, however many steps are open.
    bool openMarked = false;
    for (int32_t step = 1; step <= kSteps; ++step) {
        const GameObject marker = Marker(card, step);
        Show(marker, true);
        // Steps beyond the car's maximum are hidden again and skipped, so the rest of the loop
        // deals with steps the car can have.
        if (steps.max < step) {
            Show(marker, false);
            continue;
        }
        Show(UITools::FindChild(marker, "Background"), true);
        UISprite* check = Part<UISprite>(marker, "Checkmark");
        // The same card serves one car after another, so the mark is blanked first; otherwise a
        // step not yet taken could keep the previous car's colour.
        SetSprite(check, "");
        if (steps.done >= step) {
            SetSprite(check, "grge_sell_count_blue");
            if (TweenAlpha* fade = UITools::FindChildComponent<TweenAlpha>(marker, "Checkmark"))
                fade->PlayReverse();
            // True at the last step alone, once every step is done: a car not yet unique, with its
            // unique card in hand, can still change form, which OverLimitCar offers as well.
            if (steps.max == steps.done && steps.done == step && steps.uniqueCards >= 1 && !uniqueWing)
                Show(UITools::FindChild(card, "UniqueCarIconEx"), true);
        } else if (steps.open >= 1 && !openMarked) {
            // With max 3, done 1, open 2, no unique card and one normal card, step 1 is done, step
            // 2 turns blue as the next one and step 3 stays blank. With neither card the next step
            // is blank too, even if a joker could pay for it.
            openMarked = true;
            SetSprite(check, steps.uniqueCards >= 1   ? "grge_sell_count_orange"
                             : steps.normalCards >= 1 ? "grge_sell_count_blue"
                                                      : "");
        }
    }
}

} // namespace garage_race_car_menu

void GarageUIManager::OpenGarageMenuInRace() {
    using namespace garage_race_car_menu;
    // The key has to be on already, which is why RunGasolineTimer turns it on before coming here.
    // It is tested but not taken.
    if (!mIsEnableKey || mSelectCarNo == 0 || garageDataManager == nullptr)
        return;
    const int16_t carNo = mSelectCarNo;
    Show(ObjectOf(panelGarageInRace), true);
    const GameObject card = Card(*this);
    Show(card, true);
    SetSprite(Part<UISprite>(card, "UniqueIcon"), Wing(carNo));
    // The plain decoration is the default; the track check further down replaces it with the OK
    // mark, so it must be set first.
    SetSprite(Part<UISprite>(card, "CarDecoIcon"), "grge_sell_deco");
    const std::shared_ptr<brask::protocol::player_car_info> car = garageDataManager->GetPlayerCarInfo(carNo);
    // A car the player's data lacks is drawn with zeros instead of being refused.
    const int32_t level = car != nullptr ? car->GetPropTable(prop::car_lv) : 0;
    const int32_t maxLevel = car != nullptr ? car->GetPropTable(prop::car_max_lv) : 0;
    const int32_t gas = car != nullptr ? car->GetPropTable(prop::car_gasoline) : 0;
    const int32_t maxGas = car != nullptr ? car->GetPropTable(prop::car_max_gasoline) : 0;
    // Integer division clears the last digit: 3012 becomes 3010, so the normal card is 3011 and
    // the unique card 3012, whichever form is selected.
    const int16_t base = carNo / 10 * 10;
    const Steps steps{garageDataManager->GetCarMaxOverLimitCount(carNo), garageDataManager->GetCarOverLimitCount(carNo),
                      garageDataManager->GetCarEnableOverLimit(carNo), garageDataManager->GetCarCardCount(base + 1),
                      garageDataManager->GetCarCardCount(base + 2)};
    // A car without a tank shows an empty bar.
    SetBar(Part<UISlider>(card, "Gas-Bar"), maxGas > 0 ? static_cast<float>(gas) / static_cast<float>(maxGas) : 0.0f);
    const std::shared_ptr<brask::protocol::game_car_info> model = garageDataManager->GetGameCarInfo(carNo);
    if (mTrackTypeList.IsMade() && SuitsTracks(mTrackTypeList.Get(), GarageDataManager::GetCarTypeList(model.get())))
        SetSprite(Part<UISprite>(card, "CarDecoIcon"), "grge_sell_ok");
    SetLabel(Part<UILabel>(card, "Label-Level"), std::to_string(level));
    LoadCardIcon(*this, card, carNo);
    // The thousands digit less one picks the sprite: 3012 gives "popup_c2".
    SetSprite(Part<UISprite>(card, "Grade"), "popup_c" + std::to_string(carNo / 1000 - 1));
    // Hidden before the markers are drawn, because DrawMarkers can show this icon but does not
    // hide it; the last car's icon would otherwise remain.
    Show(UITools::FindChild(card, "UniqueCarIconEx"), false);
    DrawMarkers(card, steps, carNo % 10 == 2);
    const DataStore* store = DataManager::GetStore();
    // Any card in the player's collection counts here, not just one for this car. The level test
    // also hides the icon for a missing car, as 0 < 0 is false.
    const bool holdsCards = store != nullptr && !store->playerCardDictionary.Empty();
    Show(ObjectOf(GarageWidgets::At(enableTuningIcon, 2)), level < maxLevel && holdsCards);
}

void GarageUIManager::OpenDummyGarageMenuInRace() {
    using namespace garage_race_car_menu;
    // Runs in the tuning tutorial while its key is set, then clears that key, so a second press
    // does nothing until the key is set again.
    if (!GarageDataManager::isStartTuningTutorial || !mIsTutorialEnableKey)
        return;
    mIsTutorialComplete = true;
    mIsTutorialEnableKey = false;
    ShowTutorialComment();
    Show(ObjectOf(panelGarageInRace), true);
    const GameObject card = Card(*this);
    Show(card, true);
    // The icon is the one part taken from the selected car; the wing, full tank, level 1 and
    // lowest grade sprite are fixed and need no player data.
    LoadCardIcon(*this, card, mSelectCarNo);
    SetSprite(Part<UISprite>(card, "UniqueIcon"), "grge_sell_count_wing_nm");
    SetBar(Part<UISlider>(card, "Gas-Bar"), 1.0f);
    SetLabel(Part<UILabel>(card, "Label-Level"), "1");
    SetSprite(Part<UISprite>(card, "Grade"), "popup_c0");
    // The tutorial's card shows no limit-break steps, so all three markers are hidden, whatever an
    // earlier car left visible.
    for (int32_t step = 1; step <= kSteps; ++step)
        Show(Marker(card, step), false);
}

} // namespace Game
