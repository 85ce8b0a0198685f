// Assets/shop/IABManager.h
#pragma once
// The game's side of store purchases, one component kept across scene loads on the title scene's
// object "IABManager", the name the hub bridge sends its store answers to. At start-up it asks the
// game server for the store's product codes, the store for their prices, and hands every
// transaction left unfinished by an earlier run to the game server again, one at a time, before
// the main menu. For a shop screen it starts a payment, turns the store's answer into one of its
// events and finishes the transaction when the screen says the server has dealt with it.
// Receipts and transaction ids go to the game server only: nothing here logs or stores them.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "Assets/startup/IIABManager.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

class GoogleProductItem;

struct PurchaseItemSuccess : Delegate<void(Orvex::ManagedString* receipt, Orvex::ManagedString* info)> {};
struct PurchaseItemFail : Delegate<void(Orvex::ManagedString* errorCode)> {};
struct PurchaseItemCancel : Delegate<void()> {};
struct PurchaseItemFinish : Delegate<void()> {};

struct IABManager : PersistentSingleton<IABManager> {
    using PriceDictionary = std::map<std::string, std::string>;
    using PendingList = std::vector<nlohmann::json>;
    using ConsumeList = std::vector<GoogleProductItem>;

    // The store reported a cancel with this status; any other failure is an error.
    static constexpr int64_t kStatusCancelled = 2;
    // The other platform's initialisation status that skips the store's step.
    static constexpr int64_t kStatusSkipItemCheck = 955;
    // Client codes: a store message that cannot be read (start-up's Retry dialog), and a purchase
    // answer without its receipt or transaction, whose transaction stays open for recovery.
    static constexpr int64_t kMalformedStoreMessage = -9101;
    static constexpr int64_t kMalformedPurchaseAnswer = -9102;

    // 1 when the last product's store locale is "ko", else 0; the lobby's polling sends it.
    static inline int32_t& shopLocale = IIABManager::shopLocale;
    static inline bool isSkipItemCheck = false;

    NativeHandle<PriceDictionary> mPurchasePriceDic;
    bool mIsInitialed;
    int32_t consumeListIndex;
    NativeHandle<PendingList> inAppPurchaseList;
    NativeHandle<ConsumeList> consumeList;
    PurchaseItemSuccess* purchaseItemSuccess;
    PurchaseItemFail* purchaseItemFail;
    PurchaseItemCancel* purchaseItemCancel;
    PurchaseItemFinish* purchaseItemFinish;

    static IABManager* instance() { return GetInstance(); }
    // Whether a hand-over's answer finishes the transaction: the server accepted it with a buy
    // status of 1 or 2 (delivered) or 3 (not paid); anything else leaves it open for recovery.
    static bool FinishesTransaction(bool accepted, int32_t buyStatus) {
        return accepted && buyStatus >= 1 && buyStatus <= 3;
    }
    static bool IsPaidStatus(int32_t buyStatus) { return buyStatus != 3; }

    void add_purchaseItemSuccess(PurchaseItemSuccess* value) { AddHandler(purchaseItemSuccess, value); }
    void remove_purchaseItemSuccess(PurchaseItemSuccess* value) { RemoveHandler(purchaseItemSuccess, value); }
    void add_purchaseItemFail(PurchaseItemFail* value) { AddHandler(purchaseItemFail, value); }
    void remove_purchaseItemFail(PurchaseItemFail* value) { RemoveHandler(purchaseItemFail, value); }
    void add_purchaseItemCancel(PurchaseItemCancel* value) { AddHandler(purchaseItemCancel, value); }
    void remove_purchaseItemCancel(PurchaseItemCancel* value) { RemoveHandler(purchaseItemCancel, value); }
    void add_purchaseItemFinish(PurchaseItemFinish* value) { AddHandler(purchaseItemFinish, value); }
    void remove_purchaseItemFinish(PurchaseItemFinish* value) { RemoveHandler(purchaseItemFinish, value); }

    // Claims the instance and installs the start-up's door; a duplicate's object goes.
    void Awake();
    void OnDestroy();
    void Finalize();

    // The store's step of start-up, and of its retry.
    void InitStoreItemList();
    // Only sku is used: the other platform's store took the rest.
    void PurchaseItem(Orvex::ManagedString* sku, int16_t itemNo, Orvex::ManagedString* itemName, int32_t itemCost);
    void PurchaseFinish(Orvex::ManagedString* sku, Orvex::ManagedString* transactionID, bool isPaidItem);
    // Store product identifier to the store's localized price text.
    const PriceDictionary& purchasePriceDic();
    void InitializeStore();

    void ShowSuccessPopup();
    void ShowCancelPopup();
    void ShowErrorPopup(Orvex::ManagedString* code);
    void PurchaseSuccess(Orvex::ManagedString* receipt, Orvex::ManagedString* sig);

    // The hub bridge's store answers, reached by name on this object.
    void onProductData(Orvex::ManagedString* msg);
    void onFailedToProductData(Orvex::ManagedString* msg);
    void onPurchaseProductItem(Orvex::ManagedString* msg);
    void onFailedToPurchaseProductItem(Orvex::ManagedString* msg);
    void onFinishPendingTransactionsEx(Orvex::ManagedString* msg);
    void onConsumeProducts(Orvex::ManagedString* msg);

    // Each unfinished transaction in turn, handed to the game server; only an answer the server
    // accepted with a status of 1 to 3 finishes it (3 as not paid) and goes on to the next.
    void CheckConsumeListIOS();
    void CheckedConsumeIOS(bool accepted, int32_t buyStatus);

    // The other platform's store answers; nothing sends them on this one.
    void onIABInit(Orvex::ManagedString* msg);
    void onFailedToIABInit(Orvex::ManagedString* msg);
    void onQueryInventory(Orvex::ManagedString* msg);
    void onFailedToQueryInventory(Orvex::ManagedString* msg);
    void onPurchaseProduct(Orvex::ManagedString* msg);
    void onFailedToPurchaseProduct(Orvex::ManagedString* msg);
    void onConsumeProduct(Orvex::ManagedString* msg);
    void onFailedToConsumeProduct(Orvex::ManagedString* msg);
    void onFailedToConsumeProducts(Orvex::ManagedString* msg);
    void onGetRejoinTimestamp(Orvex::ManagedString* msg);
    void onFailedToGetRejoinTimestamp(Orvex::ManagedString* msg);
    void CheckConsumeList();
    void CheckedConsume(bool accepted, int32_t buyStatus);
};

} // namespace Game
