// Assets/shop/GachaCatalogue.cpp
// The list pages: the catalogue of the cars the chosen draw gives, its filter by grade and road
// type, and the card coin shop, whose bought card is revealed with the result effects.
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/shop/GachaUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/net/Common/Def.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupUIManager.h"

#include <algorithm>
#include <string>

namespace Game {
namespace gacha_catalogue {

// Runs the catalogue, its filter menu and the coin shop on one pattern: an entry method turns
// mIsEnableKey off, a scroll list is filled, and the list's completion handler turns the key on
// again. The filter menu edits filterList and specList, from which ShowCatalogueList computes the
// cars. A purchase goes from PurchaseCard through the data manager to PurchaseCoinShopResult,
// which reveals the card over the shop. CloseCoinShopEffect undoes that reveal and builds the shop
// list afresh. mOverLimitCost and mIsNewCard are shared with the card panels.
constexpr int32_t kRoadTypeCount = 4;
constexpr int32_t kCatalogueInfo = 2;
constexpr float kGrey = 0.5f;

// Gives null for a tab without a title of its own; ShowCatalogue then leaves the brackets empty.
const char* TitleKey(int16_t tab) {
    switch (tab) {
    case 1:
        return "TITLE_COUPON";
    case 2:
        return "TITLE_PREMIUM";
    case 3:
        return "TITLE_PIPKAR";
    case 4:
        return "TITLE_TARVIK";
    default:
        return nullptr;
    }
}

// Finds a toggle by its path under the menu, so Grade and 3 look for "CarSorting/Toggle-Grade3".
// Renaming the objects in the scene breaks this lookup.
UIToggle* SortingToggle(UIPanel* sorting, const char* kind, int32_t number) {
    return GachaWidgets::ChildOf<UIToggle>(
        GachaWidgets::ObjectOf(sorting),
        ("CarSorting/Toggle-" + std::string(kind) + std::to_string(number)).c_str());
}

bool Holds(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace gacha_catalogue

// Makes sure the handler is attached once, however often the page is opened. The reference
// parameter lets the delegate be created on first use and kept in the caller's member, so that the
// completion method can later detach the same one.
void GachaUIManager::SubscribeList(GachaScrollList* list, GachaScrollList::ScrollListComplete*& handler,
                                   void (GachaUIManager::*complete)()) {
    if (list == nullptr)
        return;
    if (handler == nullptr)
        handler = MakeDelegate<GachaScrollList::ScrollListComplete>(this, complete);
    // Removing before adding covers a list whose earlier run never reached its completion;
    // otherwise the handler would be attached twice.
    list->remove_scrollListComplete(handler);
    list->add_scrollListComplete(handler);
}

void GachaUIManager::ShowCatalogue() {
    using namespace gacha_catalogue;
    if (!mIsEnableKey)
        return;
    // Stays off until ShowScrollComplete, so a second tap cannot open the page again while the
    // list is filling.
    mIsEnableKey = false;
    mGachaState = STATE_GACHA_CATALOGUE;
    GachaWidgets::Show(panelCatalogue, true);
    const char* title = TitleKey(mGachaIndex);
    GachaWidgets::SetLabel(labelCatalogueTitle, Localization::Localize("TITLE_CATALOGUE") + "(" +
                                                    (title != nullptr ? Localization::Localize(title) : "") +
                                                    ")");
    for (int32_t page = 0; page < GachaWidgets::Count(gachaObject); ++page)
        GachaWidgets::Show(GachaWidgets::At(gachaObject, page), false);
    ShowCatalogueList();
}

// Also called by SaveCarSorting, with the page already open, so it leaves the panels and the title
// alone. The chosen draw in mGachaInfo must be set, as its card list is the source.
void GachaUIManager::ShowCatalogueList() {
    const std::vector<int16_t> cars = GachaDataManager::GetCarList(
        mGachaInfo.Get()->GetCardList(), filterList.Get(), specList.Get(), mGachaIndex);
    // Subscribed before the list is started, so that the completion is caught even if it comes
    // during the call below.
    SubscribeList(gachaScrollList, m_onCatalogueComplete, &GachaUIManager::ShowScrollComplete);
    if (gachaScrollList != nullptr)
        gachaScrollList->ShowGachaCatalogueScrollList(cars);
}

// The handler detaches itself, so it answers one filling of the list only.
void GachaUIManager::ShowScrollComplete() {
    if (gachaScrollList != nullptr)
        gachaScrollList->remove_scrollListComplete(m_onCatalogueComplete);
    mIsEnableKey = true;
}

void GachaUIManager::OpenSortingMenu() {
    using namespace gacha_catalogue;
    GachaWidgets::Show(panelSorting, true);
    // The menu has toggles for more grades than may be in use: those above MAX_CAR_GRADE are
    // hidden, and the others show whether the grade is in the present filter.
    for (int32_t grade = 1; grade <= Common::Def::TOGGLE_GRADE_COUNT; ++grade) {
        UIToggle* toggle = SortingToggle(panelSorting, "Grade", grade);
        if (grade - 1 >= Common::Def::MAX_CAR_GRADE)
            GachaWidgets::Show(toggle, false);
        else if (toggle != nullptr)
            toggle->set_value(Holds(filterList.Get(), grade));
    }
    for (int32_t type = 1; type <= gacha_catalogue::kRoadTypeCount; ++type)
        if (UIToggle* toggle = SortingToggle(panelSorting, "Type", type))
            toggle->set_value(Holds(specList.Get(), type));
}

// Rebuilds both lists from the toggles, in rising order and without duplicates. With no grade or
// no road type ticked, GetCarList finds no car and the catalogue comes up empty.
void GachaUIManager::SaveCarSorting() {
    using namespace gacha_catalogue;
    filterList.Get().clear();
    specList.Get().clear();
    for (int32_t grade = 1; grade - 1 < Common::Def::MAX_CAR_GRADE; ++grade)
        if (UIToggle* toggle = SortingToggle(panelSorting, "Grade", grade);
            toggle != nullptr && toggle->get_value())
            filterList.Get().push_back(grade);
    for (int32_t type = 1; type <= gacha_catalogue::kRoadTypeCount; ++type)
        if (UIToggle* toggle = SortingToggle(panelSorting, "Type", type);
            toggle != nullptr && toggle->get_value())
            specList.Get().push_back(type);
    CloseSortingMenu();
    // Turned off after the menu is closed, since the list is now filled again; ShowScrollComplete
    // turns it on.
    mIsEnableKey = false;
    ShowCatalogueList();
}

void GachaUIManager::OpenCoinShop() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    ShowCoinShopList();
}

// Does not test mIsEnableKey, because both callers, OpenCoinShop and CloseCoinShopEffect, have
// already turned it off. ShowCoinShopScrollComplete turns it on again.
void GachaUIManager::ShowCoinShopList() {
    using namespace gacha_catalogue;
    mGachaState = STATE_GACHA_COIN_SHOP;
    GachaWidgets::Show(panelCoinShop, true);
    // No card is picked when the page opens, so the info and buy buttons start disabled and grey
    // until SelectCardInShop enables them.
    for (int32_t at = 0; at < GachaWidgets::Count(btnCoinShop); ++at) {
        UIButton* button = GachaWidgets::At(btnCoinShop, at);
        if (button != nullptr)
            button->set_isEnabled(false);
        GachaWidgets::SetColour(GachaWidgets::ChildOf<UILabel>(GachaWidgets::ObjectOf(button), "Label"),
                                gacha_catalogue::kGrey);
    }
    if (CarDetailInfoScrollItemTrigger* trigger =
            selectCardInfoObj ? selectCardInfoObj.GetComponent<CarDetailInfoScrollItemTrigger>() : nullptr) {
        // Clears the car left from an earlier pick, so the details button does not refer to a card
        // of the previous visit.
        trigger->carNo = 0;
        trigger->carLv = 0;
        trigger->type = gacha_catalogue::kCatalogueInfo;
    }
    GachaWidgets::SetLabel(labelCoinShopGold, ShopTexts::Number(playerDataManager->GetPlayerCoin()));
    for (int32_t page = 0; page < GachaWidgets::Count(gachaObject); ++page)
        GachaWidgets::Show(GachaWidgets::At(gachaObject, page), false);
    SubscribeList(coinShopScrollList, m_onCoinShopComplete, &GachaUIManager::ShowCoinShopScrollComplete);
    const CoinShopInfoDic* offers = gachaDataManager->coinShopInfoDic();
    // If the shop has never been loaded, the list is given an empty dictionary, so that it still
    // runs.
    if (coinShopScrollList != nullptr)
        coinShopScrollList->ShowGachaCoinShopScrollList(offers != nullptr ? *offers : CoinShopInfoDic());
}

void GachaUIManager::ShowCoinShopScrollComplete() {
    if (coinShopScrollList != nullptr)
        coinShopScrollList->remove_scrollListComplete(m_onCoinShopComplete);
    mIsEnableKey = true;
}

// The key and the buy button go off before the request, so that a second tap cannot send the same
// purchase again.
void GachaUIManager::PurchaseCard() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    UIButton* buy = GachaWidgets::At(btnCoinShop, 1);
    if (buy != nullptr)
        buy->set_isEnabled(false);
    if (playerDataManager->GetPlayerCoin() < mCoinShopCardPrice) {
        // Nothing was sent, so the button returns to the state SelectCardInShop gave it.
        if (buy != nullptr)
            buy->set_isEnabled(mIsEnableBuy);
        popupUIManager->OpenChoosePopup(
            Localization::Localize("POPUP_INSUFFICIENT_COIN_TITLE"),
            Localization::Localize("POPUP_INSUFFICIENT_COIN_DESC"), Localization::Localize("OK"),
            Localization::Localize("CSUI_TITLE_CREW_SYSTEM"), POPUP_INSUFFICIENT_COIN, this);
        return;
    }
    // The answer can arrive after the screen is gone. The callback therefore carries this handle
    // and tests it before using the manager.
    const HeldBehaviour self(this);
    gachaDataManager->RequestCoinShopBuyItem(
        mSelectCoinShopIndex, static_cast<int16_t>(mCoinShopCardNo), mCoinShopCardPrice,
        [self](int32_t result, int32_t cardNo) {
            if (self)
                static_cast<GachaUIManager*>(self.GetLayout())->PurchaseCoinShopResult(result, cardNo);
        });
}

// The card on show is compared as the 16-bit number the coin shop keeps.
void GachaUIManager::PurchaseCoinShopResult(int32_t result, int32_t cardNo) {
    using namespace gacha_catalogue;
    if (result != 1) {
        ShowErrorResult(result);
        return;
    }
    // Buying the very card that was marked as new clears the mark; buying another leaves it.
    if (static_cast<int16_t>(cardNo) == static_cast<int16_t>(gachaDataManager->isCoinShopNeedNewBtn))
        gachaDataManager->isCoinShopNeedNewBtn = 0;
    // Set before the card is shown, because the face, the details and the result buttons all read
    // it.
    mResultCardNo = cardNo;
    if (coinShopScrollList != nullptr)
        coinShopScrollList->RemoveScrollList();
    GachaWidgets::Show(panelGachaEffect, true);
    GachaWidgets::Show(labelStart, false);
    if (particleObj) {
        GachaWidgets::Show(particleObj.gameObject(), true);
        particleObj.Play();
    }
    GachaWidgets::Show(targetCarTexture, true);
    StartOwnCoroutine(
        LoadCarIcon(targetCarTexture, Orvex::ManagedStringFromUTF8(std::to_string(cardNo).c_str())));
    // Camera 1 is raised to depth 1 for the reveal; CloseCoinShopEffect puts it back to -1.
    if (const OrvexEngine::Camera camera = GachaWidgets::At(effectCarmera, 1))
        camera.depth(1.0f);
    // Both calls are needed: the first shows the details and the second the face. The second also
    // refreshes mIsNewCard, which ShowCoinResultButtons reads.
    ShowGachaCard(true);
    ShowGachaCard(false);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kCoinShopButtons), true);
    ShowCoinResultButtons(cardNo);
    mIsOpenCoinShopEffect = true;
    mIsEnableKey = true;
}

// Chooses among three sets of buttons: a new card shows 0 and 2, an owned car whose cap can be
// raised shows 0 and 3, and otherwise only 1 is shown. Being new takes precedence over the cap
// raise.
void GachaUIManager::ShowCoinResultButtons(int32_t cardNo) {
    using namespace gacha_catalogue;
    // The base ends in 0 here, so card 1232 gives 1230 and the two cars tested are 1231 and 1232.
    // One of them being ready for a raise is enough.
    const int16_t base = static_cast<int16_t>(cardNo / 10 * 10);
    const bool overLimit = garageDataManager->GetCarEnableOverLimit(base + 1) != 0 ||
                           garageDataManager->GetCarEnableOverLimit(base + 2) != 0;
    bool shown[4] = {false, true, false, false};
    if (mIsNewCard) {
        shown[0] = shown[2] = true;
        shown[1] = false;
    } else if (overLimit) {
        mOverLimitCost = garageDataManager->IsEnableOverLimit(static_cast<int16_t>(mResultCardNo),
                                                              mEngineerStateInfo.Get().get());
        shown[0] = shown[3] = true;
        shown[1] = false;
    }
    for (int32_t at = 0; at < 4; ++at)
        GachaWidgets::Show(GachaWidgets::At(coinResultBtn, at), shown[at]);
}

void GachaUIManager::CloseCoinShopEffect() {
    using namespace gacha_catalogue;
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    // Hides the layers of the card and its buttons one by one, so that none is still visible when
    // the panel opens for the next purchase.
    for (const int32_t layer : {kCardFace, kCardDetails, kCarInfoCard, kCoinShopButtons})
        GachaWidgets::Show(GachaWidgets::At(uiEffectObj, layer), false);
    if (particleObj)
        particleObj.Stop();
    if (const OrvexEngine::Camera camera = GachaWidgets::At(effectCarmera, 1))
        camera.depth(-1.0f);
    GachaWidgets::Show(panelGachaEffect, false);
    mIsOpenCoinShopEffect = false;
    // The bought card has changed the offers and the coins, so the page is built again rather than
    // just uncovered. This also turns the key back on at its end.
    ShowCoinShopList();
}

} // namespace Game
