// Assets/garage/CarAnimationManager.cpp
#include "Assets/garage/CarAnimationManager.h"

#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/garage/AccelTypeCaption.h"
#include "Assets/garage/CarAnimationScreen.h"
#include "Assets/garage/CarEffectCloser.h"
#include "Assets/garage/CarIconDelivery.h"
#include "Assets/garage/GarageCarStats.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UITweener.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Resources.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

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
using Common::PopupType;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Plays the reveal that follows a card exchange or a car build. Start loads the atlas texture in a
// coroutine, then connects the managers, resets the layers and lets PlayEffect choose the reveal
// from the static effect type in GarageDataManager. The screen then passes from the first white
// flash to the second, to the shine, and to the result view. From a card's result the player can
// build the car, and a successful build runs the whole sequence again as a build reveal.
// isRunAnimation guards the end of the shine, and mIsEnableKey guards the build button.
constexpr const char* kRevealAtlasTexture = "DualGarageV2Atlas";
// Positions in resultObj, read through Layer. InitCarAnimationManager hides every index from
// kCardView to kResultView, so a new layer has to lie between those two.
constexpr int32_t kCardView = 0;
constexpr int32_t kCarView = 1;
constexpr int32_t kShineLayer = 2;
constexpr int32_t kResultView = 3;
// Indexed directly by a car's first type, so the order must follow the type numbers and that type
// must lie in 0 to 3.
constexpr const char* kFirstRoadKeys[] = {"ONROAD", "ONROAD_RAIN", "OFFROAD", "OFFROAD_RAIN"};

// A path without a sprite is skipped, so the rest of the view is still filled.
void SetSpriteAt(const GameObject& view, const char* path, const std::string& name) {
    if (UISprite* sprite = UITools::FindChildComponent<UISprite>(view, path))
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

// The sprite names count from 0 and the grades from 1: grade 3 gives popup_c2.
std::string GradeSprite(int16_t carNo) {
    return "popup_c" + std::to_string(GarageDataManager::GetCarGrade(carNo) - 1);
}

// Null when the flash has no object or no tweener; callers test for it before playing or
// resetting.
UITweener* TweenOf(UISprite* flash) {
    const GameObject object = ObjectOf(flash);
    return object ? object.GetComponent<UITweener>() : nullptr;
}

} // namespace

void CarAnimationManager::Construct() {
    kpm_to_mph = 1.0f;
}

void CarAnimationManager::Start() {
    ReportScreenFaults(kCarAnimationScreen, *this);
    // Settled before the coroutine starts, because ShowResultInfoView multiplies the speed by this
    // factor. Without settings it stays 1.
    const GameSettings* settings = GameSettings::GetInstance();
    if (settings != nullptr && settings->MPH)
        kpm_to_mph = Common::Def::KPH_TO_MPH;
    Game::StartCoroutine<&CarAnimationManager::LoadAtlas>(*this);
}

void CarAnimationManager::OnDestroy() {
    RemoveDelegate();
}

Orvex::ManagedCoroutine CarAnimationManager::LoadAtlas() {
    // The reveal does not begin while the texture load is still running.
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(atlasGarageV2, Orvex::ManagedStringFromUTF8(kRevealAtlasTexture)));
    // Has to come before InitCarAnimationManager, which goes straight on to play the reveal:
    // SetCarInfo reads garageDataManager and would take both over-limit counts as 0 without it.
    InitInstnace();
    InitCarAnimationManager();
    co_yield nullptr;
}

Orvex::ManagedCoroutine CarAnimationManager::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

void CarAnimationManager::InitInstnace() {
    // The second test catches a manager whose engine object is gone although the pointer is still
    // set.
    if (popupUIManager == nullptr || !OrvexEngine::ScriptBehaviour(popupUIManager)) {
        const GameObject popup = GameObject::Find("Panel-Popup");
        popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    }
    if (garageDataManager == nullptr)
        garageDataManager = GarageDataManager::GetInstance();
    AddDelegate();
}

GameObject CarAnimationManager::Layer(int32_t index) const {
    return At(resultObj, index);
}

void CarAnimationManager::SetEffectCameraDepth(float depth) {
    if (effectCarmera)
        effectCarmera.depth(depth);
}

// Puts the screen back to its opening state and starts the reveal. ResultBuildCar calls it again
// after a finished reveal, so it must undo all that the earlier run left: particles, layers, flash
// alphas and tween progress.
void CarAnimationManager::InitCarAnimationManager() {
    if (particleObj) {
        Show(particleObj.gameObject(), false);
        particleObj.Stop();
    }
    for (int32_t index = kCardView; index <= kResultView; ++index)
        Show(Layer(index), false);
    // The first flash starts clear and the second opaque; WhiteEffectFinish swaps one for the
    // other and changes the layers beneath at that moment.
    if (UISprite* first = At(whiteEffect, 0))
        first->set_alpha(0);
    if (UISprite* second = At(whiteEffect, 1))
        second->set_alpha(1);
    for (int32_t flash = 0; flash < 2; ++flash)
        if (UITweener* tween = TweenOf(At(whiteEffect, flash)))
            tween->ResetToBeginning();
    PlayEffect();
}

// Only an exchange or a build has a reveal: any other effect would leave a screen no press closes.
void CarAnimationManager::PlayEffect() {
    const int32_t type = GarageDataManager::carAnimationEffectType;
    if (type != EFFECT_EXCHANGE && type != EFFECT_BUILD) {
        CloseUI();
        return;
    }
    effectType = type;
    if (type == EFFECT_BUILD)
        PlayBuildEffect();
    else
        PlayExchangeEffect();
}

// Shared by both reveals. A build also opens on the card layer, and its car layer stays hidden
// until WhiteEffectFinish.
void CarAnimationManager::PlayFirstFlash() {
    Show(Layer(kCardView), true);
    UISprite* first = At(whiteEffect, 0);
    Show(first, true);
    if (UITweener* tween = TweenOf(first))
        tween->PlayForward();
}

void CarAnimationManager::PlayExchangeEffect() {
    // Number 0 gives a blank card; the real one is filled in by WhiteEffectFinish.
    SetCardInfo(0);
    PlayFirstFlash();
}

void CarAnimationManager::PlayBuildEffect() {
    // Both layers are filled ahead, so that WhiteEffectFinish only has to swap them.
    SetCardInfo(GarageDataManager::targetEffectCarNo);
    SetCarInfo(GarageDataManager::targetEffectCarNo);
    PlayFirstFlash();
}

void CarAnimationManager::SetCardInfo(int16_t cardNo) {
    const GameObject card = Layer(kCardView);
    if (cardNo == 0) {
        SetSpriteAt(card, "CardType", "card_normal");
        SetSpriteAt(card, "Grade", "");
        // Takes off the icon of an earlier card, which would otherwise show on the blank one.
        if (texCarIcon != nullptr && texCarIcon->material)
            texCarIcon->material.mainTexture(OrvexEngine::Texture());
        return;
    }
    // The last digit tells the form: 3042 is special, 3041 normal.
    SetSpriteAt(card, "CardType", cardNo % 10 == 2 ? "card_special" : "card_normal");
    SetSpriteAt(card, "Grade", GradeSprite(cardNo));
    // The icon is loaded in a coroutine and delivered to texCarIcon by the callback, so the card
    // can show before its icon arrives.
    if (AssetBundleManager* bundles = AssetBundleManager::GetInstance())
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(
            bundles
                ->LoadTexture(OrvexEngine::String("CarIcon"),
                              Orvex::ManagedStringFromUTF8(std::to_string(cardNo).c_str()), DeliverCarIconTo(texCarIcon))
                .ToManagedObject());
}

void CarAnimationManager::SetCarInfo(int16_t carNo) {
    const GameObject car = Layer(kCarView);
    Show(UITools::FindChild(car, "UniqueIcon"), true);
    SetSpriteAt(car, "UniqueIcon", carNo % 10 == 2 ? "grge_sell_count_wing_sp" : "grge_sell_count_wing_nm");
    SetLabel(UITools::FindChildComponent<UILabel>(car, "Label-Lvl"), "1");
    SetSpriteAt(car, "Grade", GradeSprite(carNo));
    // Without the data manager both counts are 0, which hides all three marks.
    const int32_t maxCount = garageDataManager != nullptr ? garageDataManager->GetCarMaxOverLimitCount(carNo) : 0;
    const int32_t doneCount = garageDataManager != nullptr ? garageDataManager->GetCarOverLimitCount(carNo) : 0;
    for (int32_t mark = 1; mark <= 3; ++mark) {
        const std::string path = "UI-OverLimit/OverLimit" + std::to_string(mark);
        // With a maximum of 2 and 1 done, the first mark is blue, the second shows as empty and
        // the third is hidden.
        Show(UITools::FindChild(car, path.c_str()), maxCount >= mark);
        SetSpriteAt(car, path.c_str(), doneCount >= mark ? "grge_sell_count_blue" : "grge_sell_count_non");
    }
}

void CarAnimationManager::WhiteEffectFinish() {
    Show(At(whiteEffect, 0), false);
    UISprite* second = At(whiteEffect, 1);
    Show(second, true);
    if (UITweener* tween = TweenOf(second))
        tween->PlayForward();
    // An exchange keeps the card layer and turns the blank card into the real one; a build trades
    // the card layer for the car layer.
    if (GarageDataManager::carAnimationEffectType == EFFECT_EXCHANGE) {
        SetCardInfo(GarageDataManager::targetEffectCarNo);
    } else if (GarageDataManager::carAnimationEffectType == EFFECT_BUILD) {
        Show(Layer(kCardView), false);
        Show(Layer(kCarView), true);
    }
}

void CarAnimationManager::WhiteEffectReverseFinish() {
    Show(At(whiteEffect, 1), false);
    StartShineEffect();
}

void CarAnimationManager::StartShineEffect() {
    // ShineCarAnimationFinish clears the handler, so each reveal looks it up and subscribes again,
    // while a repeated call during one shine adds no second subscription.
    if (shineAniHandler == nullptr && shineAnimation) {
        shineAniHandler = shineAnimation.GetComponent<GachaAnimationHandler>();
        if (shineAniHandler != nullptr) {
            // Kept in a field because the same delegate is needed to unsubscribe.
            m_onStopAnimation = MakeDelegate<GachaAnimationHandler::StopAnimation>(
                this, &CarAnimationManager::ShineCarAnimationFinish);
            shineAniHandler->add_stopAnimation(m_onStopAnimation);
        }
    }
    SetEffectCameraDepth(1.0f);
    Show(Layer(kShineLayer), true);
    UISoundEffectPlayer::PlayClip(EffectName::CAR_BUY_LAYSPR);
    isRunAnimation = true;
}

// A skip takes the same path as the natural end of the shine, so the result view comes up either
// way. Before the shine starts it does nothing.
void CarAnimationManager::SkipAnimation() {
    if (isRunAnimation)
        ShineCarAnimationFinish();
}

void CarAnimationManager::ShineCarAnimationFinish() {
    // The stop event and a skip can both arrive for one shine. The first closes this gate, so
    // WaitDisable is not started twice.
    if (!isRunAnimation)
        return;
    isRunAnimation = false;
    if (shineAniHandler != nullptr && OrvexEngine::ScriptBehaviour(shineAniHandler))
        shineAniHandler->remove_stopAnimation(m_onStopAnimation);
    SetEffectCameraDepth(-1.0f);
    shineAniHandler = nullptr;
    Game::StartCoroutine<&CarAnimationManager::WaitDisable>(*this);
}

Orvex::ManagedCoroutine CarAnimationManager::WaitDisable() {
    // After the current frame ends, the result goes up and the shine layer goes off in one step,
    // so no frame shows neither.
    co_yield WaitForEndOfFrame();
    if (GarageDataManager::carAnimationEffectType == EFFECT_EXCHANGE)
        ShowResult(false);
    else if (GarageDataManager::carAnimationEffectType == EFFECT_BUILD)
        ShowResult(true);
    Show(Layer(kShineLayer), false);
}

void CarAnimationManager::ShowResult(bool isCar) {
    // Filled before the layer is shown, so the texts of an earlier result do not appear.
    ShowResultInfoView(isCar);
    Show(Layer(kResultView), true);
    if (particleObj) {
        Show(particleObj.gameObject(), true);
        particleObj.Play();
    }
}

void CarAnimationManager::ShowResultInfoView(bool isCar) {
    const int16_t n = GarageDataManager::targetEffectCarNo;
    GarageDataManager* garage = garageDataManager;
    // The two forms of a model differ in the last digit only: 3042 gives base 3040, and 3041 and
    // 3042 are checked. The build button appears only if neither exists, and not at all without
    // the data manager.
    const int32_t base = n - n % 10;
    const bool buildable = garage != nullptr && !garage->IsExistCar(static_cast<int16_t>(base + 1)) &&
                           !garage->IsExistCar(static_cast<int16_t>(base + 2));
    // Button 0 belongs to a car result; buttons 1 and 2 belong to a card result.
    Show(At(btnResult, 0), isCar);
    Show(At(btnResult, 1), !isCar && buildable);
    Show(At(btnResult, 2), !isCar);
    const GameObject view = Layer(kResultView);
    SetLabel(UITools::FindChildComponent<UILabel>(view, "Label-CardName"), Localization::Localize(GarageDataManager::GetCarName(n)));
    const int32_t full = garage != nullptr ? garage->GetFullMaxLevel(n) : 0;
    const auto owned = garage != nullptr ? garage->GetPlayerCarInfo(n) : nullptr;
    // A car the player does not hold is shown at its full maximum level. For a held one with
    // car_max_lv 30 and a full maximum of 50, the bar gets the ratio of 30 to 50 and the label 30.
    const int32_t level = owned != nullptr ? owned->GetPropTable(prop::car_lv) : full;
    const int32_t top = owned != nullptr ? owned->GetPropTable(prop::car_max_lv) : full;
    if (UISlider* bar = At(sliderCarInfo, 0))
        bar->set_value(GarageCarStats::Ratio(static_cast<float>(top), static_cast<float>(full)));
    SetLabel(At(labelCarInfo, 0), GarageTexts::Thousands(top));
    const auto record = garage != nullptr ? garage->GetGameCarInfo(n) : nullptr;
    const GarageCarStats stats = record != nullptr ? GarageCarStats::Of(*record, level, 1.0f) : GarageCarStats();
    // A speed3 of 2400 gives 200 with the factor at 1; the miles setting scales that figure.
    const float speed = stats.Found() ? static_cast<float>(stats.Record()->GetPropTable(prop::speed3)) * kpm_to_mph / 12.0f
                                      : 0.0f;
    SetLabel(At(labelCarInfo, 1), stats.Found() ? GarageTexts::Thousands(speed) : "");
    // Starts after the speed, whose label is written above with its unit conversion. The + 1 steps
    // over slot 0, which holds the maximum level.
    for (int32_t stat = GarageCarStats::kNitro; stat < GarageCarStats::kStatCount; ++stat)
        SetLabel(At(labelCarInfo, stat + 1), stats.Found() ? GarageTexts::Thousands(stats.Value(stat)) : "");
    for (int32_t stat = GarageCarStats::kSpeed; stat < GarageCarStats::kStatCount; ++stat)
        if (UISlider* bar = At(sliderCarInfo, stat + 1))
            bar->set_value(stats.Bar(stat));
    std::string key;
    // Both icons first get the sprite name for type -1, so a car with fewer than two types keeps
    // no icon from an earlier result.
    for (int32_t icon = 0; icon < 2; ++icon)
        if (UISprite* sprite = At(carTypeIcon, icon))
            sprite->spriteName = Orvex::ManagedStringFromUTF8(GarageDataManager::GetCarTypeIconSpriteName(-1).c_str());
    const std::vector<int32_t> types = GarageDataManager::GetCarTypeList(record.get());
    for (size_t at = 0; at < types.size(); ++at) {
        const int32_t type = types[at];
        const bool rain = type == GarageDataManager::kOnRoadRain || type == GarageDataManager::kOffRoadRain;
        // The last type decides the caption: a single type keeps its own key, while a second one
        // replaces it with ON_OFF_ROAD, or ON_OFF_ROAD_RAIN if that second type is a rain type.
        key = at == 0 ? kFirstRoadKeys[type] : rain ? "ON_OFF_ROAD_RAIN" : "ON_OFF_ROAD";
        if (UISprite* sprite = At(carTypeIcon, at == 0 ? 0 : 1))
            sprite->spriteName = Orvex::ManagedStringFromUTF8(GarageDataManager::GetCarTypeIconSpriteName(type).c_str());
    }
    SetLabel(UITools::FindChildComponent<UILabel>(view, "Label-CardType"), key.empty() ? "" : Localization::Localize(key));
    SetAccelType(UITools::FindChildComponent<UILabel>(view, "Label-CardAcceleType"), stats.Record());
    // BuildCar ignores presses until the result has been filled.
    mIsEnableKey = true;
}

// Without statistics the caption stays as it was.
void CarAnimationManager::SetAccelType(UILabel* label, const brask::protocol::game_car_level_stat_info* info) {
    if (info != nullptr)
        SetLabel(label, AccelTypeCaption(info));
}

void CarAnimationManager::BuildCar() {
    if (!mIsEnableKey || popupUIManager == nullptr)
        return;
    // Shut while the pop-up is open, so another press cannot open a second one. Each of the
    // pop-up's callbacks opens it again.
    mIsEnableKey = false;
    const std::string name = Localization::Localize(GarageDataManager::GetCarName(GarageDataManager::targetEffectCarNo));
    popupUIManager->OpenChoosePopup(
        Localization::Localize("POPUP_BUILD_TITLE"), GarageTexts::LocalizeFormatted("POPUP_BUILD_DESC", name),
        Localization::Localize("CANCEL"), Localization::Localize("OK"), PopupType::POPUP_BUILD_CAR, this);
}

void CarAnimationManager::PushSinglePopupBtn(int32_t) {
    mIsEnableKey = true;
}

void CarAnimationManager::PushChoosePopupLeftBtn(int32_t) {
    mIsEnableKey = true;
}

void CarAnimationManager::PushPopupCloseBtn(int32_t) {
    mIsEnableKey = true;
}

void CarAnimationManager::PushChoosePopupRightBtn(int32_t popupType) {
    // Must be opened before StartBuildCar, which returns at once while the gate is shut.
    mIsEnableKey = true;
    if (popupType == PopupType::POPUP_BUILD_CAR)
        StartBuildCar();
}

void CarAnimationManager::StartBuildCar() {
    if (!mIsEnableKey || garageDataManager == nullptr)
        return;
    // Stays shut while the request is under way. Success opens it again at the end of the new
    // reveal, an error through the pop-up's button.
    mIsEnableKey = false;
    garageDataManager->RequestBuildCard(GarageDataManager::targetEffectCarNo);
}

void CarAnimationManager::ResultBuildCar() {
    // Set first, because InitCarAnimationManager ends in PlayEffect, which reads it. The target
    // number is kept, so the car revealed has the number of the card just shown.
    GarageDataManager::carAnimationEffectType = EFFECT_BUILD;
    InitCarAnimationManager();
}

// A refused build would otherwise leave the gate shut with nothing said; the pop-up's button opens it.
void CarAnimationManager::ShowBuildError(int32_t resultCode) {
    // Without a pop-up no button press would follow to open the gate.
    if (popupUIManager == nullptr) {
        mIsEnableKey = true;
        return;
    }
    popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                                    LocalizeWithNumber("ERROR_CODE", resultCode),
                                    Localization::Localize("OK"), PopupType::POPUP_ERROR, this);
}

void CarAnimationManager::CloseUI() {
    // These statics outlive the screen, so they are cleared here and the next one does not start
    // from this reveal.
    GarageDataManager::carAnimationEffectType = EFFECT_NONE;
    GarageDataManager::targetEffectCarNo = 0;
    RemoveDelegate();
    Orvex::GetModuleInterface<CarEffectCloser>().CloseCarEffect();
    UITools::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
    if (atlasGarageV2 == nullptr)
        return;
    if (const OrvexEngine::Texture texture = atlasGarageV2->spriteMaterial.mainTexture())
        OrvexEngine::Resources::UnloadAsset(texture);
    // The material lets go of the texture just unloaded, so it does not keep a reference to it.
    atlasGarageV2->spriteMaterial.mainTexture(OrvexEngine::Texture());
}

void CarAnimationManager::AddDelegate() {
    m_popupSubscription.Subscribe(popupUIManager, this, &CarAnimationManager::PushSinglePopupBtn,
                                  &CarAnimationManager::PushPopupCloseBtn, &CarAnimationManager::PushChoosePopupLeftBtn,
                                  &CarAnimationManager::PushChoosePopupRightBtn);
    // A set handler marks the data manager as subscribed, so a repeated call does not add the
    // callbacks twice.
    if (garageDataManager == nullptr || m_onBuildCardSuccess != nullptr)
        return;
    m_onBuildCardSuccess = MakeDelegate<BuildCardSuccess>(this, &CarAnimationManager::ResultBuildCar);
    m_onErrorResult = MakeDelegate<ErrorResult>(this, &CarAnimationManager::ShowBuildError);
    garageDataManager->add_buildCardSuccess(m_onBuildCardSuccess);
    garageDataManager->add_errorResult(m_onErrorResult);
}

void CarAnimationManager::RemoveDelegate() {
    m_popupSubscription.Unsubscribe();
    if (garageDataManager != nullptr && m_onBuildCardSuccess != nullptr) {
        garageDataManager->remove_buildCardSuccess(m_onBuildCardSuccess);
        garageDataManager->remove_errorResult(m_onErrorResult);
    }
    // Clearing the handlers lets AddDelegate subscribe anew. It also makes the call from
    // OnDestroy, after CloseUI has already run this, pass over the data manager.
    m_onBuildCardSuccess = nullptr;
    m_onErrorResult = nullptr;
}

} // namespace Game
