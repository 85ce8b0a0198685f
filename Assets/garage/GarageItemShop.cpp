// Assets/garage/GarageItemShop.cpp
// Race item shop: its closing and the purchase of a further item slot.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITable.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Object.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>

namespace Game {

// Named apart from its neighbours' helpers, which share its unity source.
namespace item_shop {

// Seconds from closing the shop, or from filling its list, until SetEnableKey runs and input
// returns.
constexpr float kKeyReturnSeconds = 0.5f;

// Entries whose object is already gone are skipped, and clearing the list afterwards means a
// second call finds nothing left to destroy.
void DestroyEntries(std::vector<OrvexEngine::GameObject>& entries) {
    for (const OrvexEngine::GameObject& entry : entries) {
        if (entry)
            OrvexEngine::Object::Destroy(entry);
    }
    entries.clear();
}

} // namespace item_shop

// Empties both entry lists and hides the panel without touching the input key, so CloseItemShop
// has to deal with the key itself.
void GarageUIManager::ClearItemShop() {
    item_shop::DestroyEntries(mItemSelectTableList.Get());
    item_shop::DestroyEntries(mItemTableList.Get());
    if (panelBuyItem != nullptr)
        OrvexEngine::ScriptBehaviour(panelBuyItem).gameObject().SetActive(false);
}

void GarageUIManager::OpenItemShop() {
    if (!TakeKey())
        return;
    // A car number below 1 means no car is chosen. In rent mode a car alone is not enough: the
    // user it is rented from must be chosen too.
    if (mSelectCarNo < 1 || (mIsRentMode && mSelectRentUserNo == 0)) {
        if (popupUIManager != nullptr)
            popupUIManager->OpenSinglePopup(Localization::Localize("POPUP_SELECT_CAR_ERROR_TITLE"),
                                            Localization::Localize("POPUP_SELECT_CAR_ERROR_NO_CHOISE_DESC"),
                                            Localization::Localize("OK"), Common::PopupType::POPUP_ERROR,
                                            this);
        return;
    }
    // A rented car skips the gasoline check. An own car goes on when its gasoline equals the
    // expected use, since the comparison is strict: with 30 expected, 30 left passes and 29 opens
    // the refuelling panel. A car that is not found counts as having 0.
    if (!mIsRentMode) {
        const std::shared_ptr<brask::protocol::player_car_info> car =
            garageDataManager != nullptr ? garageDataManager->GetPlayerCarInfo(mSelectCarNo) : nullptr;
        mCurRemainGas = car != nullptr ? car->GetPropTable(brask::prop::car_gasoline) : 0;
        if (garageDataManager != nullptr && garageDataManager->GetExpectConsumeGas(mSelectCarNo) > mCurRemainGas) {
            // ChargeGasoline returns at once while mIsEnableKey is off, so the key taken above has
            // to be given back before the call. isForceOpenGas then stops the end of the fill from
            // opening the race car menu.
            mIsEnableKey = true;
            isForceOpenGas = true;
            ChargeGasoline();
            return;
        }
    }
    InitShopInfo();
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(true);
    if (shopDataManager != nullptr)
        shopDataManager->SelectCarShopItemRequest();
}

void GarageUIManager::CloseItemShop() {
    // A locked key makes this call do nothing, so code that closes the shop while it holds the key
    // must set mIsEnableKey first, as ShowSelectCarShopInfo does. The key is then off again until
    // the delayed SetEnableKey.
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    ClearItemShop();
    Game::Invoke<&GarageUIManager::SetEnableKey>(*this, item_shop::kKeyReturnSeconds);
}

// The input waits for the answer: a start sent meanwhile would state the stars from before the
// purchase, which the server refuses as data it no longer matches. An error's pop-up gives it back.
void GarageUIManager::RequestBuySlot() {
    // Checked before the key is locked: without a data manager no request goes out, and no answer
    // would come to unlock it.
    if (shopDataManager == nullptr)
        return;
    mIsEnableKey = false;
    shopDataManager->RequestBuySlot(mSlotCount);
}

void GarageUIManager::ShowShopBuyItemResult() {}

// A slot count beyond the covers, below 0, or an item beyond the entry patterns is the server's
// fault: the covers there are are hidden, and such an item is left out.
void GarageUIManager::ShowSelectCarShopInfo(int32_t result, ShopItemList* itemList) {
    using namespace GarageWidgets;
    // A null list and an empty one are treated alike: the shop closes instead of opening with
    // nothing to sell.
    const std::vector<int16_t>* items = itemList != nullptr ? itemList->Get() : nullptr;
    if (items == nullptr || items->empty()) {
        mIsEnableKey = true;
        CloseItemShop();
        return;
    }
    // In tutorial steps 1 and 3 the answer counts while mIsTutorialEnableKey is set. It is cleared
    // below, so a repeated answer finds it off and returns before adding a second set of entries.
    const int32_t step = TutorialStep();
    if (step == 3 || step == 1) {
        if (!mIsTutorialEnableKey) {
            mIsEnableKey = true;
            Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
            return;
        }
        if (step == 3)
            PartytrackPlugIn::SendEvent(static_cast<Activity>(31691));
        mIsTutorialEnableKey = false;
        Show(At(tutorialObject, 1), false);
        mIsTutorialComplete = true;
        ShowTutorialComment();
    }
    // The auto-drive group needs a mission or challenge race and tutorial step 0; in any other
    // case the normal group takes its place.
    const bool autoRace = (GameManager::mRaceMode == GameManager::RACE_MISSION ||
                           GameManager::mRaceMode == GameManager::RACE_CHALLENGE) &&
                          step == 0;
    Show(goAutoDriveGroup, autoRace);
    Show(goNormalDriveGroup, !autoRace);
    Show(panelBuyItem, true);
    // The answer's result is used here as the slot count, not as an error code.
    SetSlotCount(result);
    // The first item's price decides for the whole list: if it is negative, the shop closes again
    // before an entry is made. The panel is already visible by now, and CloseItemShop hides it
    // through ClearItemShop.
    if (GetRaceItemPrice(items->front()) < 0) {
        mIsEnableKey = true;
        CloseItemShop();
        return;
    }
    ShowItemDescription(items->front());
    PlayerDataManager* player = PlayerDataManager::get_instance();
    // In practice and Bluetooth races the stock is not looked up; it counts as 0, which leaves the
    // count label blank.
    const bool stockShown = GameManager::mRaceMode != GameManager::RACE_PRACTICE &&
                            GameManager::mRaceMode != GameManager::RACE_BLUETOOTH && player != nullptr;
    const OrvexEngine::GameObject table = ObjectOf(tableItemList);
    bool cheer = false;
    for (const int16_t itemNo : *items) {
        // Item numbers map to patterns by their offset from 22600, counted from 1: 22601 takes
        // index 0 and 22604 takes index 3.
        const OrvexEngine::GameObject pattern = At(raceItemObj, itemNo % 22600 - 1);
        if (!pattern || !table) {
            Tovrel::Logging::Log::Error("GarageUIManager: the shop offers race item " + std::to_string(itemNo) +
                                        ", which has no entry");
            continue;
        }
        // Set after the pattern check, so an offered 22604 that has no pattern still gets the
        // greyed entry below.
        cheer = cheer || itemNo == 22604;
        const OrvexEngine::GameObject entry = UITools::AddChild(table, pattern);
        Show(entry, true);
        const int32_t stock = stockShown ? player->GetPlayerItemCount(itemNo) : 0;
        SetLabel(UITools::FindChildComponent<UILabel>(entry, "Label-Count"), stock >= 1 ? "x" + std::to_string(stock) : "");
        // Recording the clone is what lets ClearItemShop destroy it later; an unrecorded one would
        // stay in the table after the shop closes.
        mItemTableList.Get().push_back(entry);
    }
    if (!cheer && disableTeamBuffItem && table) {
        const OrvexEngine::GameObject greyed = UITools::AddChild(table, disableTeamBuffItem);
        Show(greyed, true);
        mItemTableList.Get().push_back(greyed);
    }
    // Laid out once, after the last child is added, so that the greyed entry gets its place as
    // well.
    if (tableItemList != nullptr)
        tableItemList->Reposition();
    Game::Invoke<&GarageUIManager::SetEnableKey>(*this, item_shop::kKeyReturnSeconds);
}

// Gives back at once the key that RequestBuySlot locked, with no delay as there is on opening or
// closing.
void GarageUIManager::ShowBuySlotResultSuccess(int32_t slotCount) {
    SetSlotCount(slotCount);
    mIsEnableKey = true;
}

} // namespace Game
