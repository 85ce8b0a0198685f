// Assets/garage/GarageCardGrid.cpp
// The card list of the garage: opening it over the bottom bar with the player's filtered cards,
// and a tap on one of its cards.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {
namespace garage_card_grid {
using namespace GarageWidgets;
} // namespace garage_card_grid

void GarageUIManager::SubscribeCardGrid(GarageScrollList::ScrollListComplete*& handler,
                                        void (GarageUIManager::*complete)()) {
    if (handler == nullptr)
        handler = MakeDelegate<GarageScrollList::ScrollListComplete>(this, complete);
    // Once: a grid rebuilt before the last build completed would complete twice.
    playerCardScrollList->remove_scrollListComplete(handler);
    playerCardScrollList->add_scrollListComplete(handler);
}

void GarageUIManager::OpenCardList(bool isNewCard) {
    using namespace garage_card_grid;
    mIsNewCard = isNewCard;
    mGarageState = STATE_GARAGE_CARD_LIST;
    if (UIToggle* tab = At(toggleGarage, 1))
        tab->set_value(true);
    Show(panelGarage, false);
    garageScrollList->RemoveScrollList();
    const OrvexEngine::GameObject bottom = ObjectOf(panelBottom);
    Show(bottom, true);
    Show(UITools::FindChild(bottom, "UI-Default"), false);
    if (const OrvexEngine::GameObject carType = UITools::FindChild(bottom, "UI-CarType"))
        carType.transform().localPosition({72, 20, 0});
    Show(panelCardList, true);
    Show(uiHaveCard, true);
    Show(uiTuningCardInfo, false);
    SetLabel(labelCardListPlayerCoin, GarageTexts::Thousands(playerMgrInstance->GetPlayerCoin()));
    const std::vector<int16_t> cards = garageDataManager->GetPlayerCardList(cardFilterList.Get(), cardSpecList.Get());
    if (mSelectCardNo == 0 && !cards.empty())
        mSelectCardNo = cards.front();
    SubscribeCardGrid(m_onCardScrollListComplete, &GarageUIManager::CardScrollListComplete);
    playerCardScrollList->ShowCardScrollList(cards, mSelectCardCountDic.Get());
}

// The tune button: the selected car's tuning view once its level allows one.
void GarageUIManager::TuningCar() {
    using namespace garage_card_grid;
    if (mSelectCarNo <= 0 || !mIsEnableKey)
        return;
    Show(panelNoMatchCar, false);
    RequestTuningCarInfo();
}

// The card-list tab, which stands in the bottom bar the tuning view keeps: it opens from the main
// view only, never over another view.
void GarageUIManager::InitCardList() {
    if (mGarageState == STATE_GARAGE_MAIN)
        OpenCardList(false);
}

// A tap on a card: in the card list it is shown and priced for sale, while tuning it is picked.
void GarageUIManager::SelectCardItem(int32_t cardNo) {
    using namespace garage_card_grid;
    if (!mIsEnableKey || cardNo == -1)
        return;
    if (mGarageState == STATE_GARAGE_COMPOUND_DETAIL) {
        SelectCompoundCard(static_cast<int16_t>(cardNo));
        return;
    }
    if (mGarageState != STATE_GARAGE_CARD_LIST) {
        AddCard(cardNo);
        return;
    }
    SetLabel(labelSellCardCost, GarageTexts::Thousands(0));
    if (cardNo != mSelectCardNo) {
        mSelectCardNo = cardNo;
        ShowCarInfo(static_cast<int16_t>(cardNo));
    }
    const auto& engineer = mEngineerStateInfo.Get();
    mCost = garageDataManager->GetCardPrice(static_cast<int16_t>(cardNo),
                                            engineer != nullptr ? engineer->GetPropTable(brask::prop::card_sale_bonus) : 0);
    SetLabel(labelSellCardCost, GarageTexts::Thousands(mCost));
}

} // namespace Game
