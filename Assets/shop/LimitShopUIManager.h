// Assets/shop/LimitShopUIManager.h
#pragma once
// The limited offer a result screen makes after a failed race, on the result frame's
// "Panel-LimitSellerPopup": one store product with a bonus, sold through the store's purchase flow
// and handed to the game server like the shop's. The gate mIsEnableKey opens when the offer shows
// and stays closed once the buy button is pressed, so the offer is bought at most once per
// opening; every way out goes through CloseLimiteShop, which raises buyLimiteItemResult.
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

namespace brask::protocol {
class game_item_info;
class game_limited_item_info;
} // namespace brask::protocol

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct OnBackKeyEvent;
struct UIButton;
struct UILabel;

struct BuyLimiteItemResult : Delegate<void()> {};

struct LimitShopUIManager : Orvex::ScriptBehaviourLayout {
    // Common.PopupType values this pop-up opens.
    enum PopupType : int32_t {
        POPUP_LIMITED_RESULT = 0,
        POPUP_ERROR = 1,
        POPUP_PAY_FAIL_RELOGIN = PurchasePopups::kPayFailRelogin,
        POPUP_GAMECENTER = 61,
    };

    static inline PopupUIManager* popupUIManager = nullptr;

    OrvexEngine::GameObject uiDefault;
    UILabel* labelItem1Count;
    UILabel* labelItem1Percent;
    UILabel* labelItemCost;
    UIButton* closeBtn;
    UIButton* buyBtn;
    NativeHandle<std::shared_ptr<brask::protocol::game_limited_item_info>> mLimitItemInfo;
    NativeHandle<std::shared_ptr<brask::protocol::game_item_info>> mLimitedItemDetailInfo;
    bool mIsEnableKey;
    bool isOpenShop;
    int16_t mSelectItemNo;
    Orvex::ManagedString* mSelectItemID;
    int32_t bonusCount;
    int32_t itemCount1;
    Orvex::ManagedString* mSelectItemName;
    int32_t mSelectItemCost;
    Orvex::ManagedString* mIOSItemTransactionID;
    bool mIsPaidItem;
    BuyLimiteItemResult* buyLimiteItemResult;
    // The handlers as subscribed, kept to take them off again.
    OnBackKeyEvent* m_onBackKey;
    PopupSubscription m_popupSubscription;
    PurchaseSubscription m_purchaseSubscription;

    void add_buyLimiteItemResult(BuyLimiteItemResult* value) { AddHandler(buyLimiteItemResult, value); }
    void remove_buyLimiteItemResult(BuyLimiteItemResult* value) { RemoveHandler(buyLimiteItemResult, value); }

    // Puts the result screens' offer door in place, once the shop's scripts are registered.
    static void InstallDoor();

    void Construct();
    void Start();
    void OnDestroy();
    void Finalize();

    void OpenLimiteShop(const brask::protocol::game_limited_item_info& itemInfo,
                        const brask::protocol::game_item_info& itemDetailInfo);
    void BuyLimiteItem();
    void CloseLimiteShop();
    void BackEvent();

    void ShowProductItemSuccess(Orvex::ManagedString* receipt, Orvex::ManagedString* signature);
    void ShowProductItemFail(Orvex::ManagedString* errorCode);
    void ShowProductItemFinish();
    void ShowProductItemCancel();
    // The server's answer to the hand-over; only an accepted status of 1 to 3 finishes the payment.
    void CheckBuyResult(bool accepted, int32_t buyStatus);
    void OpenShopResultPopup();

    void PushSinglePopupBtn(int32_t popupType);
    void PushPopupCloseBtn(int32_t popupType);
    void PushPopupLeftBtn(int32_t popupType);
    void PushPopupRightBtn(int32_t popupType);

private:
    void Subscribe();
    void Unsubscribe();
    void ShowOffer(bool shown);
};

} // namespace Game
