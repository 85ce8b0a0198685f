// Assets/garage/GarageCompoundPicks.cpp
// The compound screen opened on the card list's card, the material cards picked in the overlay
// and taken back, the places emptied, and the highlights of three copies of one car or of cards
// that share the base card's track type.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <array>
#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_compound_picks {

using namespace GarageWidgets;
using OrvexEngine::GameObject;

// The sprite's fade back at its start, the sprite hidden.
void ResetHidden(UISprite* sprite) {
    const GameObject object = ObjectOf(sprite);
    if (!object)
        return;
    // The tween is rewound before the object is hidden, so the next time the highlight is shown
    // its fade runs from the start.
    if (TweenAlpha* tween = object.GetComponent<TweenAlpha>())
        tween->ResetToBeginning();
    Show(object, false);
}

// One copy of the card taken off the placed cards; the copies of it still placed.
int32_t TakeOffOne(CardCountDic& placed, int32_t cardNo) {
    // Find gives a pointer into the dictionary, so the decrement below changes the stored count
    // itself.
    int32_t* copies = placed.Find(cardNo);
    if (copies == nullptr)
        return 0;
    // With 2 copies placed the count drops to 1 and 1 is returned. With 1 copy it drops to 0 and
    // the entry is removed, so a later Find reports the card as not placed.
    if (--*copies > 0)
        return *copies;
    placed.Remove(cardNo);
    return 0;
}

} // namespace garage_compound_picks

// The integer division drops the last digit: 3011 and 3012 both become 3010 and count as one car.
// An empty place, 0, stays 0.
int32_t GarageUIManager::GetBaseCarNo(int32_t cardNo) {
    return cardNo / 10 * 10;
}

// A car with two track types gets 4, the value ShowCompoundTypeIconEffect refuses to count as
// shared at places 1 and 2. A missing car or an empty type list gets -1, and any other list gives
// its first type.
int32_t GarageUIManager::CompoundSlotType(const brask::protocol::game_car_info* carInfo) {
    const std::vector<int32_t> types =
        carInfo != nullptr ? GarageDataManager::GetCarTypeList(carInfo) : std::vector<int32_t>{};
    if (types.size() == 2)
        return 4;
    return types.empty() ? -1 : types[0];
}

void GarageUIManager::OpenCompoundCard() {
    using namespace garage_compound_picks;
    const auto card = static_cast<int16_t>(mSelectCardNo);
    // The thousands of a card number are its grade, so 3012 has grade 3. This refusal comes before
    // TakeKey, so the key is not held while the popup is open.
    if (GarageDataManager::IsExpCard(card) || (card != 0 && card / 1000 >= Common::Def::MAX_CAR_GRADE)) {
        popupUIManager->OpenSinglePopup(Localization::Localize("DESC_COMPOSE_NC_TITLE"),
                                        Localization::Localize("DESC_COMPOSE_NC_DESC"),
                                        Localization::Localize("OK"), Common::PopupType::POPUP_ERROR, this);
        return;
    }
    if (card == 0 || !TakeKey())
        return;
    mGarageState = STATE_GARAGE_COMPOUND;
    Show(panelBottom, false);
    mCost = 0;
    std::array<int32_t, 3>& places = compoundCardNoArray.Get();
    // Place 0 holds the base card, places 1 and 2 the materials, and 0 marks an empty place.
    places = {card, 0, 0};
    compoundDefaultCarType = CompoundSlotType(garageDataManager->GetGameCarInfo(card).get());
    // The base card is counted together with the materials. A total of 1 therefore means that no
    // material is placed, and picking the same card as a material has one copy less to draw on.
    mCompoundCardDic.Get().Set(card, 1);
    playerCardScrollList->RemoveScrollList();
    Show(panelCardList, false);
    // The card list's compound and build buttons go with the list: they stand over the picker's OK.
    Show(uiHaveCard, false);
    Show(panelCompound, true);
    SetLabel(UITools::FindChildComponent<UILabel>(ObjectOf(panelCompound), "UI-Default/UI-Gold/Label-Gold"),
             GarageTexts::Thousands(playerMgrInstance->GetPlayerCoin()));
    SetLabel(UITools::FindChildComponent<UILabel>(At(compoundViewObj, 0), "Label-Cost"), GarageTexts::Thousands(mCost));
    for (int32_t place = 0; place < 3; ++place) {
        Show(At(compoundCardTypeObj, place), false);
        compoundTypeArray.Get()[place] = -1;
        ShowCompoundCard(At(compoundObj, place), place, static_cast<int16_t>(places[place]));
    }
    mIsEnableKey = true;
}

void GarageUIManager::ShowCompoundTypeIconEffect() {
    using namespace garage_compound_picks;
    // All highlights are put out and rewound before any test, so the early return below leaves
    // none lit.
    for (int32_t place = 0; place < 3; ++place) {
        ResetHidden(UITools::FindChildComponent<UISprite>(At(compoundObj, place), "BlinkBG"));
        ResetHidden(UITools::FindChildComponent<UISprite>(At(compoundCardTypeObj, place), "Checkmark"));
    }
    const std::array<int32_t, 3>& places = compoundCardNoArray.Get();
    const std::array<int32_t, 3>& types = compoundTypeArray.Get();
    const bool isSameCar = GetBaseCarNo(places[0]) == GetBaseCarNo(places[1]) &&
                           GetBaseCarNo(places[0]) == GetBaseCarNo(places[2]);
    int32_t count = 0;
    for (const auto& [cardNo, copies] : mCompoundCardDic.Get())
        count += copies;
    // A total of 1 is the base card alone, with nothing to compare it to.
    if (count == 1)
        return;
    // The same car takes precedence over a shared type, so the two highlights do not appear
    // together. Types {2, 2, -1} pass, because the -1 at place 2 is skipped; {2, 4, -1} fail,
    // because a two-type car at place 1 or 2 rules the match out.
    bool isSharedType = !isSameCar;
    for (int32_t place = 1; place < 3; ++place)
        isSharedType = isSharedType && types[place] != 4 && (types[place] == -1 || types[place] == types[0]);
    for (int32_t place = 0; place < 3; ++place) {
        if (isSameCar)
            Show(UITools::FindChild(At(compoundObj, place), "BlinkBG"), true);
        // The mark goes on filled places; with two cards placed, the empty one stays unmarked.
        if (isSharedType)
            Show(UITools::FindChild(At(compoundCardTypeObj, place), "Checkmark"), places[place] != 0);
    }
}

void GarageUIManager::SelectCompoundCard(int16_t cardNo) {
    using namespace garage_compound_picks;
    if (cardNo == 0 || !TakeKey())
        return;
    // A new pick replaces the current one. RemoveCompoundCardFromList takes the key itself, so the
    // key is released for the call and held again afterwards; otherwise the removal would return
    // without doing anything.
    if (mSelectedCompoundCard != 0) {
        mIsEnableKey = true;
        RemoveCompoundCardFromList();
        mIsEnableKey = false;
    }
    CardCountDic& placed = mCompoundCardDic.Get();
    const int32_t owned = garageDataManager->GetCarCardCount(cardNo);
    const int32_t* copies = placed.Find(cardNo);
    // With 3 copies owned and 1 already placed, 2 are left: the pick raises the placed count to 2
    // and the list then shows 1. The copy used as the base card is among those subtracted.
    const int32_t left = owned - (copies != nullptr ? *copies : 0);
    if (left < 1) {
        mIsEnableKey = true;
        return;
    }
    placed.Set(cardNo, (copies != nullptr ? *copies : 0) + 1);
    mSelectedCompoundCard = cardNo;
    DrawCarTypeIcon(At(spriteCompoundCardTypeIcon, 0), At(spriteCompoundCardTypeIcon, 1),
                    garageDataManager->GetGameCarInfo(cardNo).get());
    playerCardScrollList->ChangeItemCount(cardNo, left - 1);
    const GameObject preview = UITools::FindChild(At(compoundViewObj, 1), "CardItem");
    Show(preview, true);
    SetCompoundCard(preview, cardNo);
    SetLabel(UITools::FindChildComponent<UILabel>(preview, "Label-Name"),
             Localization::Localize(GarageDataManager::GetCarName(cardNo)));
    // The overlay fills the place it was opened for: index 2 goes to place 2 and any other index
    // to place 1. The base card at place 0 is not touched here.
    compoundCardNoArray.Get()[mSelectCardIndex == 2 ? 2 : 1] = cardNo;
    SetCompoundPercent(false);
    mIsEnableKey = true;
}

void GarageUIManager::RemoveCompoundCardFromList() {
    using namespace garage_compound_picks;
    if (mSelectedCompoundCard == 0 || !TakeKey())
        return;
    CardCountDic& placed = mCompoundCardDic.Get();
    // If the card is no longer counted as placed there is no copy to give back, so the percentage
    // is refreshed and the key released.
    if (placed.Find(mSelectedCompoundCard) == nullptr) {
        SetCompoundPercent(false);
        mIsEnableKey = true;
        return;
    }
    const int32_t owned = garageDataManager->GetCarCardCount(mSelectedCompoundCard);
    // TakeOffOne returns the copies that remain placed, so 3 owned with 2 placed gives 3 - 1 = 2
    // for the list to show.
    const int32_t shown = owned - TakeOffOne(placed, mSelectedCompoundCard);
    Show(UITools::FindChild(At(compoundViewObj, 1), "CardItem"), false);
    DrawCarTypeIcon(At(spriteCompoundCardTypeIcon, 0), At(spriteCompoundCardTypeIcon, 1), nullptr);
    playerCardScrollList->ChangeItemCount(mSelectedCompoundCard, shown);
    mSelectedCompoundCard = 0;
    SetCompoundPercent(false);
    mIsEnableKey = true;
}

void GarageUIManager::RemoveCompoundCard1() {
    RemoveCompoundPlace(1);
}

void GarageUIManager::RemoveCompoundCard2() {
    RemoveCompoundPlace(2);
}

// Empties material place 1 or 2 and gives its copy back to the count. If the base card is the same
// card, its own copy stays counted: 2 becomes 1.
void GarageUIManager::RemoveCompoundPlace(int32_t place) {
    using namespace garage_compound_picks;
    if (!TakeKey())
        return;
    std::array<int32_t, 3>& places = compoundCardNoArray.Get();
    if (mCompoundCardDic.Get().Find(places[place]) == nullptr) {
        mIsEnableKey = true;
        return;
    }
    // The count is lowered before the place is cleared, because the card number is read from the
    // place.
    TakeOffOne(mCompoundCardDic.Get(), places[place]);
    places[place] = 0;
    compoundTypeArray.Get()[place] = -1;
    ShowCompoundCard(At(compoundObj, place), place, 0);
    mIsEnableKey = true;
}

} // namespace Game
