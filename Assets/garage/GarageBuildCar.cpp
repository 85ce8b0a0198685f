// Assets/garage/GarageBuildCar.cpp
// Building a car from its card: the make-car button's confirmation and its pressed look, and the
// presentation after a build or an evolution: the white flash's first half, then the shine, which
// ends by its clip's event or by the skip, whichever comes first, before the car's information.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/shop/GachaAnimationHandler.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_build_car {

using GarageWidgets::At;
using GarageWidgets::ObjectOf;
using GarageWidgets::SetSprite;
using GarageWidgets::Show;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// The effect camera is raised to this depth for the shine and set to the hidden one when the shine
// ends or BuildAfterEvolve clears the view. The camera itself is not switched off.
constexpr float kShineDepth = 1.0f;
constexpr float kHiddenDepth = -1.0f;
// Sprite name that marks the button as disabled. SetMakeCarIcon compares the icon's current name
// with it, so it must match the name in use exactly.
constexpr const char* kDimmedIcon = "gage_syn_btn_make_dim";

// True for 1998, 2998, 3998, 4998 and 5998 only: 3998 leaves 998 and gives 3, while 998 gives 0
// and 6998 gives 6, both out of range. BuildCard turns these cards away, as no car is built from
// them.
bool IsExperienceCard(int32_t cardNo) {
    return cardNo % 1000 == 998 && cardNo / 1000 >= 1 && cardNo / 1000 <= 5;
}

// Null both for a missing sprite and for one without a tween, so callers test the result before
// playing it.
TweenAlpha* FadeOf(UISprite* sprite) {
    return sprite != nullptr ? ObjectOf(sprite).GetComponent<TweenAlpha>() : nullptr;
}

// Looked up by its path under uiHaveCard on each press and release, so the path has to follow the
// names in the hierarchy.
UISprite* MakeCarIcon(const GarageUIManager& garage) {
    return UITools::FindChildComponent<UISprite>(garage.uiHaveCard, "Button-MakeCar/Icon");
}

// The pressed and released looks, but never over the disabled one.
void SetMakeCarIcon(const GarageUIManager& garage, const char* name) {
    UISprite* icon = MakeCarIcon(garage);
    if (icon != nullptr && Orvex::ManagedStringToUTF8(icon->spriteName) != kDimmedIcon)
        SetSprite(icon, name);
}

void SetEffectCameraDepth(const GarageUIManager& garage, float depth) {
    if (garage.effectCarmera)
        garage.effectCarmera.depth(depth);
}

} // namespace garage_build_car

// Only asks. The build itself starts from PushChoosePopupRightBtn, when the pop-up comes back with
// POPUP_BUILD_CAR.
void GarageUIManager::BuildCard() {
    using namespace garage_build_car;
    if (mSelectCardNo <= 0 || !mIsEnableKey || IsExperienceCard(mSelectCardNo))
        return;
    // Held until a button of either pop-up below releases it, so a second press cannot open
    // another one.
    mIsEnableKey = false;
    // Integer division clears the last digit: card 1234 gives 1230, and cars 1231 and 1232 are
    // looked up. Owning either form rules out a build.
    const int16_t base = static_cast<int16_t>(mSelectCardNo / 10 * 10);
    if (!garageDataManager->IsExistCar(base + 1) && !garageDataManager->IsExistCar(base + 2)) {
        const std::string name = Localization::Localize(GarageDataManager::GetCarName(static_cast<int16_t>(mSelectCardNo)));
        popupUIManager->OpenChoosePopup(Localization::Localize("POPUP_BUILD_TITLE"),
                                        GarageTexts::LocalizeFormatted("POPUP_BUILD_DESC", name),
                                        Localization::Localize("CANCEL"), Localization::Localize("OK"),
                                        Common::PopupType::POPUP_BUILD_CAR, Script().gameObject());
        return;
    }
    popupUIManager->OpenSinglePopup(Localization::Localize("BTN_LABEL_BUILD"),
                                    Localization::Localize("POPUP_EXIST_CAR"), Localization::Localize("OK"),
                                    Common::PopupType::POPUP_ERROR, this);
}

void GarageUIManager::PressMakeCardChecked() {
    garage_build_car::SetMakeCarIcon(*this, "gage_syn_btn_make_on");
}

void GarageUIManager::ReleaseMakeCardChecked() {
    garage_build_car::SetMakeCarIcon(*this, "gage_syn_btn_make");
}

// Its tween's end runs ReverseWhiteEffect, the flash's middle step.
void GarageUIManager::StartWhiteEffect() {
    using namespace garage_build_car;
    // Input stays locked through the white flash; StartShineEffect unlocks it so that the shine
    // can be skipped.
    mIsEnableKey = false;
    UISprite* first = At(buildEffect, 0);
    UISprite* second = At(buildEffect, 1);
    if (first != nullptr)
        first->set_alpha(0.0f);
    if (second != nullptr)
        second->set_alpha(1.0f);
    // Tweens left at their end by an earlier build are wound back, so the flash plays in full
    // again.
    for (UISprite* sprite : {first, second})
        if (TweenAlpha* fade = FadeOf(sprite))
            fade->ResetToBeginning();
    Show(ObjectOf(first), true);
    if (TweenAlpha* fade = FadeOf(first))
        fade->PlayForward();
    UISoundEffectPlayer::PlayClip(EffectName::CAR_BUY_LAYACC);
}

void GarageUIManager::StartShineEffect() {
    using namespace garage_build_car;
    // ShineCarAnimationFinish clears the handler, so it is looked up afresh for each shine.
    if (shineAniHandler == nullptr && shineAnimation)
        shineAniHandler = shineAnimation.gameObject().GetComponent<GachaAnimationHandler>();
    if (shineAniHandler != nullptr) {
        // The delegate is made once and kept, so that the removal at the end names the same one
        // that was added here.
        if (m_onShineFinish == nullptr)
            m_onShineFinish = MakeDelegate<GachaAnimationHandler::StopAnimation>(this, &GarageUIManager::ShineCarAnimationFinish);
        shineAniHandler->add_stopAnimation(m_onShineFinish);
    }
    SetEffectCameraDepth(*this, kShineDepth);
    Show(At(uiEffectObj, 2), true);
    UISoundEffectPlayer::PlayClip(EffectName::CAR_BUY_LAYSPR);
    mIsEnableKey = true;
    // Arms both ways of ending the shine; SkipAnimation and ShineCarAnimationFinish do nothing
    // while this is false.
    isRunAnimation = true;
}

void GarageUIManager::SkipAnimation() {
    if (!isRunAnimation)
        return;
    // Locked again for the wait that follows; the skip then takes the same path as the clip's own
    // end.
    mIsEnableKey = false;
    ShineCarAnimationFinish();
}

void GarageUIManager::ShineCarAnimationFinish() {
    using namespace garage_build_car;
    // Whichever of the clip's event and the skip comes second finds the flag cleared and returns,
    // so WaitDisable starts once per shine.
    if (!isRunAnimation)
        return;
    isRunAnimation = false;
    // A pointer that is not null does not show that the engine's object still exists, so that is
    // tested as well before unsubscribing.
    if (shineAniHandler != nullptr && OrvexEngine::ScriptBehaviour(shineAniHandler))
        shineAniHandler->remove_stopAnimation(m_onShineFinish);
    SetEffectCameraDepth(*this, kHiddenDepth);
    shineAniHandler = nullptr;
    Game::StartCoroutine<&GarageUIManager::WaitDisable>(*this);
}

// The evolved car, not yet owned, built at once from the effect view without a confirmation.
void GarageUIManager::BuildAfterEvolve() {
    using namespace garage_build_car;
    // The card is taken over from the effect view before the target is cleared, as the request at
    // the end needs it.
    mSelectCardNo = targetEffectCardNo;
    targetEffectCardNo = 0;
    SetEffectCameraDepth(*this, kHiddenDepth);
    // Hides every part, including the entry BackEvent tests, so the back key no longer sees an
    // open effect view.
    GarageWidgets::ForEach(uiEffectObj, [](const OrvexEngine::GameObject& part) { Show(part, false); });
    Show(ObjectOf(panelEffect), false);
    if (particleObj) {
        particleObj.Stop();
        Show(particleObj.gameObject(), false);
    }
    mSelectCarNo = 0;
    mCost = 0;
    ShowPlayerCoin();
    // Set before the request goes out, so it already holds when the answer arrives.
    mIsBuildAfterEvolve = true;
    garageDataManager->RequestBuildCard(mSelectCardNo);
}

} // namespace Game
