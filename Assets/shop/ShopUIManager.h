// Assets/shop/ShopUIManager.h
#pragma once
// The shop screen on the main scene's "Panel-Shop": the gem shop's product list, the starter and
// monthly pack offers and the monthly pack's status. A product is sold through the store's purchase
// flow and handed to the game server; its result shows in the common pop-up. Every step the player
// starts passes the input gate mIsEnable and closes it; a shown list or offer, a cancelled payment
// and a pop-up's button open it again, but for the buy button of a buy pop-up.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/shop/PurchasePopups.h"
#include "Assets/shop/PurchaseSubscription.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
class game_shop_product_info;
} // namespace brask::protocol

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct ErrorResult;
struct OnBackKeyEvent;
struct RemainTimeClockManager;
struct ShopDataManager;
struct ShopInfoResultSuccess;
struct UITable;

struct ShopBuyItemResult : Delegate<void()> {};
struct ShopCloseButtnClicked : Delegate<void()> {};

struct ShopUIManager : Orvex::ScriptBehaviourLayout {
    // What is open: the gem shop, or one of the offers.
    static constexpr int16_t kTrophyShop = 0;
    static constexpr int16_t kStarterPack = 1001;
    static constexpr int16_t kMonthlyPack = 1010;
    // Common.PopupType values this screen opens.
    enum PopupType : int32_t {
        POPUP_PAY_CANCEL = 1,
        POPUP_INSUFFICIENT_GEM = 6,
        POPUP_ERROR = 7,
        POPUP_BUY = 17,
        POPUP_BUY_PACK = 18,
        POPUP_PAY_COMPLETE = 48,
        POPUP_PAY_FAIL_RELOGIN = PurchasePopups::kPayFailRelogin,
        POPUP_GAMECENTER = 61,
    };
    // The server's refusal for too few gems.
    static constexpr int32_t kNotEnoughGem = 22102;

    static inline PopupUIManager* popupUIManager = nullptr;
    static inline ShopDataManager* shopMgrInstance = nullptr;

    OrvexEngine::GameObject uiDefault;
    OrvexEngine::GameObject uiStarterPack;
    OrvexEngine::GameObject uiMonthlyPack;
    OrvexEngine::GameObject uiMonthlyPackInfo;
    UITable* uiTableView;
    OrvexEngine::GameObject shopItem;
    NativeHandle<std::vector<int16_t>> itemList;
    int16_t mSelectItemNo;
    Orvex::ManagedString* mSelectItemID;
    Orvex::ManagedString* mSelectItemName;
    int32_t mSelectItemCost;
    bool mIsEnable;
    bool isOpenShop;
    RemainTimeClockManager* m_scmSandClock;
    int16_t mShopItemType;
    bool isAddedDelegate;
    NativeHandle<std::vector<OrvexEngine::GameObject>> mTableList;
    NativeHandle<std::shared_ptr<brask::protocol::game_shop_product_info>> mSelectProductItemInfo;
    Orvex::ManagedString* mIOSItemTransactionID;
    bool mIsPaidItem;
    ShopBuyItemResult* shopBuyItemResult;
    ShopCloseButtnClicked* shopCloseButtnClicked;
    // The handlers as subscribed, kept to take them off again.
    ShopInfoResultSuccess* m_onShowShopList;
    ErrorResult* m_onErrorResult;
    OnBackKeyEvent* m_onBackKey;
    PopupSubscription m_popupSubscription;
    PurchaseSubscription m_purchaseSubscription;

    void add_shopBuyItemResult(ShopBuyItemResult* value) { AddHandler(shopBuyItemResult, value); }
    void remove_shopBuyItemResult(ShopBuyItemResult* value) { RemoveHandler(shopBuyItemResult, value); }
    void add_shopCloseButtnClicked(ShopCloseButtnClicked* value) { AddHandler(shopCloseButtnClicked, value); }
    void remove_shopCloseButtnClicked(ShopCloseButtnClicked* value) {
        RemoveHandler(shopCloseButtnClicked, value);
    }

    void Construct();
    void Start();
    void OnDestroy();
    void Finalize();

    void OpenTrophyShop();
    void OpenPackShop(int16_t itemType);
    void OpenMonthlyPackInfo(int32_t remainDay);
    void CloseShop();
    void BackEvent();

    void SelectShopItem(int16_t itemNo, Orvex::ManagedString* itemID, Orvex::ManagedString* itemName, int32_t itemCost);
    void OpenStarterPopup();
    void OpenMonthlyPopup();

    void ShowShopList();
    void OnPackInfo(int32_t itemNo, const std::string& itemID);
    void ShowProductItemSuccess(Orvex::ManagedString* receipt, Orvex::ManagedString* signature);
    void ShowProductItemFail(Orvex::ManagedString* errorCode);
    void ShowProductItemFinish();
    void ShowProductItemCancel();
    // The server's answer to the hand-over; only an accepted status of 1 to 3 finishes the payment.
    void OnCertificateResult(bool accepted, int32_t buyStatus);
    void ShowErrorResult(int32_t resultCode);

    void PushSinglePopupBtn(int32_t popupType);
    void PushPopupCloseBtn(int32_t popupType);
    void PushPopupLeftBtn(int32_t popupType);
    void PushPopupRightBtn(int32_t popupType);

    // The gate as other screens and tests read it.
    bool IsEnabled() const { return mIsEnable; }
    // The rows of the list shown, in order.
    const std::vector<OrvexEngine::GameObject>& Rows() { return mTableList.Get(); }

private:
    void RequestShopInfo(int32_t itemType);
    void Subscribe();
    void SubscribeBackKey();
    void OpenBuyPopup();
    void BuyItem();
    void CheckLoginStatue();
    void ClearItemList();
    void ShowRow(const OrvexEngine::GameObject& row, int16_t productNo);
    void ShowPackPanel(const OrvexEngine::GameObject& panel);
    void OpenPackPopup(const char* titleKey);
    void ReportPayment();
    void ShowFail(const std::string& errorCode);
    void ShowCompletePopup();
    // The shop's view that shows (the list or a pack's panel), which its pop-ups close with.
    OrvexEngine::GameObject ShownView() const;
    // Gate check: false while a step is in progress; otherwise the gate closes.
    bool TakeGate();
    void EndPurchaseSequence();
};

} // namespace Game
