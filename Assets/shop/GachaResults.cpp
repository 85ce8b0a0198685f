// Assets/shop/GachaResults.cpp
// After a card is drawn or bought: the car information card, building the card's car and raising
// an owned car's limit with their flash and shine, drawing once more, request errors, and the car
// collection over this screen and back.
#include "Assets/shop/GachaUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui_common/PopupUIManager.h"

#include <algorithm>
#include <string>

namespace Game {
namespace gacha_results {

using brask::prop;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// The card carries three marks, named OverLimit1 to OverLimit3 under UI-OverLimit.
constexpr int32_t kOverLimitPips = 3;

std::string L(const char* key) {
    return Localization::Localize(key);
}

template <typename Tween>
Tween* TweenOn(UISprite* sprite) {
    return sprite != nullptr ? GachaWidgets::ObjectOf(sprite).GetComponent<Tween>() : nullptr;
}

// Only rewinds the tween; PlayForward is what sets it going. A missing sprite or tween is passed
// over.
template <typename Tween>
void Restart(UISprite* sprite) {
    if (Tween* tween = TweenOn<Tween>(sprite))
        tween->ResetToBeginning();
}

template <typename Tween>
void PlayForward(UISprite* sprite) {
    if (Tween* tween = TweenOn<Tween>(sprite))
        tween->PlayForward();
}

void SetAlpha(UISprite* sprite, float alpha) {
    if (sprite != nullptr)
        sprite->set_alpha(alpha);
}

} // namespace gacha_results

void GachaUIManager::ShowCarInfo(int32_t carNo, bool) {
    using namespace gacha_results;
    // The last digit of a car number tells its kind: 2 is the unique one, so 1232 gets the special
    // wing and 1231 the normal one.
    const std::string wing = carNo % 10 == 2 ? "grge_sell_count_wing_sp" : "grge_sell_count_wing_nm";
    GachaWidgets::SetSprite(GachaWidgets::At(uniqueIconEffect, 1), wing);
    GachaWidgets::SetSprite(GachaWidgets::At(uniqueIconEffect, 0), wing);
    const OrvexEngine::GameObject card = GachaWidgets::At(uiEffectObj, kCarInfoCard);
    const int16_t car = static_cast<int16_t>(carNo);
    // The sprite names count from one below the grade, so grade 3 uses popup_c2.
    GachaWidgets::SetSprite(GachaWidgets::ChildOf<UISprite>(card, "Grade"),
                            "popup_c" + std::to_string(GarageDataManager::GetCarGrade(car) - 1));
    const int32_t most = garageDataManager->GetCarMaxOverLimitCount(car);
    const int32_t done = garageDataManager->GetCarOverLimitCount(car);
    // The car's maximum decides which marks are visible and its present count which are ticked.
    // With a maximum of 2 and 1 done, mark 1 is ticked, mark 2 is empty and mark 3 is hidden.
    for (int32_t pip = 1; pip <= gacha_results::kOverLimitPips; ++pip) {
        const OrvexEngine::GameObject mark =
            GachaWidgets::Child(card, ("UI-OverLimit/OverLimit" + std::to_string(pip)).c_str());
        GachaWidgets::Show(mark, most >= pip);
        if (most >= pip)
            GachaWidgets::Show(GachaWidgets::Child(mark, "Checkmark"), done >= pip);
    }
}

void GachaUIManager::SetAccelType(UILabel* label, const brask::protocol::game_car_level_stat_info* info) {
    const int32_t accel1 = info != nullptr ? info->GetPropTable(brask::prop::accel1) : 0;
    const int32_t accel2 = info != nullptr ? info->GetPropTable(brask::prop::accel2) : 0;
    const int32_t accel3 = info != nullptr ? info->GetPropTable(brask::prop::accel3) : 0;
    const int32_t most = std::max({accel1, accel2, accel3});
    // The order of the tests settles ties: accel2 wins over accel1, and accel1 over accel3. Values
    // 7, 3, 7 give ACCELTYPE_INFO1, and without a record all three are 0, which gives
    // ACCELTYPE_INFO2.
    const char* key = most == accel2   ? "ACCELTYPE_INFO2"
                      : most == accel1 ? "ACCELTYPE_INFO1"
                                       : "ACCELTYPE_INFO3";
    GachaWidgets::SetLabel(label, Localization::Localize(key));
}

// Clears the reveal away and asks for the car to be built. The answer arrives in
// ShowBuildCarResult, or in ShowErrorResult, which opens the gate again.
void GachaUIManager::StartBuildCar() {
    using namespace gacha_results;
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    isRunGachaAni = false;
    isRunGachaShineAni = false;
    // The reveal's particles are stopped so that they do not play on into the flash that follows.
    for (int32_t at = 0; at < GachaWidgets::Count(starParticleObj); ++at)
        if (const OrvexEngine::ParticleSystem stars = GachaWidgets::At(starParticleObj, at))
            stars.Stop();
    if (particleObj) {
        GachaWidgets::Show(particleObj.gameObject(), false);
        particleObj.Stop();
    }
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kRevealBurst), false);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kNewCardButtons), false);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kCardDetails), false);
    if (mGachaState == STATE_GACHA_COIN_SHOP)
        GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kCoinShopButtons), false);
    gachaDataManager->RequestBuildCard(mResultCardNo);
}

void GachaUIManager::ShowBuildCarResult() {
    // Set before the flash starts, because ReverseWhiteEffect and EndWhiteEffect choose their path
    // by this state.
    mGachaState = STATE_GACHA_MAKE_ANIM;
    ShowCarInfo(mResultCardNo, true);
    StartWhiteEffect();
}

// Finds the owned car that the drawn card can improve and asks for consent, or explains why it
// cannot be done. StartOverLimit follows only from the pop-up's right button.
void GachaUIManager::OverLimitCar() {
    using namespace gacha_results;
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    mTargetCarNo = 0;
    // Strips the last digit to get the car's family: card 1232 gives 1230, so the normal car is
    // 1231 and the unique one 1232. The normal car is looked for first and is the target when both
    // are owned; 0 means neither is.
    const int32_t base = mResultCardNo / 10 * 10;
    if (garageDataManager->IsExistCar(static_cast<int16_t>(base + 1)))
        mTargetCarNo = base + 1;
    else if (garageDataManager->IsExistCar(static_cast<int16_t>(base + 2)))
        mTargetCarNo = base + 2;
    const int16_t target = static_cast<int16_t>(mTargetCarNo);
    const int32_t grade = GarageDataManager::GetCarGrade(target);
    const bool enabled = mTargetCarNo != 0 && garageDataManager->GetCarEnableOverLimit(target) != 0;
    // A unique card used on a normal car. This case is offered even when the car's limit cannot be
    // raised, and then with a text of its own.
    const bool uniqueOnNormal = mResultCardNo == base + 2 && mTargetCarNo == base + 1;
    const std::string title = L("POPUP_OVERLIMIT_TITLE");
    const std::string cost = std::to_string(mOverLimitCost);
    // Grade 1 is refused first, whatever the other two conditions say.
    if (grade == 1) {
        popupUIManager->OpenSinglePopup(title, L("POPUP_OVERLIMIT_DISABLE_DESC"), L("OK"), POPUP_ERROR, this);
    } else if (enabled || uniqueOnNormal) {
        const char* text = enabled ? (uniqueOnNormal ? "POPUP_OVERLIMIT_UNIQUE_DESC" : "POPUP_OVERLIMIT_DESC")
                                   : "POPUP_OVERLIMIT_UNIQUE_MAX_DESC";
        popupUIManager->OpenChoosePopup(title, ShopTexts::LocalizedWith(text, cost), L("CANCEL"), L("OK"),
                                        POPUP_OVERLIMIT_CAR_GACHA, this);
    } else {
        popupUIManager->OpenSinglePopup(title, L("POPUP_OVERLIMIT_MAX_DISABLE_DESC"), L("OK"), POPUP_ERROR,
                                        this);
    }
}

void GachaUIManager::ShowOverLimitCarResult(bool isUseUniqueCard) {
    mIsUniqueCard = isUseUniqueCard;
    mGachaState = STATE_GACHA_OVERLIMIT_ANIM;
    // Shows the car as it is after the change: target 1231 becomes 1232 when a unique card was
    // used, and a normal card gives 1231.
    ShowCarInfo(mTargetCarNo - mTargetCarNo % 10 + (isUseUniqueCard ? 2 : 1), false);
    StartWhiteEffect();
}

void GachaUIManager::CloseNonOverLimit() {
    GachaWidgets::Show(objNormalGetCard, true);
    GachaWidgets::Show(objOverLimitGetCard, false);
}

// Sets up both halves of the flash but plays only the first. The second sprite is left rewound at
// full alpha for ReverseWhiteEffect to show.
void GachaUIManager::StartWhiteEffect() {
    using namespace gacha_results;
    UISprite* fadeIn = GachaWidgets::At(buildEffect, 0);
    UISprite* fadeOut = GachaWidgets::At(buildEffect, 1);
    SetAlpha(fadeIn, 0.0f);
    SetAlpha(fadeOut, 1.0f);
    Restart<TweenAlpha>(fadeIn);
    Restart<TweenAlpha>(fadeOut);
    GachaWidgets::Show(fadeIn, true);
    PlayForward<TweenAlpha>(fadeIn);
    UISoundEffectPlayer::PlayClip(EffectName::CAR_BUY_LAYACC);
}

// The turn of the flash: the card face gives way to the car information in the same step in which
// the fade-out sprite, starting at full alpha, replaces the fade-in one.
void GachaUIManager::ReverseWhiteEffect() {
    using namespace gacha_results;
    GachaWidgets::Show(GachaWidgets::At(buildEffect, 0), false);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kCardFace), false);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kCarInfoCard), true);
    // When a limit was raised, both wings are hidden and wing 1 is rewound at alpha 0, so that
    // EndWhiteEffect can play it in. A newly built car shows wing 0 straight away.
    if (mGachaState == STATE_GACHA_OVERLIMIT_ANIM) {
        GachaWidgets::Show(GachaWidgets::At(uniqueIconEffect, 0), false);
        GachaWidgets::Show(GachaWidgets::At(uniqueIconEffect, 1), false);
        SetAlpha(GachaWidgets::At(uniqueIconEffect, 1), 0.0f);
        Restart<TweenAlpha>(GachaWidgets::At(uniqueIconEffect, 1));
        Restart<TweenScale>(GachaWidgets::At(uniqueIconEffect, 1));
    } else {
        GachaWidgets::Show(GachaWidgets::At(uniqueIconEffect, 0), true);
        GachaWidgets::Show(GachaWidgets::At(uniqueIconEffect, 1), false);
    }
    GachaWidgets::Show(GachaWidgets::At(buildEffect, 1), true);
    PlayForward<TweenAlpha>(GachaWidgets::At(buildEffect, 1));
}

void GachaUIManager::EndWhiteEffect() {
    using namespace gacha_results;
    GachaWidgets::Show(GachaWidgets::At(buildEffect, 1), false);
    // A newly built car goes on to the shine. After a raised limit the wing prepared in
    // ReverseWhiteEffect fades and scales in instead.
    if (mGachaState == STATE_GACHA_MAKE_ANIM) {
        StartShineEffect();
        return;
    }
    UISprite* wing = GachaWidgets::At(uniqueIconEffect, 1);
    GachaWidgets::Show(wing, true);
    PlayForward<TweenAlpha>(wing);
    PlayForward<TweenScale>(wing);
}

void GachaUIManager::StartShineEffect() {
    using namespace gacha_results;
    // A second start while the animation runs would add the finish handler again, and
    // ShineCarAnimationFinish would then be called twice for one ending.
    if (isRunEtcAni)
        return;
    if (gachaMakeCardHandler == nullptr)
        gachaMakeCardHandler = HandlerOf(gachaHighCardAnimation);
    // Made once and kept, so that the object added here is also the one that can be removed.
    if (m_onShineCarFinish == nullptr)
        m_onShineCarFinish = MakeDelegate<GachaAnimationHandler::StopAnimation>(
            this, &GachaUIManager::ShineCarAnimationFinish);
    if (gachaMakeCardHandler != nullptr)
        gachaMakeCardHandler->add_stopAnimation(m_onShineCarFinish);
    isRunEtcAni = true;
    if (const OrvexEngine::Camera camera = GachaWidgets::At(effectCarmera, 1))
        camera.depth(1.0f);
    ShowHighGradeLayer();
    UISoundEffectPlayer::PlayClip(EffectName::CAR_BUY_LAYSPR);
}

void GachaUIManager::StartBonusGacha() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    CloseGachaResult();
    // Closed again because CloseGachaResult runs in between; the gate is thus shut when the draw
    // is requested, whatever that call did to it.
    mIsEnableKey = false;
    const brask::protocol::game_gacha_info& info = *mGachaInfo.Get();
    // Falls back to a draw without clover when the player has too few: with 5 needed, 4 switches
    // it off, while exactly 5 keeps it.
    if (mIsWithClover && playerDataManager->GetPlayerClover() < info.GetPropTable(brask::prop::with_clover))
        mIsWithClover = false;
    RequestDraw(mIsWithClover, 1);
}

void GachaUIManager::ShowErrorResult(int32_t resultCode) {
    // The requests are sent with the gate closed, so a failed one has to open it or the screen
    // would take no more input.
    mIsEnableKey = true;
    popupUIManager->OpenSinglePopup(gacha_results::L("ERROR_POPUP_TITLE"),
                                    ShopTexts::LocalizedWith("ERROR_CODE", std::to_string(resultCode)),
                                    gacha_results::L("OK"), POPUP_ERROR, this);
}

void GachaUIManager::OpenCarCollection() {
    if (!mIsEnableKey)
        return;
    // Leaves the card's number with the garage data, so the collection can tell which car it was
    // opened for.
    garageDataManager->mCollectionCarFromGacha = mResultCardNo;
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kRevealBurst), false);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kHighGradeCard), false);
    mIsEnableKey = false;
    // Taken off before the collection covers this screen, so the back key and the data events do
    // not reach it meanwhile. ResumeView adds the handlers again and opens the gate.
    RemoveAllDelegate();
    Game::StartCoroutine<&GachaUIManager::SuspendUI>(*this);
}

} // namespace Game
