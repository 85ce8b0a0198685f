// Assets/shop/ShopDataManager.h
#pragma once
// The shop's server requests and the lists they return: the product table of one shop, the store
// product behind a pack offer, the race items offered for the selected car and the purchase of item
// slots. Results reach the screens through four events, or the pack request's callback. Beside them
// the hand-over of a paid store purchase to the game server, which verifies its receipt and credits
// the player. A plain manager, made on first access and never replaced.
#include "Assets/data/DataStore.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/NativeBox.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
class game_shop_item_info;
class game_shop_product_info;
class gc_ls_game_shop_ans;
class gc_ls_player_buy_item_slot_ans;
class gc_ls_player_item_ans;
} // namespace brask::protocol

namespace Game {

struct DataManager;
struct ErrorResult;

// The selected car's item numbers, in the answer's order, as a script value.
struct ShopItemList : NativeBoxOf<std::vector<int16_t>> {};

struct ShopInfoResultSuccess : Delegate<void()> {};
struct SelectCarShopInfoResultSuccess : Delegate<void(int32_t, ShopItemList*)> {};
struct BuySlotResultSuccess : Delegate<void(int32_t)> {};

using ShopProductDic = OrderedMap<int16_t, std::shared_ptr<brask::protocol::game_shop_product_info>>;
using ShopItemDic = OrderedMap<int16_t, std::shared_ptr<brask::protocol::game_shop_item_info>>;

// The lists the answers fill; each is absent until its first successful answer.
struct ShopDataState {
    std::shared_ptr<ShopProductDic> mProductDic;
    std::shared_ptr<std::vector<int16_t>> mProductList;
    std::shared_ptr<ShopItemDic> mSelectCarShopItemDic;
    std::shared_ptr<std::vector<int16_t>> mSelectCarShopItemList;
};

struct ShopDataManager : Singleton<ShopDataManager> {
    // accepted: the server answered result 1, and buyStatus is its buy_status; otherwise buyStatus
    // is the refusal's result code.
    using BuyProductComplete = std::function<void(bool accepted, int32_t buyStatus)>;

    // When the starter pack offer closes and when the monthly pack resets, in seconds on the server
    // clock; the main screen's event polling writes them.
    static inline int64_t starterPackCloseTime = 0;
    static inline int64_t monthlyPackResetTime = 0;
    // The gem shop's number, sent as buy_no.
    static constexpr int32_t kTrophyShop = 314;

    DataManager* dataMan;
    ShopInfoResultSuccess* shopInfoResultSuccess;
    SelectCarShopInfoResultSuccess* selectCarShopInfoResultSuccess;
    BuySlotResultSuccess* buySlotResultSuccess;
    ErrorResult* errorResult;
    NativeHandle<ShopDataState> m_State;

    static ShopDataManager* get_instance() { return GetInstance(); }
    void Construct();
    void Finalize() { m_State.Release(); }
    ShopDataState& State() { return m_State.Get(); }

    void add_shopInfoResultSuccess(ShopInfoResultSuccess* value) { AddHandler(shopInfoResultSuccess, value); }
    void remove_shopInfoResultSuccess(ShopInfoResultSuccess* value) { RemoveHandler(shopInfoResultSuccess, value); }
    void add_selectCarShopInfoResultSuccess(SelectCarShopInfoResultSuccess* value) {
        AddHandler(selectCarShopInfoResultSuccess, value);
    }
    void remove_selectCarShopInfoResultSuccess(SelectCarShopInfoResultSuccess* value) {
        RemoveHandler(selectCarShopInfoResultSuccess, value);
    }
    void add_buySlotResultSuccess(BuySlotResultSuccess* value) { AddHandler(buySlotResultSuccess, value); }
    void remove_buySlotResultSuccess(BuySlotResultSuccess* value) { RemoveHandler(buySlotResultSuccess, value); }
    void add_errorResult(ErrorResult* value);
    void remove_errorResult(ErrorResult* value);

    // The product table of one shop (itemType is its number); shopInfoResultSuccess or errorResult.
    void RequestShopTable(int32_t itemType);
    // The product of that number in the last table, or null.
    std::shared_ptr<brask::protocol::game_shop_product_info> GetItemInfo(int16_t itemIndex);
    // The product numbers of the last table, in its order; empty while a request is out.
    std::vector<int16_t> get_productList();
    void InitDataList();
    // Which store product sells a pack offer: OnComplete(productNo, storeCode), (0, "") on failure.
    void RequestPackItemInfo(std::function<void(int32_t, std::string)> OnComplete, int16_t packType);
    // The items offered for the selected car in the current race mode.
    void SelectCarShopItemRequest();
    std::shared_ptr<brask::protocol::game_shop_item_info> GetSelectCarShopItemInfo(int16_t itemIndex);
    std::vector<int16_t> get_selectCarShopItemList();
    void RequestBuySlot(int32_t slotCount);
    // productNo 0 (a recovered transaction) sends no product number; the transaction id travels
    // as the signature. A request the sender gives up on calls nothing.
    static void RequestBuyProductItem(int16_t productNo, const std::string& productId, const std::string& signature,
                                      const std::string& receipt, BuyProductComplete OnComplete);

    void ShopTableResultHandler(const brask::protocol::gc_ls_game_shop_ans& ans);
    void SelectCarShopItemResultHandler(const brask::protocol::gc_ls_player_item_ans& ans);
    void ResultBuySlotHandler(const brask::protocol::gc_ls_player_buy_item_slot_ans& ans);

private:
    DataStore* Data();
    // errorResult with the code, when the answer failed; true then.
    bool Failed(int32_t result);
};

} // namespace Game
