// Assets/garage/GarageCarInfo.cpp
// The car data panel beside the lists: name, cap, top speed, nitro, cornering and acceleration with
// their bars, the cards held, the action badges, the evolve buttons, the card list's compound and
// build buttons, the pending tuning's gains, and the car icon loader the lists and views share.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageCarStats.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_limit_table_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Shader.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_car_info {

using brask::prop;
using OrvexEngine::GameObject;
using namespace GarageWidgets;

// Caption colours for usable and disabled buttons, set together with each button's enabled state.
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};
constexpr Orvex::ColorLayout kGrey{0.5f, 0.5f, 0.5f, 1};
// The cap a car model without caps shows.
constexpr int32_t kDefaultCap = 20;

// Positions in enableTuningIcon, so the values must follow the order of that array. The main view
// uses 0, 1 and 5, the race view 2, 3, 4 and 6.
enum Badge : int32_t {
    kTuningMain = 0,
    kOverLimitMain = 1,
    kTuningRace = 2,
    kOverLimitRace = 3,
    kRaceSummary = 4,
    kEvolveMain = 5,
    kEvolveRace = 6,
};

// Finds the button by its path under the holder. The button component and the caption are tested
// separately, so one that is missing does not keep the other from being set.
void EnableButton(const GameObject& holder, const char* path, bool enabled) {
    const GameObject button = UITools::FindChild(holder, path);
    if (UIButton* component = button ? button.GetComponent<UIButton>() : nullptr)
        component->set_isEnabled(enabled);
    if (UILabel* caption = UITools::FindChildComponent<UILabel>(button, "Label"))
        caption->color = enabled ? kWhite : kGrey;
}

// The cap shown for a car that is not owned: the key, not the value, of the table's first entry. A
// missing or empty table gives kDefaultCap. For an owned car ShowCarInfo replaces it with the
// car's own cap.
int32_t FirstCap(const brask::protocol::game_car_info& car) {
    const auto& limits = car.GetLevelLimitTableInfo();
    if (limits == nullptr || limits->GetLevelLimitTable().Empty())
        return kDefaultCap;
    return limits->GetLevelLimitTable().begin()->first;
}

void ShowEvolveButtons(GarageUIManager& garage, int32_t grade) {
    // A car already at the highest grade has nothing to evolve into, so the comparison is strict.
    const bool enabled = grade < Common::Def::MAX_CAR_GRADE;
    for (int32_t at = 0; at < 2; ++at) {
        if (UIButton* button = At(garage.btnEvolve, at))
            button->set_isEnabled(enabled);
        if (UILabel* caption = At(garage.labelBtnEvolve, at))
            caption->color = enabled ? kWhite : kGrey;
    }
}

// The card list's compound and build buttons; the card block elsewhere.
// The card list's compound and build buttons; the card block elsewhere.
void ShowCardButtons(GarageUIManager& garage, int16_t cardNo) {
    // Outside the card list only the card block is shown; the two buttons are left as they are.
    if (garage.mGarageState != GarageUIManager::STATE_GARAGE_CARD_LIST) {
        Show(garage.objCardInfo, true);
        return;
    }
    GarageDataManager& data = *GarageUIManager::garageDataManager;
    // Number 0 stands for no card. Neither that nor an experience card can be compounded or built
    // here.
    const bool noCar = cardNo == 0 || GarageDataManager::IsExpCard(cardNo);
    // Either form counts as owning the car, the same rule BuildCard applies before it asks.
    const bool owned = data.IsExistCar(GarageCardNumbers::NormalNo(cardNo)) ||
                       data.IsExistCar(GarageCardNumbers::SpecialNo(cardNo));
    // Compounding depends on the grade and not on ownership: for an owned car below the highest
    // grade this button works while the build button is disabled.
    EnableButton(garage.uiHaveCard, "Button-CompoundCard",
                 !noCar && GarageCardNumbers::Grade(cardNo) < Common::Def::MAX_CAR_GRADE);
    EnableButton(garage.uiHaveCard, "Button-MakeCar", !noCar && !owned);
}

// The badges of what the owned car allows, in the main view and the race view of own cars.
void ShowTuningBadges(GarageUIManager& garage, int32_t level, int32_t cap, int16_t carNo) {
    const DataStore* data = DataManager::GetStore();
    // Tuning needs both room and material: a car at level 20 of cap 20 gets no badge however many
    // cards are held, and neither does a car below its cap when the player holds none.
    const bool canTune = level < cap && data != nullptr && !data->playerCardDictionary.Empty();
    const bool canEvolve = GarageUIManager::garageDataManager->IsEnableEvolveCar(carNo);
    const bool overLimit = garage.mIsEnableOverLimit;
    ArrayOf<UISprite*>* badges = garage.enableTuningIcon;
    // In rent mode, and in views other than these two, the badges are left as they stand.
    if (garage.mGarageState == GarageUIManager::STATE_GARAGE_RACE && !garage.mIsRentMode) {
        Show(At(badges, kOverLimitRace), overLimit);
        Show(At(badges, kTuningRace), canTune);
        Show(At(badges, kEvolveRace), canEvolve);
        // A running tutorial hides only the summary badge; the three single badges still follow
        // their own conditions.
        const bool tutorial = data != nullptr && data->tutorial != 0;
        Show(At(badges, kRaceSummary), !tutorial && (overLimit || canTune || canEvolve));
    } else if (garage.mGarageState == GarageUIManager::STATE_GARAGE_MAIN) {
        Show(At(badges, kOverLimitMain), overLimit);
        Show(At(badges, kTuningMain), canTune);
        Show(At(badges, kEvolveMain), canEvolve);
    }
}

// The gains the pending tuning would bring, from the shown level to mExpectLevel.
void ShowTuningPreview(GarageUIManager& garage, const brask::protocol::game_car_info& car,
                       const GarageCarStats& shown) {
    if (garage.mGarageState != GarageUIManager::STATE_GARAGE_TUNING)
        return;
    // An expected level of 0 means no tuning is pending. Every gain is then 0, which clears the
    // icons and bars an earlier selection left.
    const GarageCarStats expected = garage.mExpectLevel != 0
                                        ? GarageCarStats::Of(car, garage.mExpectLevel, garage.kpm_to_mph)
                                        : GarageCarStats();
    for (int32_t at = 0; at < GarageCarStats::kStatCount; ++at) {
        // With 250 shown and 262 expected the gain is 12: the icon appears, the text reads 12 and
        // the bar shows the expected value. An unchanged statistic hides its icon and sets its bar
        // to 0.
        const int32_t gain = garage.mExpectLevel != 0 ? expected.Value(at) - shown.Value(at) : 0;
        Show(At(garage.tuningUpIcon, at), gain >= 1);
        if (gain >= 1)
            SetLabel(At(garage.tuningUpGage, at), GarageTexts::Thousands(gain));
        SetBar(At(garage.expectTuningGage, at), gain >= 1 ? expected.Bar(at) : 0);
    }
}

// The special card's count when the player holds one, else the normal card's.
void ShowCardCount(GarageUIManager& garage, int16_t cardNo) {
    GarageDataManager& data = *GarageUIManager::garageDataManager;
    const int32_t special = data.GetCarCardCount(GarageCardNumbers::SpecialNo(cardNo));
    const int32_t normal = data.GetCarCardCount(GarageCardNumbers::NormalNo(cardNo));
    if (UITexture* icon = UITools::FindChildComponent<UITexture>(garage.objCardInfo, "Texture-Icon")) {
        // The icon is named after the normal card, whichever of the two counts the label shows.
        const std::string name = GarageTexts::PartsIconName(GarageCardNumbers::NormalNo(cardNo));
        // The load runs as a coroutine on the garage's own script, so the panel is filled in
        // without waiting and the icon follows later.
        OrvexEngine::ScriptBehaviour(&garage).StartCoroutine(
            garage.LoadPartsIcon(icon, Orvex::ManagedStringFromUTF8(name.c_str())).ToManagedObject());
    }
    // The counts are not added up: 3 special and 12 normal cards read x3, 12 normal ones alone
    // read x12, and none at all reads x0.
    SetLabel(At(garage.labelCarInfo, 5), "x" + GarageTexts::Thousands(special >= 1 ? special : (normal >= 1 ? normal : 0)));
}

// Level statistics the model lacks leave their texts empty and their bars at 0.
void ShowStats(GarageUIManager& garage, const GarageCarStats& stats) {
    // Without statistics the text is empty rather than 0, so missing data does not look like a
    // real value.
    const auto text = [&stats](int32_t stat) {
        return stats.Found() ? GarageTexts::Thousands(stats.Value(stat)) : std::string();
    };
    SetBar(At(garage.sliderCarInfo, 1), stats.Bar(GarageCarStats::kSpeed));
    SetBar(At(garage.sliderCarInfo, 2), stats.Bar(GarageCarStats::kNitro));
    SetLabel(At(garage.labelCarInfo, 3), text(GarageCarStats::kSpeed));
    SetLabel(At(garage.labelCarInfo, 4), text(GarageCarStats::kNitro));
}

// The second half of the statistics. Its two bars are fields of their own, not entries of
// sliderCarInfo as those for speed and nitro are.
void ShowHandling(GarageUIManager& garage, const GarageCarStats& stats) {
    const auto text = [&stats](int32_t stat) {
        return stats.Found() ? GarageTexts::Thousands(stats.Value(stat)) : std::string();
    };
    SetLabel(At(garage.labelCarInfo, 6), text(GarageCarStats::kCornering));
    SetBar(garage.sliderCarCornering, stats.Bar(GarageCarStats::kCornering));
    SetLabel(At(garage.labelCarInfo, 7), text(GarageCarStats::kAcceleration));
    SetBar(garage.sliderCarAccel, stats.Bar(GarageCarStats::kAcceleration));
    // SetAccelType leaves the label alone when it gets no record, so the text of the car shown
    // before has to be cleared here.
    if (stats.Found())
        garage.SetAccelType(At(garage.labelCarInfo, 8), stats.Record());
    else
        SetLabel(At(garage.labelCarInfo, 8), "");
}

// The name, the cap and its bar, speed and nitro at the level, and what the pending tuning adds.
GarageCarStats ShowLevelData(GarageUIManager& garage, const brask::protocol::game_car_info& car, int16_t carNo,
                             int32_t level, int32_t cap) {
    // Shared by ShowCarInfo and the tutorial's ShowDummyCarInfo, which differ in where the level
    // and the cap come from. The statistics are returned so that the caller can pass them on to
    // ShowHandling without a second lookup.
    SetLabel(At(garage.labelCarInfo, 0), Localization::Localize(GarageDataManager::GetCarName(carNo)));
    const GarageCarStats stats = GarageCarStats::Of(car, level, garage.kpm_to_mph);
    const int32_t fullMax = GarageUIManager::garageDataManager->GetFullMaxLevel(carNo);
    // This bar sets the current cap against the highest one the car can reach; the car's level
    // plays no part in it.
    SetBar(At(garage.sliderCarInfo, 0), GarageCarStats::Ratio(static_cast<float>(cap), static_cast<float>(fullMax)));
    SetLabel(At(garage.labelCarInfo, 2), GarageTexts::Thousands(cap));
    ShowStats(garage, stats);
    // Comes after the lookup above, because each gain is measured from the statistics at the shown
    // level.
    ShowTuningPreview(garage, car, stats);
    return stats;
}

} // namespace garage_car_info

void GarageUIManager::ShowCarInfo(int16_t itemCarNo) {
    using namespace garage_car_info;
    // The buttons follow from the number alone, so they are set before the model is looked up.
    // This must also come before InitCarValue, which hides the card block that ShowCardButtons may
    // just have shown.
    ShowEvolveButtons(*this, GarageCardNumbers::Grade(GarageCardNumbers::NormalNo(itemCarNo)));
    ShowCardButtons(*this, itemCarNo);
    // The value -1 means no match. ShowCarTypeIcon only writes the matches it finds and never
    // clears old ones, so both slots are reset here, ahead of the early return.
    mMatchingIndex.Get() = {-1, -1};
    const std::shared_ptr<brask::protocol::game_car_info> car = garageDataManager->GetGameCarInfo(itemCarNo);
    if (car == nullptr) {
        InitCarValue();
        return;
    }
    // Starting values for a car the player does not own: level 1 with the model's first cap.
    int32_t cap = FirstCap(*car);
    int32_t level = 1;
    const std::shared_ptr<brask::protocol::player_car_info> owned = garageDataManager->GetPlayerCarInfo(itemCarNo);
    // During the tuning tutorial an owned car is shown like one not owned, at level 1 and the
    // first cap, and its badges are not refreshed.
    if (owned != nullptr && !GarageDataManager::isStartTuningTutorial) {
        level = owned->GetPropTable(prop::car_lv);
        cap = owned->GetPropTable(prop::car_max_lv);
        ShowTuningBadges(*this, level, cap, itemCarNo);
    }
    const GarageCarStats stats = ShowLevelData(*this, *car, itemCarNo, level, cap);
    ShowCardCount(*this, itemCarNo);
    ShowHandling(*this, stats);
    ShowCarTypeIcon(car.get());
}

// The tutorial's car at its scripted level, 20 standing for its cap, and no card of it held.
void GarageUIManager::ShowDummyCarInfo() {
    using namespace garage_car_info;
    constexpr int32_t kTutorialCap = 20;
    // Reset for the same reason as in ShowCarInfo: matches of the car shown before would otherwise
    // keep their check marks.
    mMatchingIndex.Get() = {-1, -1};
    const std::shared_ptr<brask::protocol::game_car_info> car = garageDataManager->GetGameCarInfo(mSelectCarNo);
    if (car == nullptr) {
        InitCarValue();
        return;
    }
    // The level comes from dummyLevel and not from the player's data, so the car need not be
    // owned.
    const GarageCarStats stats = ShowLevelData(*this, *car, mSelectCarNo, dummyLevel, kTutorialCap);
    if (UITexture* icon = UITools::FindChildComponent<UITexture>(objCardInfo, "Texture-Icon")) {
        const std::string name = GarageTexts::PartsIconName(mSelectCarNo);
        Script().StartCoroutine(LoadPartsIcon(icon, Orvex::ManagedStringFromUTF8(name.c_str())).ToManagedObject());
    }
    SetLabel(At(labelCarInfo, 5), "x" + GarageTexts::Thousands(0));
    ShowHandling(*this, stats);
    ShowCarTypeIcon(car.get());
}

// Blanks the panel for a number without a car model, so that nothing of the car shown before
// remains. The next valid car sets the texts, bars and icons again.
void GarageUIManager::InitCarValue() {
    using namespace garage_car_info;
    ForEach(labelCarInfo, [](UILabel* label) { SetLabel(label, ""); });
    const GameObject bottom = ObjectOf(panelBottom);
    Show(UITools::FindChild(bottom, "UI-CarType/Checkmark1"), false);
    Show(UITools::FindChild(bottom, "UI-CarType/Checkmark2"), false);
    // The icons stay in place with a blank sprite instead of being hidden, so a later car only has
    // to change the sprite.
    ForEach(spriteCarTypeIcon, [](UISprite* icon) { SetSprite(icon, kBlankTrackIcon); });
    SetBar(sliderCarAccel, 0);
    SetBar(sliderCarCornering, 0);
    ForEach(expectTuningGage, [](UISlider* bar) { SetBar(bar, 0); });
    // The bars of the cap, the speed and the nitro, in that order.
    for (int32_t at = 0; at < 3; ++at)
        SetBar(At(sliderCarInfo, at), 0);
    ForEach(enableTuningIcon, [](UISprite* badge) {
        if (badge == nullptr)
            return;
        const GameObject object = ObjectOf(badge);
        // The fade is wound back before the badge is hidden, so that a badge shown again later
        // does not appear half faded.
        if (TweenAlpha* tween = object.GetComponent<TweenAlpha>())
            tween->ResetToBeginning();
        Show(object, false);
    });
    Show(objCardInfo, false);
}

// Relies on its caller to have reset mMatchingIndex. Fills the two type icons and the type's text,
// notes which types fit the tracks, and in the race view marks those with a check.
void GarageUIManager::ShowCarTypeIcon(const brask::protocol::game_car_info* carInfo) {
    using namespace garage_car_info;
    const std::vector<int32_t> types = GarageDataManager::GetCarTypeList(carInfo);
    const GameObject bottom = ObjectOf(panelBottom);
    const GameObject checkmarks[2] = {UITools::FindChild(bottom, "UI-CarType/Checkmark1"),
                                      UITools::FindChild(bottom, "UI-CarType/Checkmark2")};
    for (const GameObject& checkmark : checkmarks)
        Show(checkmark, false);
    // Both icons are blanked first, so a car with a single type leaves the second one empty.
    SetSprite(At(spriteCarTypeIcon, 0), kBlankTrackIcon);
    SetSprite(At(spriteCarTypeIcon, 1), kBlankTrackIcon);
    // Indexed by the type's number, 0 to 3, so the order of the keys must follow the type values.
    static constexpr const char* kTypeKeys[] = {"ONROAD", "ONROAD_RAIN", "OFFROAD", "OFFROAD_RAIN"};
    std::string key;
    std::array<int32_t, 2>& matching = mMatchingIndex.Get();
    const std::vector<int32_t>& tracks = mTrackTypeList.Get();
    for (size_t at = 0; at < types.size(); ++at) {
        const int32_t type = types[at];
        // Two icons and two match slots: a third type of a car shows and matches nothing more.
        if (at < matching.size() && std::find(tracks.begin(), tracks.end(), type) != tracks.end())
            matching[at] = type;
        SetSprite(At(spriteCarTypeIcon, at == 0 ? 0 : 1), GarageDataManager::GetCarTypeIconSpriteName(type));
        // The first type picks its own text, and a second one replaces it with a combined text.
        // Types 0 and 2 end in ON_OFF_ROAD, types 0 and 3 in ON_OFF_ROAD_RAIN, and type 0 alone
        // stays ONROAD.
        if (at == 0 && type >= 0 && type <= 3)
            key = kTypeKeys[type];
        else if (at > 0)
            key = type == 1 || type == 3 ? "ON_OFF_ROAD_RAIN" : "ON_OFF_ROAD";
    }
    SetLabel(At(labelCarInfo, 1), Localization::Localize(key));
    // The matches are recorded in every view, but the check marks belong to the race view only.
    if (mGarageState != STATE_GARAGE_RACE)
        return;
    for (size_t slot = 0; slot < matching.size(); ++slot) {
        // A slot goes with the icon at the same position. For a car of types 0 and 2 on tracks
        // that list only 2, the slots hold -1 and 2, and just the second mark is shown.
        if (matching[slot] == -1)
            continue;
        Show(checkmarks[slot], true);
        if (TweenAlpha* tween = checkmarks[slot] ? checkmarks[slot].GetComponent<TweenAlpha>() : nullptr) {
            // Restarted from its beginning each time, so the mark fades in again when the player
            // moves from one matching car to another.
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
}

// The type whose largest value names it; ties go to the second value, then the first.
void GarageUIManager::SetAccelType(UILabel* label, const brask::protocol::game_car_level_stat_info* levelStatInfo) {
    using namespace garage_car_info;
    // Leaves the label untouched; ShowHandling clears it itself when there is no record.
    if (levelStatInfo == nullptr)
        return;
    const int32_t accel1 = levelStatInfo->GetPropTable(prop::accel1);
    const int32_t accel2 = levelStatInfo->GetPropTable(prop::accel2);
    const int32_t accel3 = levelStatInfo->GetPropTable(prop::accel3);
    const int32_t largest = std::max({accel1, accel2, accel3});
    // The order of the tests settles ties: values 30, 30, 20 give ACCELTYPE_INFO2, and 30, 20, 30
    // give ACCELTYPE_INFO1. The third key is reached only when its value is larger than both
    // others.
    const char* key = largest == accel2 ? "ACCELTYPE_INFO2" : (largest == accel1 ? "ACCELTYPE_INFO1" : "ACCELTYPE_INFO3");
    SetLabel(label, Localization::Localize(key));
}

// Both icon kinds arrive alike: the widget gets a material of the kit's shader over the texture
// and is shown, when it still exists once the texture comes.
Orvex::ManagedCoroutine GarageUIManager::LoadIcon(UITexture* texture, const char* bundle, Orvex::ManagedString* fileName) {
    using namespace garage_car_info;
    // Without a bundle manager or a file name the coroutine ends at once, and the widget keeps
    // whatever it showed.
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr || fileName == nullptr)
        co_return;
    // The callback keeps this handle instead of the raw pointer, because the widget may be
    // destroyed while the texture loads. A null widget gives an empty handle, and the callback
    // then does nothing.
    const OrvexEngine::ScriptBehaviour target =
        texture != nullptr ? OrvexEngine::ScriptBehaviour(texture) : OrvexEngine::ScriptBehaviour();
    OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([target](OrvexEngine::Texture2D icon) {
        if (!target || !icon)
            return;
        UITexture& widget = *static_cast<UITexture*>(target.GetLayout());
        // Each arrival gets a material of its own, so setting its texture does not change another
        // widget drawn with the same shader.
        widget.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        widget.material.mainTexture(icon);
        // Activated last, once the texture is in place, so that a hidden widget does not appear
        // without its icon.
        target.gameObject().SetActive(true);
    });
    // Waits for the bundle manager's own coroutine, so this one ends after the load. With nothing
    // to wait for it finishes straight away.
    if (Orvex::ManagedObject* loading =
            WaitForCoroutine(Script(), bundles->LoadTexture(OrvexEngine::String(bundle), fileName, shown)))
        co_yield loading;
}

// Hands back LoadIcon's coroutine for the car icon bundle; the caller passes it on to
// StartCoroutine.
Orvex::ManagedCoroutine GarageUIManager::LoadCarIcon(UITexture* carTexture, Orvex::ManagedString* fileName) {
    return LoadIcon(carTexture, "CarIcon", fileName);
}

// The same for the card icons, whose file names come from GarageTexts::PartsIconName in
// ShowCardCount and ShowDummyCarInfo.
Orvex::ManagedCoroutine GarageUIManager::LoadPartsIcon(UITexture* partsTexture, Orvex::ManagedString* fileName) {
    return LoadIcon(partsTexture, "PartsCar", fileName);
}

} // namespace Game
