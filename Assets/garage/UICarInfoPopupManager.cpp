// Assets/garage/UICarInfoPopupManager.cpp
#include "Assets/garage/UICarInfoPopupManager.h"

#include "Assets/garage/AccelTypeCaption.h"
#include "Assets/garage/CarIconDelivery.h"
#include "Assets/garage/GarageCarStats.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/UICarInfoPopupScreen.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <string>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using GarageWidgets::At;
using GarageWidgets::ObjectOf;
using GarageWidgets::SetLabel;
using GarageWidgets::Show;
using brask::prop;
using CarInfoType = CarDetailInfoScrollItemTrigger::infoType;

// Counted from the moment the pop-up's object is shown, so the opening tab is chosen on an active
// pop-up.
constexpr float kToggleDelaySeconds = 0.1f;
// Tab captions: full white for the toggle that is on, half grey for one that is off; alpha stays 1
// in both.
constexpr Orvex::ColorLayout kCaptionOn{1, 1, 1, 1};
constexpr Orvex::ColorLayout kCaptionOff{0.5f, 0.5f, 0.5f, 1};

// A Localization key for the caption, with the names of the sprites to its left and right.
struct RoadCaption {
    const char* key;
    const char* left;
    const char* right;
};
// The first road type the car is made for names it alone; a later one names both kinds.
constexpr RoadCaption kFirstRoad[] = {{"ONROAD", "comm_trac_m_info3", "comm_trac_m_info6"},
                                      {"ONROAD_RAIN", "comm_trac_m_info1", "comm_trac_m_info6"},
                                      {"OFFROAD", "comm_trac_m_info2", "comm_trac_m_info6"},
                                      {"OFFROAD_RAIN", "comm_trac_m_info0", "comm_trac_m_info6"}};
// Used from the car's second road type on; the row depends on that later type alone, so a dry
// first type followed by a rain type gives the rain caption.
constexpr RoadCaption kBothRoads{"ON_OFF_ROAD", "comm_trac_m_info3", "comm_trac_m_info2"};
constexpr RoadCaption kBothRoadsInRain{"ON_OFF_ROAD_RAIN", "comm_trac_m_info1", "comm_trac_m_info0"};

void SetSprite(UISprite* sprite, const char* name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name);
}

void SetSlider(UISlider* slider, float value) {
    if (slider != nullptr)
        slider->set_value(value);
}

// An empty object, or one without a collider, is left as it is.
void EnableCollider(const GameObject& object, bool enabled) {
    if (!object)
        return;
    if (OrvexEngine::Collider collider = object.GetComponent<OrvexEngine::Collider>())
        collider.enabled(enabled);
}

void SwitchOn(const GameObject& object) {
    if (UIToggle* toggle = object ? object.GetComponent<UIToggle>() : nullptr)
        toggle->set_value(true);
}

// The factor GarageCarStats::Of takes for the speed unit. Without settings it is 1, the same as
// with MPH off.
float SpeedFactor() {
    const GameSettings* settings = GameSettings::GetInstance();
    return settings != nullptr && settings->MPH ? Common::Def::KPH_TO_MPH : 1.0f;
}

} // namespace

// clickEnable is the gate for opening and for the back key: an opening shuts it, the end of
// LoadIcon or a close lifts it. It has to start true, or the first opening would be refused.
void UICarInfoPopupManager::Construct() {
    clickEnable = true;
}

void UICarInfoPopupManager::Start() {
    ReportScreenFaults(kCarInfoPopupScreen, *this);
}

// A level of 0 asks for the car at its full maximum level. Type and car number are stored before
// the coroutine starts, because Init, ChangeCarLv and the tab buttons read them from the members
// instead of taking them as arguments.
void UICarInfoPopupManager::OpenCarDetailInfoPopup(int16_t carNo, int16_t carLv, int32_t type) {
    if (!clickEnable)
        return;
    clickEnable = false;
    m_currentType = type;
    m_carNo = carNo;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(LoadAtlas(carNo, carLv).ToManagedObject());
}

Orvex::ManagedCoroutine UICarInfoPopupManager::LoadAtlas(int16_t carNo, int16_t carLv) {
    if (goCarInfo && goCarInfo.activeSelf())
        co_return;
    // Init hides every grade badge and ShowPopup then lights one, so the two can't trade places.
    Init(carNo, carLv);
    ShowPopup(carNo, carLv);
    co_yield nullptr;
}

// Resets what depends on the kind of opening. Only a COLLECTION opening has the tabs, and its
// own-car tab takes presses only if the player has the car; of the other kinds, only CATALOG shows
// the maximum level note.
void UICarInfoPopupManager::Init(int16_t carNo, int16_t) {
    if (garageDataManager == nullptr)
        garageDataManager = GarageDataManager::GetInstance();
    GarageWidgets::ForEach(spriteGrade, [](UISprite* badge) { Show(badge, false); });
    if (m_currentType == CarInfoType::COLLECTION) {
        Show(m_goTabButtons, true);
        Show(m_lbMaxLvCatalog, false);
        EnableCollider(m_goMyCar, garageDataManager != nullptr && garageDataManager->IsExistCar(carNo));
        return;
    }
    Show(m_goTabButtons, false);
    Show(m_lbMaxLvCatalog, m_currentType == CarInfoType::CATALOG);
}

// 0 without a data manager, which ShowPopup turns into an empty maximum level text.
int32_t UICarInfoPopupManager::MaxLevel(int16_t carNo) const {
    return garageDataManager != nullptr ? garageDataManager->GetFullMaxLevel(carNo) : 0;
}

// A grade outside the badges, a car without over-limit stages or a level its table lacks shows
// nothing for it rather than failing the pop-up.
void UICarInfoPopupManager::ShowPopup(int16_t carNo, int16_t carLv) {
    // Grades count from 1 and badges from 0: grade 3 lights the badge at index 2.
    Show(At(spriteGrade, GarageDataManager::GetCarGrade(carNo) - 1), true);
    const int32_t maxLv = MaxLevel(carNo);
    // With a maximum of 30, a carLv of 0 gives level 30 and a bar of 30 over 30, while a carLv of
    // 12 gives 12 over 30.
    const int32_t level = carLv == 0 ? maxLv : carLv;
    SetLabel(labelCarLv, std::to_string(level));
    SetLabel(At(labelCarSpec, 0), maxLv > 0 ? GarageTexts::Thousands(maxLv) : "");
    SetSlider(At(sliderCarInfo, 0), GarageCarStats::Ratio(static_cast<float>(level), static_cast<float>(maxLv)));
    ChangeCarLv(static_cast<int16_t>(level));
    const std::shared_ptr<brask::protocol::game_car_info> car =
        garageDataManager != nullptr ? garageDataManager->GetGameCarInfo(carNo) : nullptr;
    // ChangeCarLv has already filled the figures; this second lookup serves the acceleration
    // caption, which is set once per opening and stays when a tab changes the level.
    const GarageCarStats stats = car != nullptr ? GarageCarStats::Of(*car, level, SpeedFactor()) : GarageCarStats();
    SetAccelType(stats.Record());
    SetLabel(labelCarName, GarageDataManager::GetCardName(carNo));
    // Cleared first because ShowRoadTypes returns without touching the caption for an unknown car,
    // and the previous car's text would stay.
    SetLabel(labelCarAttrib, "");
    ShowRoadTypes(carNo);
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(LoadIcon(carNo).ToManagedObject());
}

// Each type overwrites what the one before it set, so the last decides. A list of one keeps its
// kFirstRoad row; a list of an on-road type and then kOffRoadRain passes through "ONROAD" and ends
// on "ON_OFF_ROAD_RAIN".
void UICarInfoPopupManager::ShowRoadTypes(int16_t carNo) {
    const std::shared_ptr<brask::protocol::game_car_info> car =
        garageDataManager != nullptr ? garageDataManager->GetGameCarInfo(carNo) : nullptr;
    if (car == nullptr)
        return;
    const std::vector<int32_t> types = GarageDataManager::GetCarTypeList(car.get());
    for (size_t at = 0; at < types.size(); ++at) {
        const int32_t type = types[at];
        const bool rain = type == GarageDataManager::kOnRoadRain || type == GarageDataManager::kOffRoadRain;
        // The first type is used directly as an index, so the rows of kFirstRoad must stay in the
        // numeric order of the road types, and that type must lie between 0 and 3.
        const RoadCaption& caption = at == 0 ? kFirstRoad[type] : rain ? kBothRoadsInRain : kBothRoads;
        Show(spriteCarAttribLeft, true);
        Show(spriteCarAttribRight, true);
        SetLabel(labelCarAttrib, Localization::Localize(caption.key));
        SetSprite(spriteCarAttribLeft, caption.left);
        SetSprite(spriteCarAttribRight, caption.right);
    }
}

// The pop-up shows once its icon's load has ended, whether a texture came or not.
Orvex::ManagedCoroutine UICarInfoPopupManager::LoadIcon(int16_t carNo) {
    OnTextureLoaded* shown = DeliverCarIconTo(textureCarIcon);
    // With no bundle manager, or nothing to wait for, the coroutine goes straight on to showing
    // the pop-up.
    if (AssetBundleManager* bundles = AssetBundleManager::GetInstance())
        if (Orvex::ManagedObject* loading = WaitForCoroutine(
                OrvexEngine::ScriptBehaviour(this),
                bundles->LoadTexture(OrvexEngine::String("CarIcon"),
                                     Orvex::ManagedStringFromUTF8(std::to_string(carNo).c_str()), shown)))
            co_yield loading;
    Show(goCarInfo, true);
    // Started after the pop-up is shown, since its delay counts from there.
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(SetToggleButtonState().ToManagedObject());
    // Until here a second OpenCarDetailInfoPopup is ignored, so two icon loads can't overlap
    // through it.
    clickEnable = true;
}

// Picks the tab a COLLECTION opening starts on: the player's own car if owned, otherwise the
// maximum level. The kind is read after the wait, and the other kinds have no tabs to set.
Orvex::ManagedCoroutine UICarInfoPopupManager::SetToggleButtonState() {
    co_yield WaitForSeconds(kToggleDelaySeconds);
    if (m_currentType != CarInfoType::COLLECTION)
        co_return;
    const bool owned = garageDataManager != nullptr && garageDataManager->IsExistCar(m_carNo);
    SwitchOn(owned ? m_goMyCar : m_goMaxLv);
    EnableCollider(m_goMyCar, owned);
}

// Entry 0 of labelCarSpec and of sliderCarInfo belongs to the level and is filled by ShowPopup,
// hence the shift by one. Stats that weren't found blank the texts, so no figures of an earlier
// level remain.
void UICarInfoPopupManager::ShowStats(const GarageCarStats& stats) {
    for (int32_t stat = GarageCarStats::kSpeed; stat < GarageCarStats::kStatCount; ++stat)
        SetLabel(At(labelCarSpec, stat + 1), stats.Found() ? GarageTexts::Thousands(stats.Value(stat)) : "");
    SetSlider(At(sliderCarInfo, 1), stats.Bar(GarageCarStats::kSpeed));
    SetSlider(At(sliderCarInfo, 2), stats.Bar(GarageCarStats::kNitro));
    SetSlider(sliderCornering, stats.Bar(GarageCarStats::kCornering));
    SetSlider(sliderAccelerate, stats.Bar(GarageCarStats::kAcceleration));
}

// Works on the stored m_carNo, which lets the tab buttons call it with a level alone. An unknown
// car still gets its level text, but empty stats.
void UICarInfoPopupManager::ChangeCarLv(int16_t carLv) {
    const std::shared_ptr<brask::protocol::game_car_info> car =
        garageDataManager != nullptr ? garageDataManager->GetGameCarInfo(m_carNo) : nullptr;
    SetLabel(labelCarLv, std::to_string(carLv));
    ShowStats(car != nullptr ? GarageCarStats::Of(*car, carLv, SpeedFactor()) : GarageCarStats());
}

void UICarInfoPopupManager::OnMaxCarButton() {
    ChangeCarLv(static_cast<int16_t>(MaxLevel(m_carNo)));
}

// The level is read from the player's car at each press. For a car the player doesn't have, the
// figures on screen stay.
void UICarInfoPopupManager::OnMyCarButton() {
    const std::shared_ptr<brask::protocol::player_car_info> car =
        garageDataManager != nullptr ? garageDataManager->GetPlayerCarInfo(m_carNo) : nullptr;
    if (car != nullptr)
        ChangeCarLv(static_cast<int16_t>(car->GetPropTable(prop::car_lv)));
}

// The toggle comes from the static UIToggle::current, so one handler can serve several tabs; each
// recolours only its own child named "Label".
void UICarInfoPopupManager::OnToggleButtonChange() {
    UIToggle* toggle = UIToggle::current;
    if (toggle == nullptr)
        return;
    if (UILabel* label = UITools::FindChildComponent<UILabel>(ObjectOf(toggle), "Label"))
        label->color = toggle->get_value() ? kCaptionOn : kCaptionOff;
}

void UICarInfoPopupManager::SetAccelType(const brask::protocol::game_car_level_stat_info* info) {
    SetLabel(labelAccelerateType, AccelTypeCaption(info));
}

void UICarInfoPopupManager::OnClickOKButton() {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(OkButtonEffect().ToManagedObject());
}

void UICarInfoPopupManager::OnClickCloseButton() {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(CloseButtonEffect().ToManagedObject());
}

// Shared by OK and Close, which differ only in the pressed picture. The object is taken by value
// because the coroutine outlives the call that made it. The picture is hidden again before the
// close, so it isn't still lit at the next opening.
Orvex::ManagedCoroutine UICarInfoPopupManager::PressedThenHide(GameObject pressed) {
    Show(pressed, true);
    co_yield WaitForSeconds(ScreenFlow::kPressSeconds);
    Show(pressed, false);
    co_yield WaitForSeconds(ScreenFlow::kPressSeconds);
    CloseButtonAction();
}

// Not a coroutine itself: it hands back the one PressedThenHide made, for the caller to start.
Orvex::ManagedCoroutine UICarInfoPopupManager::OkButtonEffect() {
    return PressedThenHide(m_goOkBtnPressed);
}

Orvex::ManagedCoroutine UICarInfoPopupManager::CloseButtonEffect() {
    return PressedThenHide(m_goCloseBtnPressed);
}

void UICarInfoPopupManager::CloseButtonAction() {
    // Drops the icon from the material, so the closed pop-up doesn't hold on to the car's texture.
    if (textureCarIcon != nullptr && textureCarIcon->material)
        textureCarIcon->material.mainTexture(OrvexEngine::Texture());
    Show(goCarInfo, false);
    // Needed after OnBackKey, which shuts the gate just before calling this.
    clickEnable = true;
}

// Ignored while an icon is still loading. Unlike the buttons, it closes at once, without the
// pressed picture.
void UICarInfoPopupManager::OnBackKey() {
    if (!IsActivated() || !clickEnable)
        return;
    clickEnable = false;
    CloseButtonAction();
}

// Asks for activeInHierarchy, so a pop-up under a hidden parent counts as closed even if its own
// object is on.
bool UICarInfoPopupManager::IsActivated() const {
    return goCarInfo && goCarInfo.activeInHierarchy();
}

} // namespace Game
