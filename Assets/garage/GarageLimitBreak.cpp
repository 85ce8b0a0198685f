// Assets/garage/GarageLimitBreak.cpp
// A limit break spends one card of the car (its unique card first, then its normal card, then a
// joker of its grade) for coins to raise its level cap a step; the confirmation names the price,
// and a car that cannot take one is told why. Its presentation ends the white flash with the
// unique mark fading in.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/PopupUIManager.h"

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_limit_break {

using Common::PopupType;
using GarageWidgets::At;
using GarageWidgets::ObjectOf;
using GarageWidgets::Show;

void Refuse(GarageUIManager& garage, const char* text) {
    GarageUIManager::popupUIManager->OpenSinglePopup(
        Localization::Localize("POPUP_OVERLIMIT_TITLE"), Localization::Localize(text),
        Localization::Localize("OK"), PopupType::POPUP_ERROR, &garage);
}

void Confirm(GarageUIManager& garage, const char* text, int32_t cost) {
    GarageUIManager::popupUIManager->OpenChoosePopup(
        Localization::Localize("POPUP_OVERLIMIT_TITLE"), GarageTexts::LocalizeFormatted(text, cost),
        Localization::Localize("CANCEL"), Localization::Localize("OK"), PopupType::POPUP_OVERLIMIT_CAR,
        &garage);
}

template <typename Tween>
void PlayForward(UISprite* sprite) {
    const OrvexEngine::GameObject object = ObjectOf(sprite);
    if (Tween* tween = object ? object.GetComponent<Tween>() : nullptr)
        tween->PlayForward();
}

} // namespace garage_limit_break

void GarageUIManager::OverLimitCar() {
    using namespace garage_limit_break;
    if (mSelectCarNo == 0 || !TakeKey())
        return;
    const int16_t carNo = mSelectCarNo;
    const int16_t normalNo = GarageCardNumbers::NormalNo(carNo);
    const int16_t uniqueNo = GarageCardNumbers::SpecialNo(carNo);
    const int32_t normalCards = garageDataManager->GetCarCardCount(normalNo);
    const int32_t uniqueCards = garageDataManager->GetCarCardCount(uniqueNo);
    const int32_t jokers = garageDataManager->GetJokerCardCount(carNo);
    const int32_t open = garageDataManager->GetCarEnableOverLimit(carNo);
    const auto& engineer = mEngineerStateInfo.Get();
    const int32_t bonus = engineer != nullptr ? engineer->GetPropTable(brask::prop::break_bonus) : 0;
    if (GarageCardNumbers::Grade(carNo) == 1) {
        Refuse(*this, "POPUP_OVERLIMIT_GRADE_DISABLE_DESC");
        return;
    }
    const bool isNormalCar = carNo == normalNo;
    if (open == 0) {
        // A normal car at its last step may still turn into its unique form with the unique card.
        if (isNormalCar && uniqueCards >= 1) {
            mCost = garageDataManager->GetOverLimiteCost(uniqueNo, bonus);
            Confirm(*this, "POPUP_OVERLIMIT_UNIQUE_MAX_DESC", mCost);
        } else {
            Refuse(*this, "POPUP_OVERLIMIT_MAX_DISABLE_DESC");
        }
        return;
    }
    if (jokers <= 0 && normalCards <= 0 && uniqueCards < 1) {
        Refuse(*this, "POPUP_OVERLIMIT_DISABLE_DESC");
        return;
    }
    const char* text = "POPUP_OVERLIMIT_DESC";
    if (uniqueCards >= 1) {
        mCost = garageDataManager->GetOverLimiteCost(uniqueNo, bonus);
        if (isNormalCar)
            text = "POPUP_OVERLIMIT_UNIQUE_DESC";
    } else {
        mCost = garageDataManager->GetOverLimiteCost(normalCards >= 1 ? normalNo : carNo, bonus);
    }
    Confirm(*this, text, mCost);
}

// The flash's end: a build or an evolve goes on to the shine, a limit break's unique mark fades in.
void GarageUIManager::EndWhiteEffect() {
    using namespace garage_limit_break;
    Show(At(buildEffect, 1), false);
    if (mIsBuildEffect || mIsEvolveEffect) {
        StartShineEffect();
        return;
    }
    UISprite* mark = At(uniqueIconEffect, 1);
    Show(mark, true);
    PlayForward<TweenAlpha>(mark);
    PlayForward<TweenScale>(mark);
}

} // namespace Game
