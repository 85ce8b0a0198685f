// Assets/garage/GarageEffectView.cpp
// The car shown after a build, an evolve or an over-limit: the summary card (grade, level, special
// wings, over-limit stars) and the detail card (name, statistics, track types, buttons), and the
// way back to the view the action started from.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageLevelStats.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_effect_view {

using brask::prop;
using namespace brask::protocol;
using GarageWidgets::At;
using GarageWidgets::ObjectOf;
using GarageWidgets::SetBar;
using GarageWidgets::SetLabel;
using GarageWidgets::SetSprite;
using GarageWidgets::Show;
using OrvexEngine::GameObject;
using namespace GarageLevelStats;

// Positions in uiEffectObj, which has to keep this order. The first two are put in place behind
// the white flash, the shine layer is hidden by WaitDisable, and the detail card comes last.
constexpr int32_t kEvolveCard = 0;
constexpr int32_t kSummaryCard = 1;
constexpr int32_t kShineLayer = 2;
constexpr int32_t kDetailCard = 3;
constexpr int32_t kOverLimitStars = 3;
// The detail card's gauges: level cap, speed, nitro, grip, acceleration.
enum Gauge : int32_t { kCap, kSpeed, kNitro, kGrip, kAccel };
constexpr const char* kNoTrackIcon = "comm_trac_m_info6";
// Indexed directly by a car's track type, so the order must follow the type numbers and a type has
// to lie between 0 and 3.
constexpr const char* kTrackKeys[] = {"ONROAD", "ONROAD_RAIN", "OFFROAD", "OFFROAD_RAIN"};

// Puts a sprite's tween of the given kind back at its start without playing it. A missing object
// or tween is passed over.
template <typename Tween>
void Rewind(UISprite* sprite) {
    const GameObject object = ObjectOf(sprite);
    if (Tween* tween = object ? object.GetComponent<Tween>() : nullptr)
        tween->ResetToBeginning();
}

// A gauge over a divisor that is not positive stays empty.
float Ratio(float value, float full) {
    // Ratio(30, 40) gives 0.75; a full value of 0 gives 0 instead of a division by zero.
    return full > 0.0f ? value / full : 0.0f;
}

// The mean of a statistic's three values above its base of 100.
int32_t MeanAboveBase(const game_car_level_stat_info& stats, int16_t first) {
    // The argument names the first of three consecutive values. Values of 130, 140 and 150 have a
    // mean of 140 and give 40.
    return GarageLevelStats::Mean(stats, first) - kStatBase;
}

// Grade, level, the special wings and the over-limit stars; the empty card for a car not owned.
void ShowSummaryCard(GarageUIManager& view) {
    GarageDataManager& garage = *GarageDataManager::get_instance();
    const int16_t carNo = view.targetEffectCardNo;
    const GameObject card = At(view.uiEffectObj, kSummaryCard);
    Show(card, true);
    const std::shared_ptr<player_car_info> owned = garage.GetPlayerCarInfo(carNo);
    // The card is already visible here, but grade, level, wings and stars are left untouched when
    // the player has no such car.
    if (owned == nullptr)
        return;
    // The sprite number is one below the grade: car 3012 has grade 3 and gets popup_c2.
    SetSprite(UITools::FindChildComponent<UISprite>(card, "Grade"), "popup_c" + std::to_string(carNo / 1000 - 1));
    const char* wing = GarageDataManager::IsUniqueCard(carNo) ? "grge_sell_count_wing_sp" : "grge_sell_count_wing_nm";
    // Both wing sprites get the same picture, because ReverseWhiteEffect decides afterwards which
    // of them a build or an over-limit uses.
    SetSprite(At(view.uniqueIconEffect, 0), wing);
    SetSprite(At(view.uniqueIconEffect, 1), wing);
    SetLabel(UITools::FindChildComponent<UILabel>(card, "Label-Lvl"), std::to_string(owned->GetPropTable(prop::car_lv)));
    const int32_t most = garage.GetCarMaxOverLimitCount(carNo);
    const int32_t done = garage.GetCarOverLimitCount(carNo);
    // A star is shown if the car can reach it and checked if it has been reached. With most 2 and
    // done 1, stars 1 and 2 are shown, star 1 is checked and star 3 is hidden.
    for (int32_t star = 1; star <= kOverLimitStars; ++star) {
        const GameObject mark = UITools::FindChild(card, ("UI-OverLimit/OverLimit" + std::to_string(star)).c_str());
        Show(mark, most >= star);
        if (most >= star)
            Show(UITools::FindChild(mark, "Checkmark"), done >= star);
    }
}

// The first of the car's track types names it; a second and later one makes it a two-road car.
void ShowTrackTypes(GarageUIManager& view, const GameObject& card, const game_car_info* model) {
    // Both icons start as the no-track picture, so a car with one type keeps it on the second icon
    // and nothing remains from the car shown before.
    SetSprite(At(view.effectCarTypeIcon, 0), kNoTrackIcon);
    SetSprite(At(view.effectCarTypeIcon, 1), kNoTrackIcon);
    std::string key;
    const std::vector<int32_t> types = model != nullptr ? GarageDataManager::GetCarTypeList(model) : std::vector<int32_t>();
    // The first type sets the first icon and the key; each later type sets the second icon and
    // replaces the key. A first type named ONROAD followed by kOffRoadRain ends as
    // ON_OFF_ROAD_RAIN.
    for (size_t at = 0; at < types.size(); ++at) {
        const int32_t type = types[at];
        SetSprite(At(view.effectCarTypeIcon, at == 0 ? 0 : 1), GarageDataManager::GetCarTypeIconSpriteName(type));
        if (at == 0)
            key = kTrackKeys[type];
        else
            key = type == GarageDataManager::kOnRoadRain || type == GarageDataManager::kOffRoadRain ? "ON_OFF_ROAD_RAIN"
                                                                                                  : "ON_OFF_ROAD";
    }
    // Without any type the key stays empty and goes to the label as it is, with no localization
    // lookup.
    SetLabel(UITools::FindChildComponent<UILabel>(card, "Label-CardType"), key.empty() ? key : Localization::Localize(key));
}

// Name, statistics at the car's level (the full level for a car not owned), track types and the
// buttons that lead on.
void ShowDetailCard(GarageUIManager& view) {
    GarageDataManager& garage = *GarageDataManager::get_instance();
    const int16_t carNo = view.targetEffectCardNo;
    const GameObject card = At(view.uiEffectObj, kDetailCard);
    SetLabel(UITools::FindChildComponent<UILabel>(card, "Label-CardName"),
             Localization::Localize(GarageDataManager::GetCarName(carNo)));
    const int32_t full = garage.GetFullMaxLevel(carNo);
    const std::shared_ptr<player_car_info> owned = garage.GetPlayerCarInfo(carNo);
    // An owned car is shown with its present level and level cap. For any other car both fall back
    // to the full level, which also fills the level gauge.
    const int32_t level = owned != nullptr ? owned->GetPropTable(prop::car_lv) : full;
    const int32_t cap = owned != nullptr ? owned->GetPropTable(prop::car_max_lv) : full;
    const std::shared_ptr<game_car_info> model = garage.GetGameCarInfo(carNo);
    const std::shared_ptr<game_car_level_stat_info> stats = GarageLevelStats::At(model.get(), level);
    Show(card, true);
    Show(UITools::FindChild(card, "Button-Parts"), view.mIsEvolveEffect);
    Show(UITools::FindChild(card, "Button-Close"), !view.mIsEvolveEffect);
    // Clearing the last digit gives the number the car's variants are counted from: 3012 becomes
    // 3010, and the build button looks for 3011 and 3012. It is offered after an evolve when
    // neither of them exists.
    const int16_t base = carNo / 10 * 10;
    Show(UITools::FindChild(card, "Button-Build"),
         view.mIsEvolveEffect && !garage.IsExistCar(base + 2) && !garage.IsExistCar(base + 1));
    const int32_t speed = stats->GetPropTable(prop::speed3);
    const int32_t nitro = stats->GetPropTable(prop::nitro);
    const int32_t grip = MeanAboveBase(*stats, prop::grip1);
    const int32_t accel = MeanAboveBase(*stats, prop::accel1);
    // The bar shows how much of the full level is open, while the label shows the full level
    // itself: a cap of 30 with a full level of 40 fills 0.75 of the bar beside the number 40.
    SetBar(At(view.sliderEffectCarInfo, kCap), Ratio(static_cast<float>(cap), static_cast<float>(full)));
    SetLabel(At(view.labelEffectCarInfo, kCap), GarageTexts::Thousands(full));
    SetBar(At(view.sliderEffectCarInfo, kSpeed), static_cast<float>(speed) / kSpeedDivisor / kFullSpeed);
    // The unit factor is applied to the label alone. The bar compares the unconverted speed with
    // kFullSpeed, so its length does not depend on the unit shown.
    SetLabel(At(view.labelEffectCarInfo, kSpeed),
             GarageTexts::Thousands(static_cast<float>(speed) * view.kpm_to_mph / kSpeedDivisor));
    SetBar(At(view.sliderEffectCarInfo, kNitro), static_cast<float>(nitro) / kFullNitro);
    SetLabel(At(view.labelEffectCarInfo, kNitro), GarageTexts::Thousands(nitro));
    SetBar(At(view.sliderEffectCarInfo, kGrip), static_cast<float>(grip) / kFullGrip);
    SetLabel(At(view.labelEffectCarInfo, kGrip), GarageTexts::Thousands(grip));
    SetBar(At(view.sliderEffectCarInfo, kAccel), static_cast<float>(accel) / kFullAccel);
    SetLabel(At(view.labelEffectCarInfo, kAccel), GarageTexts::Thousands(accel));
    ShowTrackTypes(view, card, model.get());
    // The label takes its type from the same level's statistics as the gauges above.
    view.SetAccelType(UITools::FindChildComponent<UILabel>(card, "Label-CardAcceleType"), stats.get());
    if (view.particleObj) {
        // The object is activated before Play, since a particle system on an inactive object does
        // not run. CloseEffectView stops and hides it again.
        Show(view.particleObj.gameObject(), true);
        view.particleObj.Play();
    }
}

} // namespace garage_effect_view

// The summary card is filled behind the white flash by ReverseWhiteEffect; the detail card follows
// from WaitDisable.
void GarageUIManager::ShowEffectCarInfo(bool isShowDetail) {
    using namespace garage_effect_view;
    if (isShowDetail)
        ShowDetailCard(*this);
    else
        ShowSummaryCard(*this);
}

// The white flash's middle step: behind the first white layer the picture is put in place (the
// evolved card, or the summary card of a built or limit-broken car), then the second layer fades.
void GarageUIManager::ReverseWhiteEffect() {
    using namespace garage_effect_view;
    // Input stays locked from here through the second fade. WaitDisable releases it once the
    // detail card is in place.
    mIsEnableKey = false;
    Show(At(buildEffect, 0), false);
    if (mIsEvolveEffect) {
        // An evolve shows the new card, targetEffectCardNo, in place of the car that SetEffectItem
        // had drawn, so picture, grade and card type are all set again.
        Show(At(uiEffectObj, kSummaryCard), false);
        const GameObject card = At(uiEffectObj, kEvolveCard);
        Show(card, true);
        if (effectCarTexture != nullptr)
            Script().StartCoroutine(
                LoadCarIcon(effectCarTexture, Orvex::ManagedStringFromUTF8(std::to_string(targetEffectCardNo).c_str()))
                    .ToManagedObject());
        SetSprite(UITools::FindChildComponent<UISprite>(card, "Grade"),
                  "popup_c" + std::to_string(targetEffectCardNo / 1000 - 1));
        SetSprite(UITools::FindChildComponent<UISprite>(card, "CardType"),
                  GarageCardNumbers::CardTypeSprite(targetEffectCardNo));
    } else {
        Show(At(uiEffectObj, kEvolveCard), false);
        ShowEffectCarInfo(false);
        UISprite* fading = At(uniqueIconEffect, 1);
        // A build shows the first wing sprite at once. An over-limit hides both and prepares the
        // second one, opaque and with its fade and scaling rewound, so that it can be played from
        // the start.
        if (mIsBuildEffect) {
            Show(At(uniqueIconEffect, 0), true);
            Show(fading, false);
        } else {
            Show(At(uniqueIconEffect, 0), false);
            Show(fading, false);
            if (fading != nullptr)
                fading->set_alpha(1.0f);
            Rewind<TweenAlpha>(fading);
            Rewind<TweenScale>(fading);
        }
    }
    // The second white layer is shown after the picture behind it has been set up, so its fade
    // uncovers the finished view.
    UISprite* second = At(buildEffect, 1);
    Show(second, true);
    if (TweenAlpha* tween = ObjectOf(second) ? ObjectOf(second).GetComponent<TweenAlpha>() : nullptr)
        tween->PlayForward();
}

Orvex::ManagedCoroutine GarageUIManager::WaitDisable() {
    using namespace garage_effect_view;
    // The detail card is built after the current frame has been drawn. The key is released last,
    // so its buttons and texts are ready before input counts again.
    co_yield WaitForEndOfFrame();
    ShowEffectCarInfo(true);
    Show(At(uiEffectObj, kShineLayer), false);
    mIsEnableKey = true;
}

// Puts the view away and returns by the flags of the action: an evolve to its own closing, an
// over-limit to the car information, a build to the card list or the main view.
void GarageUIManager::CloseEffectView() {
    using namespace garage_effect_view;
    // Cameras with a lower depth are drawn earlier, so -1 takes this one behind those at 0 and
    // above.
    if (effectCarmera)
        effectCarmera.depth(-1.0f);
    if (uiEffectObj != nullptr)
        for (const GameObject& part : *uiEffectObj)
            Show(part, false);
    Show(ObjectOf(panelEffect), false);
    if (particleObj) {
        particleObj.Stop();
        Show(particleObj.gameObject(), false);
    }
    // Tested first, ahead of the build flag. The numbers and the flag are cleared and the key
    // released before CloseEvolve takes over.
    if (mIsEvolveEffect) {
        mSelectCarNo = 0;
        targetEffectCardNo = 0;
        mIsEvolveEffect = false;
        mIsEnableKey = true;
        CloseEvolve();
        return;
    }
    if (!mIsBuildEffect) {
        targetEffectCardNo = 0;
        // mSelectCarNo is kept in this branch, because the list entry and the car information are
        // refreshed for the same car. Without a list the flag becomes false.
        mIsEnableOverLimit = garageScrollList != nullptr && garageScrollList->ChangeOverLimitCount(mSelectCarNo);
        ShowCarInfo(mSelectCarNo);
        ShowPlayerCoin();
        mIsEnableKey = true;
        return;
    }
    // The cards counted for the build and its price are dropped, so the next selection starts at
    // zero.
    mSelectCardCountDic.Get().Clear();
    SetLabel(labelCardListPlayerCoin, GarageTexts::Thousands(PlayerDataManager::get_instance()->GetPlayerCoin()));
    mCost = 0;
    // A build started in garage mode returns to the card list for the next one. A build that
    // followed an evolve goes to the main view instead, even in garage mode.
    if (GameManager::isGarageMode && !mIsBuildAfterEvolve) {
        targetEffectCardNo = 0;
        OpenCardList(false);
        return;
    }
    // The flag holds for one build; left set, it would also send the next build in garage mode to
    // the main view.
    mIsBuildAfterEvolve = false;
    targetEffectCardNo = 0;
    mSelectCarNo = 0;
    InitMainView();
}

} // namespace Game
