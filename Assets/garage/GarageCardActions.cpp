// Assets/garage/GarageCardActions.cpp
// The confirmed card actions: an over-limit (a card of the car spent to raise its level cap, the
// coins checked first), a break of a car into cards and a build of a car from its card; their
// results as far as the garage shows them; and the closing of the break result and the sale pop-up.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITable.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_card_actions {

using GarageWidgets::ObjectOf;
using GarageWidgets::SetLabel;
using GarageWidgets::Show;
using OrvexEngine::GameObject;

// The result items of the last break go with its panel or the next result.
void DestroyResultItems(GarageUIManager& garage) {
    if (!garage.mTableList.IsMade())
        return;
    for (const GameObject& item : garage.mTableList.Get())
        if (item)
            UITools::Destroy(item);
    garage.mTableList.Release();
}

} // namespace garage_card_actions

void GarageUIManager::StartOverLimit() {
    using namespace garage_card_actions;
    if (playerMgrInstance->GetPlayerCoin() < mCost) {
        mIsEnableKey = false;
        popupUIManager->OpenChoosePopup(Localization::Localize("POPUP_INSUFFICIENT_COIN_TITLE"),
                                        Localization::Localize("POPUP_INSUFFICIENT_COIN_DESC"),
                                        Localization::Localize("OK"),
                                        Localization::Localize("CSUI_TITLE_CREW_SYSTEM"),
                                        Common::PopupType::POPUP_INSUFFICIENT_COIN, this);
        return;
    }
    if (mGarageState == STATE_GARAGE_RACE)
        CloseGarageMenuInRace();
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    // The special card goes first, then the normal one; a joker of the grade stands in for both.
    const int16_t base = mSelectCarNo / 10 * 10;
    const bool isUniqueCard = garageDataManager->GetCarCardCount(base + 2) >= 1;
    const bool isJokerCard = !isUniqueCard && garageDataManager->GetCarCardCount(base + 1) < 1;
    garageDataManager->StartOverLimiteCar(mSelectCarNo, mCost, isJokerCard, isUniqueCard);
}

void GarageUIManager::StartBreak() {
    using namespace garage_card_actions;
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    if (mGarageState == STATE_GARAGE_RACE)
        CloseGarageMenuInRace();
    garageDataManager->StartBreakCar(mSelectCarNo);
}

void GarageUIManager::StartBuild() {
    using namespace garage_card_actions;
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    garageDataManager->RequestBuildCard(mSelectCardNo);
}

void GarageUIManager::CloseBreakResult() {
    using namespace garage_card_actions;
    DestroyResultItems(*this);
    Show(ObjectOf(panelBreakResult), false);
    mIsEnableKey = true;
}

void GarageUIManager::CloseSellPopup() {
    using namespace garage_card_actions;
    Show(panelSellPopup, false);
    mIsEnableKey = true;
}

// One result item a card gained, with its count; the broken car leaves the list.
void GarageUIManager::ShowBreakResult(CardGainDic* cardDic) {
    using namespace garage_card_actions;
    PartytrackPlugIn::SendEvent(Activity::FIRST_CAR_SPLIT);
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::SPLIT_FINISH);
    DestroyResultItems(*this);
    std::vector<GameObject>& items = mTableList.Get();
    Show(ObjectOf(panelBreakResult), true);
    const GameObject table = ObjectOf(tableBreakResult);
    const bool gained = cardDic != nullptr && cardDic->Get() != nullptr;
    // The table stands further left the more items it holds, a row higher from four; an empty or
    // longer result at the origin.
    constexpr OrvexEngine::Vector3 kTableAt[] = {{0, 0, 0},       {-150, 88, 0},  {-300, 88, 0},
                                                 {-450, 88, 0},   {-450, 196, 0}, {-450, 196, 0}};
    const size_t entries = gained ? cardDic->Get()->Count() : 0;
    if (table)
        table.transform().localPosition(entries < std::size(kTableAt) ? kTableAt[entries] : kTableAt[0]);
    if (gained) {
        for (const auto& [cardNo, count] : *cardDic->Get()) {
            // The screen's item stands hidden as the copies' pattern.
            const GameObject item = UITools::AddChild(table, resultItem);
            Show(item, true);
            item.transform().localPosition({0, 0, -20});
            item.transform().localScale({1, 1, 1});
            // An experience card's item names the amount it stands for instead of a car.
            if (GarageDataManager::IsExpCard(static_cast<int16_t>(cardNo)))
                SetLabel(UITools::FindChildComponent<UILabel>(item, "BG1/Label"),
                         std::to_string(GarageDataManager::GetExpValue(static_cast<int16_t>(cardNo))));
            SetLabel(UITools::FindChildComponent<UILabel>(item, "Label-Count"), std::to_string(count));
            items.push_back(item);
        }
    }
    if (tableBreakResult != nullptr)
        tableBreakResult->Reposition();
    mSelectCarNo = 0;
    ResetList();
}

// The over-limit's result: the special card turns the car into its special form, whose summary
// card the effect view shows.
void GarageUIManager::ShowOverLimitResult(bool isSuccess) {
    using namespace garage_card_actions;
    if (particleObj)
        particleObj.Stop();
    mIsUniqueCard = isSuccess;
    PartytrackPlugIn::SendEvent(Activity::FIRST_CAR_LIMIT_BREAK);
    mCost = 0;
    mIsBuildEffect = false;
    if (mIsUniqueCard)
        mSelectCarNo = static_cast<int16_t>(mSelectCarNo - mSelectCarNo % 10 + 2);
    targetEffectCardNo = mSelectCarNo;
    if (effectCarTexture != nullptr)
        Script().StartCoroutine(
            LoadCarIcon(effectCarTexture, Orvex::ManagedStringFromUTF8(std::to_string(targetEffectCardNo).c_str()))
                .ToManagedObject());
    Show(ObjectOf(panelEffect), true);
    if (uiEffectObj != nullptr)
        for (const GameObject& part : *uiEffectObj)
            Show(part, false);
    ReverseWhiteEffect();
}

// The built car's presentation: after an evolution the evolve panel makes way for it.
void GarageUIManager::ShowBuildCarResult() {
    using namespace garage_card_actions;
    mIsBuildEffect = true;
    targetEffectCardNo = static_cast<int16_t>(mSelectCardNo);
    if (mIsEvolveEffect) {
        mIsEvolveEffect = false;
        Show(ObjectOf(panelEvolve), false);
    }
    SetEffectItem(true);
}

void GarageUIManager::ShowSellCardResult() {
    using namespace garage_card_actions;
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::PARTS_SELL);
    mIsEnableKey = true;
    mCost = 0;
    SetLabel(labelCardListPlayerCoin, GarageTexts::Thousands(playerMgrInstance->GetPlayerCoin()));
    mSelectCardCountDic.Get().Clear();
    SetLabel(labelSellCardCost, GarageTexts::Thousands(0));
    OpenCardList(false);
}

} // namespace Game
