// Assets/shop/GachaDraw.cpp
// A draw: the price against the player's money, the request, and the staging of the answer: the
// prompt that waits for a touch, curtains and shine (twice for a rare card), the curtain fade, the
// high-grade animation or the reveal burst, and the grid of a sequence draw. Each finisher acts
// only while its flag is set and clears it first, so a skip and a natural end never both run.
#include "Assets/shop/GachaUIManager.h"

#include "Assets/data/FirstTimeData.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Transform.h"

#include <string>

namespace Game {
namespace gacha_draw {

using brask::prop;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Price kinds that PriceShort tells apart by a draw's cost_no. A price of another kind passes that
// check without a pop-up.
constexpr int32_t kTrophy = 314;
constexpr int32_t kGachaPoint = 320;
constexpr int32_t kSuccess = 1;
// These two answers open their own pop-up in ShowGachaResult and end there. They are tested ahead
// of kSuccess because they too are not a success.
constexpr int32_t kEventStarted = 23401;
constexpr int32_t kEventEnded = 23402;
// Compared with the meter as it stood before the draw, not with the value the answer brings.
constexpr int32_t kFullMeter = 7;
// The comparisons are strict: grade 4 and up gets the second pair of curtains and the high-grade
// layer, while grade 3 still takes the ordinary reveal.
constexpr int32_t kHighGrade = 3;
// Seconds between the reveal burst and the step that follows it, the card's details or the names
// in the sequence grid.
constexpr float kRevealDelay = 1.5f;
const EffectName kTutorialDrawSound = static_cast<EffectName>(6);
const EffectName kRevealSound = static_cast<EffectName>(43);
const EffectName kShineSound = static_cast<EffectName>(49);
const EffectName kHighGradeSound = static_cast<EffectName>(69);

std::string L(const char* key) {
    return Localization::Localize(key);
}

// A camera that is absent is skipped. The staging raises a camera to depth 1 while its layer is in
// use and lowers it to -1 afterwards, so each raise needs its matching lowering on both the
// natural and the skipped end.
void SetDepth(ArrayOf<OrvexEngine::Camera>* cameras, int32_t at, float depth) {
    if (const OrvexEngine::Camera camera = GachaWidgets::At(cameras, at))
        camera.depth(depth);
}

void Play(ArrayOf<OrvexEngine::Animation>* animations, int32_t at) {
    if (const OrvexEngine::Animation animation = GachaWidgets::At(animations, at))
        animation.Play();
}

void ShowParticles(ArrayOf<OrvexEngine::ParticleSystem>* particles, bool on) {
    for (int32_t at = 0; at < GachaWidgets::Count(particles); ++at)
        if (const OrvexEngine::ParticleSystem particle = GachaWidgets::At(particles, at))
            GachaWidgets::Show(particle.gameObject(), on);
}

void PlayParticles(ArrayOf<OrvexEngine::ParticleSystem>* particles) {
    for (int32_t at = 0; at < GachaWidgets::Count(particles); ++at)
        if (const OrvexEngine::ParticleSystem particle = GachaWidgets::At(particles, at))
            particle.Play();
}

// Serves the plain draw only; the clover and sequence draws send FIRST_COUPON_BUY whatever the
// tab. Tab 1 takes the default.
Activity DrawActivity(int16_t tab) {
    switch (tab) {
    case 2:
        return Activity::FIRST_PREMIUM_COUPON_BUY;
    case 3:
        return Activity::FIRST_PIPKAR_COUPON_BUY;
    case 4:
        return Activity::FIRST_TARVIK_COUPON_BUY;
    default:
        return Activity::FIRST_COUPON_BUY;
    }
}

int32_t Grade(int32_t cardNo) {
    return GarageDataManager::GetCarGrade(static_cast<int16_t>(cardNo));
}

} // namespace gacha_draw

// The tutorial's draw is tested before the gate closes: a press the tutorial does not let
// through yet leaves the screen usable.
void GachaUIManager::StartGacha() {
    using namespace gacha_draw;
    if (!DrawGateOpen() || (mIsGachaTutorial && !mIsTutorialEnableKey))
        return;
    // The gate closes before the price check and the request, so a second press fails DrawGateOpen
    // and cannot send another draw. A shortage therefore opens its pop-up with the gate already
    // closed.
    mIsEnableKey = false;
    mIsWithClover = false;
    if (mIsGachaTutorial) {
        UISoundEffectPlayer::PlayClip(gacha_draw::kTutorialDrawSound);
        // Used up by this one press. The tutorial's draw then goes straight to the request,
        // without the price check or the tracking event.
        mIsTutorialEnableKey = false;
        GachaWidgets::SetLabel(labelTrophyCount, ShopTexts::Number(playerDataManager->GetPlayerStar()));
        GachaWidgets::Show(panelTutorial, false);
        RequestDraw(false, 1);
        return;
    }
    const brask::protocol::game_gacha_info& info = *mGachaInfo.Get();
    if (PriceShort(info.GetPropTable(prop::cost_no), info.GetPropTable(prop::cost_count)))
        return;
    // Sent after the price check, so a draw refused for lack of money is not reported.
    PartytrackPlugIn::SendEvent(DrawActivity(mGachaIndex));
    RequestDraw(false, 1);
}

// Opens the shortage's pop-up when the player lacks the coupon points or trophies of a price.
bool GachaUIManager::PriceShort(int32_t costNo, int32_t cost) {
    using namespace gacha_draw;
    // A balance equal to the price is enough: with a price of 50, 50 points pass and 49 open the
    // pop-up. Nothing is deducted here; the check only decides whether to send the request.
    if (costNo == gacha_draw::kGachaPoint && playerDataManager->GetPlayerGachaPoint() < cost) {
        popupUIManager->OpenSinglePopup(L("POPUP_INSUFFICIENT_COUPON_TITLE"), L("POPUP_INSUFFICIENT_COUPON"),
                                        L("OK"), POPUP_ERROR, OrvexEngine::ScriptBehaviour(this).gameObject());
        return true;
    }
    if (costNo == gacha_draw::kTrophy && playerDataManager->GetPlayerStar() < cost) {
        popupUIManager->OpenSinglePopup(L("POPUP_INSUFFICIENT_GEM_TITLE"), L("POPUP_INSUFFICIENT_GEM_DESC"),
                                        L("OK"), POPUP_INSUFFICIENT_GEM, this);
        return true;
    }
    return false;
}

void GachaUIManager::StartGachaWithClover() {
    using namespace gacha_draw;
    if (!DrawGateOpen())
        return;
    mIsEnableKey = false;
    const brask::protocol::game_gacha_info& info = *mGachaInfo.Get();
    // Clover is tested before the points, so a player short of both sees the clover pop-up alone.
    if (info.GetPropTable(prop::cost_no) == gacha_draw::kGachaPoint) {
        if (info.GetPropTable(prop::with_clover) > playerDataManager->GetPlayerClover()) {
            popupUIManager->OpenSinglePopup(L("POPUP_INSUFFICIENT_CLOVER_TITLE"), L("CLOVER_POPUP_DESC"),
                                            L("OK"), POPUP_ERROR, this);
            return;
        }
        if (PriceShort(gacha_draw::kGachaPoint, info.GetPropTable(prop::cost_count)))
            return;
    }
    PartytrackPlugIn::SendEvent(Activity::FIRST_COUPON_BUY);
    RequestDraw(true, 1);
}

void GachaUIManager::StartSequenceGacha() {
    // A count of zero or less is refused before the gate closes, so the press leaves the screen
    // usable.
    if (!DrawGateOpen() || mSequenceGachaCount <= 0)
        return;
    mIsEnableKey = false;
    // Set before the request because the answer's staging branches on it: no single card picture,
    // no curtain fade, and the grid in place of the card. ShowSequenceGachaFinish clears it once
    // the grid is complete.
    mIsSequenceGacha = true;
    PartytrackPlugIn::SendEvent(Activity::FIRST_COUPON_BUY);
    RequestDraw(false, mSequenceGachaCount);
}

bool GachaUIManager::DrawGateOpen() const {
    // Both conditions are needed: the flag covers the time between the press and the answer, the
    // panel covers the staging and the result shown on it.
    return mIsEnableKey && !GachaWidgets::IsShown(panelGachaEffect);
}

void GachaUIManager::RequestDraw(bool isWithClover, int32_t count) {
    // The three kinds of draw meet here. The current draw's info must already be set, as its pool
    // number is read without a test.
    mIsWithClover = isWithClover;
    gachaDataManager->RequestStartGacha(
        mGachaIndex, mGachaInfo.Get()->GetPropTable(brask::prop::gacha_pool_no), isWithClover, count);
}

void GachaUIManager::ShowGachaResult(int32_t result, int32_t cardNo, int32_t luckyPoint,
                                     GachaDataManager::SequenceDic* sequenceDic) {
    using namespace gacha_draw;
    // Cleared before the result is looked at, so the tutorial's draw counts as over whatever the
    // answer says.
    mIsGachaTutorial = false;
    if (result == gacha_draw::kEventStarted || result == gacha_draw::kEventEnded) {
        const bool started = result == gacha_draw::kEventStarted;
        popupUIManager->OpenSinglePopup(
            "", L(started ? "MSG_POPUP_CARDBUY_EVENTSTART" : "MSG_POPUP_CARDBUY_EVENTEND"), L("OK"),
            started ? POPUP_GACHA_EVENT_START : POPUP_GACHA_EVENT_FINISH, this);
        return;
    }
    // Any other result leaves the meter, the card number and the effect panel as they were.
    if (result != gacha_draw::kSuccess)
        return;
    // Drops what an earlier draw may have left; StartGachaAnimation sets it again when the new
    // card's grade calls for the second curtains.
    isOpenGoldCurtain = false;
    mResultCardNo = cardNo;
    // Must run before mCurLuckyPoint takes the new value. On tab 3, a meter at 7 before this draw
    // sets the flag even if the answer returns 0, while a move from 6 to 7 does not; that waits
    // for the next draw. CloseGachaResult reads the flag to open the booster pop-up.
    if (mCurLuckyPoint == gacha_draw::kFullMeter && mGachaIndex >= 3)
        mIsGetBoosterItem = true;
    mCurLuckyPoint = luckyPoint;
    // The draw's own record gets the same value, so it and mCurLuckyPoint agree when the meter is
    // refreshed below.
    mGachaInfo.Get()->SetPropTable(prop::lucky_point, luckyPoint);
    RefreshPlayerInfo();
    if (mGachaIndex != 1)
        RefreshLuckyPoint();
    GachaWidgets::Show(panelGachaEffect, true);
    if (particleObj) {
        GachaWidgets::Show(particleObj.gameObject(), false);
        particleObj.Stop();
    }
    SetDepth(effectCarmera, 0, 1.0f);
    // While this label is shown the staging stands still; SkipAnimation tests it first and takes
    // the touch as the start.
    GachaWidgets::Show(labelStart, true);
    InitGachaAnimation();
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kAnimationStage), true);
    // The flag decides, not the dictionary, so a sequence draw may pass null on to
    // SetSequenceGachaResult.
    if (mIsSequenceGacha)
        SetSequenceGachaResult(sequenceDic != nullptr ? sequenceDic->Get() : nullptr);
}

// Puts back full alpha and unit scale, which the clips of an earlier run may have changed. It has
// to run before the animation stage is shown, or the old end state would be visible.
void GachaUIManager::InitGachaAnimation() {
    using namespace gacha_draw;
    for (int32_t at = 0; at < GachaWidgets::Count(gachaAniBGTexture); ++at)
        if (UITexture* background = GachaWidgets::At(gachaAniBGTexture, at))
            background->set_alpha(1.0f);
    GachaWidgets::Show(GachaWidgets::Child(GachaWidgets::At(uiEffectObj, kAnimationStage), "UI-ObjectParts"),
                       true);
    for (int32_t at = 0; at < GachaWidgets::Count(curtainAnimation); ++at)
        if (const OrvexEngine::Animation curtain = GachaWidgets::At(curtainAnimation, at))
            curtain.transform().localScale({1.0f, 1.0f, 1.0f});
}

// One touch moves the staging one step, and the order of the tests follows the order of the steps.
// For a grade 4 card the first touch starts the curtains, the second cuts to the card with its
// high-grade layer, and the third ends that layer.
void GachaUIManager::SkipAnimation() {
    if (GachaWidgets::IsShown(labelStart)) {
        GachaWidgets::Show(labelStart, false);
        StartGachaAnimation();
    } else if (isRunGachaAni) {
        mIsEnableKey = false;
        ClearGachaAnimation();
    } else if (isRunGachaShineAni) {
        mIsEnableKey = false;
        GachaHighAnimationFinish();
    } else if (isRunEtcAni) {
        mIsEnableBuy = false;
        ShineCarAnimationFinish();
    }
}

// Gives null for an absent animation as well as for an object without the component, and callers
// test for it before subscribing. Without a handler no clip event arrives, and a touch through
// SkipAnimation moves the staging on.
GachaAnimationHandler* GachaUIManager::HandlerOf(const OrvexEngine::Animation& animation) {
    return animation ? animation.gameObject().GetComponent<GachaAnimationHandler>() : nullptr;
}

void GachaUIManager::StartGachaAnimation() {
    using namespace gacha_draw;
    Play(curtainAnimation, 0);
    Play(curtainAnimation, 1);
    ShowParticles(shineParticleObj, true);
    UISoundEffectPlayer::PlayClip(gacha_draw::kShineSound);
    // StopShineHandler leaves this null, so the handler is looked up afresh for each draw.
    if (gachaShineHandler == nullptr)
        gachaShineHandler = HandlerOf(gachaShineAnimation);
    // Made once and kept in fields, so that StopShineHandler removes the same delegates that were
    // added here.
    if (m_onShineFinish == nullptr) {
        m_onShineFinish = MakeDelegate<GachaAnimationHandler::StopAnimation>(
            this, &GachaUIManager::GachaShineAnimationFinish);
        m_onShineStopParticle =
            MakeDelegate<GachaAnimationHandler::StopParticle>(this, &GachaUIManager::GachaShineStopParticle);
    }
    // Subscribed before ShowShineStage plays the clip, so that its events find their listeners.
    if (gachaShineHandler != nullptr) {
        gachaShineHandler->add_stopAnimation(m_onShineFinish);
        gachaShineHandler->add_stopParticle(m_onShineStopParticle);
    }
    ShowShineStage();
    if (mIsSequenceGacha) {
        GachaWidgets::Show(targetCarTexture, false);
    } else {
        // Strictly above the threshold, the card gets a second pass: the flag makes the first end
        // of the shine clip open the other curtains instead of starting the fade.
        const int32_t grade = Grade(mResultCardNo);
        if (grade > gacha_draw::kHighGrade) {
            isOpenGoldCurtain = true;
            GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kGoldCurtain), true);
        }
        GachaWidgets::Show(targetCarTexture, true);
        // The picture's name is the card number with its last digit replaced by 1: card 1234 gives
        // 1234 - 4 + 1 = 1231. Cards that differ only in the last digit share one picture.
        StartOwnCoroutine(LoadCarIcon(
            targetCarTexture,
            Orvex::ManagedStringFromUTF8(std::to_string(mResultCardNo - mResultCardNo % 10 + 1).c_str())));
        // Shows the first objects up to the grade and hides the rest, so grade 3 lights indexes 0
        // to 2 and nothing stays lit from the previous card.
        for (int32_t at = 0; at < GachaWidgets::Count(carGradeObj); ++at)
            GachaWidgets::Show(GachaWidgets::At(carGradeObj, at), at < grade);
    }
    // Arms the two ways out, GachaAnimationFinish and ClearGachaAnimation, each of which returns
    // at once while this is false.
    isRunGachaAni = true;
    mGachaState = STATE_GACHA_ANIM;
}

// The stage shows and its clip plays from the start, its events ending the step.
void GachaUIManager::ShowShineStage() {
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kShineStage), true);
    if (gachaShineAnimation)
        gachaShineAnimation.Play();
}

void GachaUIManager::ShowHighGradeLayer() {
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kHighGradeCard), true);
    if (gachaHighCardAnimation)
        gachaHighCardAnimation.Play();
}

void GachaUIManager::GachaShineStopParticle() {
    gacha_draw::ShowParticles(shineParticleObj, false);
    // A sequence draw has no curtain fade, so its stage can go as soon as the particles stop. A
    // single draw keeps the stage until WaitDisable.
    if (mIsSequenceGacha)
        GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kAnimationStage), false);
}

void GachaUIManager::StopShineHandler() {
    if (gachaShineHandler != nullptr) {
        gachaShineHandler->remove_stopAnimation(m_onShineFinish);
        gachaShineHandler->remove_stopParticle(m_onShineStopParticle);
    }
    // Null marks the handler as unsubscribed. It makes a second call harmless and has the next
    // draw subscribe once more, not twice.
    gachaShineHandler = nullptr;
}

// Takes the handler by reference so that the caller's own field is cleared, which is what the null
// tests before each new subscription rely on.
void GachaUIManager::StopAnimationHandler(GachaAnimationHandler*& handler,
                                          GachaAnimationHandler::StopAnimation* finish) {
    if (handler != nullptr)
        handler->remove_stopAnimation(finish);
    handler = nullptr;
}

// Runs once for an ordinary or sequence draw and twice for a high-grade card. With grade 4 the
// first end opens curtains 2 and 3 and replays the stage; the second finds the flag cleared and
// goes on to the fade.
void GachaUIManager::GachaShineAnimationFinish() {
    using namespace gacha_draw;
    UISoundEffectPlayer::StopClip(gacha_draw::kShineSound);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kShineStage), false);
    if (mIsSequenceGacha) {
        // Goes past the fade straight to the common end, which still acts because isRunGachaAni
        // has stayed set since the start.
        StopShineHandler();
        GachaAnimationFinish();
    } else if (isOpenGoldCurtain) {
        Play(curtainAnimation, 2);
        Play(curtainAnimation, 3);
        ShowParticles(shineParticleObj, true);
        ShowShineStage();
        // Without this the replayed clip would come back to the same branch each time it ended.
        // The handler stays subscribed on this path, as the second end is still to come.
        isOpenGoldCurtain = false;
    } else {
        GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kGoldCurtain), false);
        ShowCurtainAlphaAnimation();
    }
}

void GachaUIManager::ShowCurtainAlphaAnimation() {
    // The shine has had its last pass, so its events are dropped before the fade's handler takes
    // over.
    StopShineHandler();
    if (gachaHandler == nullptr)
        gachaHandler = HandlerOf(gachaAnimation);
    if (m_onCurtainFinish == nullptr)
        m_onCurtainFinish =
            MakeDelegate<GachaAnimationHandler::StopAnimation>(this, &GachaUIManager::GachaAnimationFinish);
    // Added before the clip plays; the clip's end event is what calls GachaAnimationFinish.
    if (gachaHandler != nullptr)
        gachaHandler->add_stopAnimation(m_onCurtainFinish);
    if (gachaAnimation)
        gachaAnimation.Play();
}

// The natural end of the curtains. The shine's handler is already gone by now, so only the fade's
// is removed.
void GachaUIManager::GachaAnimationFinish() {
    if (!isRunGachaAni)
        return;
    isRunGachaAni = false;
    StopAnimationHandler(gachaHandler, m_onCurtainFinish);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kGoldCurtain), false);
    gacha_draw::SetDepth(effectCarmera, 0, -1.0f);
    Game::StartCoroutine<&GachaUIManager::WaitDisable>(*this);
}

void GachaUIManager::ClearGachaAnimation() {
    if (!isRunGachaAni)
        return;
    isRunGachaAni = false;
    // A touch can come during the shine or during the fade, so both handlers are removed here. The
    // particles are hidden by hand as well, because their stop event no longer arrives.
    StopShineHandler();
    StopAnimationHandler(gachaHandler, m_onCurtainFinish);
    gacha_draw::ShowParticles(shineParticleObj, false);
    isRunGachaShineAni = false;
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kGoldCurtain), false);
    gacha_draw::SetDepth(effectCarmera, 0, -1.0f);
    Game::StartCoroutine<&GachaUIManager::WaitDisable>(*this);
}

// Both ends of the curtains continue here. Waiting for the end of the frame keeps the stages up
// for the frame in which the finisher ran.
Orvex::ManagedCoroutine GachaUIManager::WaitDisable() {
    using namespace gacha_draw;
    co_yield WaitForEndOfFrame();
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kAnimationStage), false);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kShineStage), false);
    // Read after the wait, so it sees the state as it is now: once a card is being made or a limit
    // broken, the reveal of the drawn card is dropped.
    if (mGachaState == STATE_GACHA_MAKE_ANIM || mGachaState == STATE_GACHA_OVERLIMIT_ANIM)
        co_return;
    if (mIsSequenceGacha) {
        ShowSequenceGachaResult();
        GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kRevealBurst), true);
        UISoundEffectPlayer::PlayClip(gacha_draw::kRevealSound);
        PlayParticles(starParticleObj);
        // The burst has no end event here, so a timer brings on the names and the close button.
        Game::Invoke<&GachaUIManager::ShowSequenceGachaFinish>(*this, gacha_draw::kRevealDelay);
        co_return;
    }
    ShowGachaCard(false);
    if (Grade(mResultCardNo) > gacha_draw::kHighGrade) {
        if (gachaHighCardHandler == nullptr)
            gachaHighCardHandler = HandlerOf(gachaHighCardAnimation);
        if (m_onHighCardFinish == nullptr)
            m_onHighCardFinish = MakeDelegate<GachaAnimationHandler::StopAnimation>(
                this, &GachaUIManager::GachaHighAnimationFinish);
        // Subscribed before ShowHighGradeLayer starts the clip. This path sets no timer: the
        // clip's event or a touch leads on to the card's details.
        if (gachaHighCardHandler != nullptr)
            gachaHighCardHandler->add_stopAnimation(m_onHighCardFinish);
        SetDepth(effectCarmera, 1, 1.0f);
        ShowHighGradeLayer();
        UISoundEffectPlayer::PlayClip(gacha_draw::kHighGradeSound);
        // Lets SkipAnimation and GachaHighAnimationFinish act on this layer; the curtains' flag is
        // already false at this point.
        isRunGachaShineAni = true;
        co_return;
    }
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kRevealBurst), true);
    UISoundEffectPlayer::PlayClip(gacha_draw::kRevealSound);
    PlayParticles(starParticleObj);
    Game::Invoke<&GachaUIManager::ShowDustAndCarInfo>(*this, gacha_draw::kRevealDelay);
}

void GachaUIManager::GachaHighAnimationFinish() {
    if (!isRunGachaShineAni)
        return;
    isRunGachaShineAni = false;
    // Unsubscribing first means that after a skip the clip's own end no longer calls back.
    StopAnimationHandler(gachaHighCardHandler, m_onHighCardFinish);
    gacha_draw::SetDepth(effectCarmera, 1, -1.0f);
    Game::StartCoroutine<&GachaUIManager::WaitDisable2>(*this);
}

Orvex::ManagedCoroutine GachaUIManager::WaitDisable2() {
    // The layer goes after this frame, and the details follow in the same step as an ordinary card
    // gets from its timer.
    co_yield WaitForEndOfFrame();
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kHighGradeCard), false);
    ShowDustAndCarInfo();
}

// Reached from SkipAnimation or through the delegate m_onShineCarFinish; whichever comes first
// clears the flag and the other returns.
void GachaUIManager::ShineCarAnimationFinish() {
    if (!isRunEtcAni)
        return;
    isRunEtcAni = false;
    StopAnimationHandler(gachaMakeCardHandler, m_onShineCarFinish);
    Game::StartCoroutine<&GachaUIManager::WaitDisable3>(*this);
}

Orvex::ManagedCoroutine GachaUIManager::WaitDisable3() {
    using namespace gacha_draw;
    co_yield WaitForEndOfFrame();
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kHighGradeCard), false);
    // The same animation serves two results: a card gained in the coin shop gets its details and
    // the shop's buttons, anything else goes back to the card view.
    if (!mIsOpenCoinShopEffect) {
        ShowGachaCard(true);
        ShowExistCardBtn(false);
    } else {
        GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kCardDetails), true);
        GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kCoinShopButtons), true);
        // Leaves the button at index 1 as the only one shown and hides the others.
        for (int32_t at = 0; at < GachaWidgets::Count(coinResultBtn); ++at)
            GachaWidgets::Show(GachaWidgets::At(coinResultBtn, at), at == 1);
        mGachaState = STATE_GACHA_COIN_SHOP;
    }
    if (particleObj) {
        GachaWidgets::Show(particleObj.gameObject(), true);
        particleObj.Play();
    }
    // Opened last, when the result and its buttons are already in place.
    mIsEnableKey = true;
}

void GachaUIManager::ShowSequenceGachaResult() {
    if (!mIsSequenceGacha)
        return;
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kAnimationStage), false);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kSequenceResult), true);
    // Held back until ShowSequenceGachaFinish, so the grid cannot be closed by this button before
    // the names appear.
    GachaWidgets::Show(btnSequenceCloseObj, false);
}

void GachaUIManager::ShowSequenceGachaFinish() {
    // Bounded by both the cards drawn and the slots there are: 5 cards on 10 slots name slots 0 to
    // 4, and a larger draw stops at the last slot.
    for (int32_t slot = 0; slot < mSequenceGachaCount && slot < GachaWidgets::Count(uiSequenceCardObj);
         ++slot)
        GachaWidgets::Show(GachaWidgets::Child(GachaWidgets::At(uiSequenceCardObj, slot), "Label-CarName"),
                           true);
    GachaWidgets::Show(btnSequenceCloseObj, true);
    if (particleObj) {
        GachaWidgets::Show(particleObj.gameObject(), true);
        particleObj.Play();
    }
    // Cleared at the very end, since the steps before this one still branch on it.
    mIsSequenceGacha = false;
    mIsEnableKey = true;
}

void GachaUIManager::CloseGachaResult() {
    mGachaState = STATE_GACHA_MAIN;
    if (mGachaIndex == 1)
        SetSequenceButton();
    // The effect panel has to be hidden as well as the key enabled before DrawGateOpen lets the
    // next draw through.
    CloseGachaEffect();
    if (mIsGetBoosterItem)
        ShowBoosterPopup();
    mIsEnableKey = true;
}

// Hides every layer and lowers both cameras whatever step was reached, so it does not depend on
// how the staging ended.
void GachaUIManager::CloseGachaEffect() {
    using namespace gacha_draw;
    for (int32_t at = 0; at < GachaWidgets::Count(uiEffectObj); ++at)
        GachaWidgets::Show(GachaWidgets::At(uiEffectObj, at), false);
    SetDepth(effectCarmera, 0, -1.0f);
    SetDepth(effectCarmera, 1, -1.0f);
    if (particleObj) {
        GachaWidgets::Show(particleObj.gameObject(), false);
        particleObj.Stop();
    }
    GachaWidgets::Show(panelGachaEffect, false);
}

void GachaUIManager::StartOverLimit() {
    using namespace gacha_draw;
    // Coins equal to the cost are enough. Only a shortage closes the gate here, and it leaves the
    // card's layers as they are.
    if (playerDataManager->GetPlayerCoin() < mOverLimitCost) {
        mIsEnableKey = false;
        popupUIManager->OpenChoosePopup(L("POPUP_INSUFFICIENT_COIN_TITLE"), L("POPUP_INSUFFICIENT_COIN_DESC"),
                                        L("OK"), L("CSUI_TITLE_CREW_SYSTEM"), POPUP_INSUFFICIENT_COIN, this);
        return;
    }
    // With both flags down, an end event still on its way from the draw's clips returns without
    // effect and cannot bring back the reveal.
    isRunGachaAni = false;
    isRunGachaShineAni = false;
    if (particleObj) {
        GachaWidgets::Show(particleObj.gameObject(), false);
        particleObj.Stop();
    }
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kExistCardButtons), false);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kCardDetails), false);
    if (mGachaState == STATE_GACHA_COIN_SHOP)
        GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kCoinShopButtons), false);
    // The last digit of the card number picks the material: 1 passes false for both arguments, 2
    // passes isUniqueCard, any other digit passes isJokerCard. Card 1232 gives (false, true) and
    // 1235 gives (true, false).
    const int32_t kind = mResultCardNo % 10;
    gachaDataManager->StartOverLimiteCar(static_cast<int16_t>(mTargetCarNo), mOverLimitCost,
                                         kind != 1 && kind != 2, kind == 2);
}

} // namespace Game
