// Assets/garage/GarageCompoundShow.cpp
// The compound's start with its checks, the result panel laid out before the request, and the
// show of the answer: the materials fly onto the base card, a white flash turns it into the drawn
// card, then star dust for the same grade or the grade-up clip, and the new car's information.
// Each step waits for the tween or clip before it and does nothing once the show was skipped.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageLevelStats.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <array>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_compound_show {

using namespace GarageWidgets;
using OrvexEngine::GameObject;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// The same-grade ending has no clip whose stop could lead on to the result information, so this
// delay does it.
constexpr float kSameGradeSeconds = 1.5f;

// The card is looked up by name under the result panel at each call, so no handle is kept between
// the steps of the show. The callers below go through helpers that accept an empty object.
GameObject BaseCard(GarageUIManager& garage) {
    return UITools::FindChild(ObjectOf(garage.panelCompoundResult), "Base-CardItem");
}

GameObject WhiteEffect(GarageUIManager& garage) {
    return UITools::FindChild(BaseCard(garage), "White-Effect");
}

// The layout of the materials: [0] for two cards, [1] for three.
GameObject Materials(GarageUIManager& garage) {
    // A count of 3 selects layout 1 and any other count layout 0, so mCompoundEffectCount has to
    // be set before this is called. SetCompoundProcess does that.
    return At(garage.objCompoundType, garage.mCompoundEffectCount == 3 ? 1 : 0);
}

template <typename Tween>
Tween* TweenOf(const GameObject& object) {
    return object ? object.GetComponent<Tween>() : nullptr;
}

// Puts the card back at the start of its path. A tween left at its end by an earlier show would
// otherwise have no way left to travel when Fly plays it forward.
void ResetFlight(const GameObject& card) {
    if (TweenPosition* tween = TweenOf<TweenPosition>(card))
        tween->ResetToBeginning();
}

void Fly(const GameObject& card) {
    if (TweenPosition* tween = TweenOf<TweenPosition>(card))
        tween->PlayForward();
}

void SetWhiteAlpha(GarageUIManager& garage, float alpha) {
    if (UISprite* white = UITools::FindChildComponent<UISprite>(BaseCard(garage), "White-Effect"))
        white->set_alpha(alpha);
}

// Only the given one of the result's five objects shown.
void ShowOnly(GarageUIManager& garage, int32_t shown) {
    // The indices are 0 and 1 for the material layouts, 2 for the car information, 3 for the star
    // dust and 4 for the grade-up clip. The order has to match the objects in objCompoundType.
    for (int32_t at = 0; at < 5; ++at)
        Show(At(garage.objCompoundType, at), at == shown);
}

} // namespace garage_compound_show

void GarageUIManager::StartCompound() {
    using namespace garage_compound_show;
    if (!TakeKey())
        return;
    // Copies are added up rather than entries, since two copies of one card share one entry: a
    // base card with one identical material is a single entry but counts 2.
    int32_t count = 0;
    for (const auto& [cardNo, copies] : mCompoundCardDic.Get())
        count += copies;
    if (count == 1) {
        popupUIManager->OpenSinglePopup(Localization::Localize("DESC_COMPOSE_NE_TITLE"),
                                        Localization::Localize("DESC_COMPOSE_NE_DESC"),
                                        Localization::Localize("OK"), Common::PopupType::POPUP_ERROR, this);
        return;
    }
    // A grade the configuration does not price has no compound to send.
    if (mCost <= 0) {
        mIsEnableKey = true;
        return;
    }
    // A price equal to the coins held is accepted; the popup opens when the price is higher.
    if (mCost > playerMgrInstance->GetPlayerCoin()) {
        popupUIManager->OpenChoosePopup(Localization::Localize("POPUP_INSUFFICIENT_COIN_TITLE"),
                                        Localization::Localize("POPUP_INSUFFICIENT_COIN_DESC"),
                                        Localization::Localize("OK"),
                                        Localization::Localize("CSUI_TITLE_CREW_SYSTEM"),
                                        Common::PopupType::POPUP_INSUFFICIENT_COIN, this);
        return;
    }
    // The panel is laid out from the placed cards before the request goes out, so base card and
    // materials stand at their starting positions when the answer is shown.
    SetCompoundProcess(count);
    garageDataManager->RequestCompound(mCompoundCardDic.Get(), mCost);
}

void GarageUIManager::SetCompoundProcess(int32_t count) {
    using namespace garage_compound_show;
    // Stored first, because Materials and ShowCompoundEffect choose the layout and the number of
    // flying cards by it.
    mCompoundEffectCount = count;
    const std::array<int32_t, 3>& places = compoundCardNoArray.Get();
    const GameObject base = BaseCard(*this);
    // Undoes what an earlier show left on the base card: its moved position and the opacity of the
    // flash. The card then gets the base card's picture again in place of the last drawn one.
    ResetFlight(base);
    SetWhiteAlpha(*this, 0);
    SetCompoundCard(base, places[0]);
    if (count == 2) {
        ShowOnly(*this, 0);
        const GameObject card = UITools::FindChild(At(objCompoundType, 0), "CardItem0");
        ResetFlight(card);
        // The single material may sit at place 1 or at place 2, as either can be emptied on its
        // own. The loop finds the filled one and draws it on CardItem0.
        for (const int32_t place : {1, 2})
            if (places[place] != 0)
                SetCompoundCard(card, places[place]);
        return;
    }
    ShowOnly(*this, 1);
    // Three cards mean that both material places are filled. Place 1 goes to CardItem0 and place 2
    // to CardItem1, hence the minus one in the name.
    for (const int32_t place : {1, 2}) {
        const GameObject card =
            UITools::FindChild(At(objCompoundType, 1), ("CardItem" + std::to_string(place - 1)).c_str());
        ResetFlight(card);
        SetCompoundCard(card, places[place]);
    }
}

// Draws a card's picture, type and grade on any object that has these three children. It serves
// the base card, the flying materials, the drawn card and the overlay's preview alike.
void GarageUIManager::SetCompoundCard(OrvexEngine::GameObject obj, int32_t cardNo) {
    using namespace garage_compound_show;
    const auto card = static_cast<int16_t>(cardNo);
    // The picture is loaded by a coroutine, so it may appear later than the two sprites, which are
    // set at once.
    if (UITexture* icon = UITools::FindChildComponent<UITexture>(obj, "Texture_Icon"))
        Script().StartCoroutine(
            LoadCarIcon(icon, Orvex::ManagedStringFromUTF8(std::to_string(cardNo).c_str())).ToManagedObject());
    SetSprite(UITools::FindChildComponent<UISprite>(obj, "CardType"), GarageCardNumbers::CardTypeSprite(card));
    SetSprite(UITools::FindChildComponent<UISprite>(obj, "Grade"), GarageCardNumbers::GradeSprite(card));
}

void GarageUIManager::ShowCompoundEffect() {
    using namespace garage_compound_show;
    if (isCompoundEffectSkip)
        return;
    // The base card flies together with the materials. CardItem1 belongs to the three-card layout,
    // so it is started for a count of 3.
    Fly(BaseCard(*this));
    Fly(UITools::FindChild(Materials(*this), "CardItem0"));
    if (mCompoundEffectCount == 3)
        Fly(UITools::FindChild(Materials(*this), "CardItem1"));
}

void GarageUIManager::ShowCompoundMoveEffectComplete() {
    using namespace garage_compound_show;
    if (isCompoundEffectSkip)
        return;
    UISoundEffectPlayer::PlayClip(EffectName::GET_CREW_CARD);
    // The materials disappear at the moment the flash appears, so they seem to merge into the base
    // card.
    Show(Materials(*this), false);
    Show(WhiteEffect(*this), true);
    // The flag tells the two ends of the flash apart. It has to be false before the fade in
    // starts, or the first end would be taken for the second and the card would not change.
    isAlphaEffectReverse = false;
    UISoundEffectPlayer::PlayClip(EffectName::CAR_BUY_LAYSPR);
    if (TweenAlpha* fade = TweenOf<TweenAlpha>(WhiteEffect(*this)))
        fade->PlayForward();
}

// The flash's fade in turns the base card into the drawn one; its fade out ends the flight.
void GarageUIManager::ShowCompoundAlphaEffectComplete() {
    using namespace garage_compound_show;
    if (isCompoundEffectSkip)
        return;
    // First end: the flash covers the card, so the picture can be exchanged unseen. The flag is
    // set before the same tween is played backwards, and its next end goes on to the closing step.
    if (!isAlphaEffectReverse) {
        SetCompoundCard(BaseCard(*this), mCompoundResultCardNo);
        SetCompoundCarInfo(mCompoundResultCardNo);
        isAlphaEffectReverse = true;
        if (TweenAlpha* fade = TweenOf<TweenAlpha>(WhiteEffect(*this)))
            fade->PlayReverse();
        return;
    }
    SetWhiteAlpha(*this, 0);
    Game::Invoke<&GarageUIManager::ShowCompoundEffectComplete>(*this, 0);
}

void GarageUIManager::SetCompoundCarInfo(int16_t carNo) {
    using namespace garage_compound_show;
    const GameObject info = At(objCompoundType, 2);
    // Held in a local so that the car's data lives until the last use of the raw pointer below.
    const auto car = garageDataManager->GetGameCarInfo(carNo);
    SetLabel(UITools::FindChildComponent<UILabel>(info, "Label-Name"),
             Localization::Localize(GarageDataManager::GetCarName(carNo)));
    // The acceleration type is read from the statistics of level 1.
    SetAccelType(UITools::FindChildComponent<UILabel>(info, "Label-AccelType"), GarageLevelStats::At(car.get(), 1).get());
    DrawCarTypeIcon(UITools::FindChildComponent<UISprite>(info, "Icon1"),
                    UITools::FindChildComponent<UISprite>(info, "Icon2"), car.get());
}

void GarageUIManager::ShowCompoundEffectComplete() {
    if (isCompoundEffectSkip)
        return;
    // The flag now also means that the show has ended. Setting it here turns a later skip into a
    // no-op, so OpenParticleEffect does not run a second time.
    isCompoundEffectSkip = true;
    OpenParticleEffect();
}

// Star dust for a card of the base grade; the grade-up clip, over its own camera, for the next.
void GarageUIManager::OpenParticleEffect() {
    using namespace garage_compound_show;
    // The grade is the thousands of the card number: 2013 and 2021 are both grade 2 and give star
    // dust, while 2013 and 3011 lead to the grade-up clip.
    if (compoundCardNoArray.Get()[0] / 1000 == mCompoundResultCardNo / 1000) {
        Show(At(objCompoundType, 3), true);
        UISoundEffectPlayer::PlayClip(EffectName::STAR_DUST);
        Game::Invoke<&GarageUIManager::ShowCompoundResultInfo>(*this, kSameGradeSeconds);
        return;
    }
    // The handler is looked up at the first grade-up and kept for the later ones.
    if (compoundAniHandler == nullptr && compoundAnimation)
        compoundAniHandler = compoundAnimation.gameObject().GetComponent<GachaAnimationHandler>();
    if (compoundAniHandler != nullptr) {
        if (m_onCompoundAnimationStop == nullptr)
            m_onCompoundAnimationStop =
                MakeDelegate<GachaAnimationHandler::StopAnimation>(this, &GarageUIManager::ShowCompoundResultInfo);
        // Removing the delegate before adding it keeps a single subscription over repeated
        // compounds. It is stored in a member so that the removal names the same delegate that was
        // added before.
        compoundAniHandler->remove_stopAnimation(m_onCompoundAnimationStop);
        compoundAniHandler->add_stopAnimation(m_onCompoundAnimationStop);
    }
    if (compoundEffectCamera)
        compoundEffectCamera.depth(1.0f);
    Show(At(objCompoundType, 4), true);
    UISoundEffectPlayer::PlayClip(EffectName::CAR_BUY_LAYSPR);
}

void GarageUIManager::SkipCompoundEffect() {
    using namespace garage_compound_show;
    if (isCompoundEffectSkip)
        return;
    // Set before anything else, so that a tween or clip step still to come returns at its first
    // test and cannot change the final picture.
    isCompoundEffectSkip = true;
    UISoundEffectPlayer::StopClip(EffectName::GET_CREW_CARD);
    UISoundEffectPlayer::StopClip(EffectName::GET_CREW_LIGHT);
    Show(At(objCompoundType, 0), false);
    Show(At(objCompoundType, 1), false);
    const GameObject base = BaseCard(*this);
    // The flight may have been cut off halfway, so the card is placed at the local origin
    // directly.
    if (base)
        base.transform().localPosition(OrvexEngine::Vector3(0, 0, 0));
    Show(WhiteEffect(*this), false);
    SetWhiteAlpha(*this, 0);
    // The step that exchanges the card behind the flash may not have run yet, so the drawn card
    // and its information are filled in here before they are shown.
    SetCompoundCard(base, mCompoundResultCardNo);
    SetCompoundCarInfo(mCompoundResultCardNo);
    Show(At(objCompoundType, 2), true);
    OpenParticleEffect();
}

} // namespace Game
