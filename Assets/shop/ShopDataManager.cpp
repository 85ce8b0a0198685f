// Assets/shop/ShopDataManager.cpp
// Every request follows the data store's pattern; a failed answer leaves the previous lists in
// place and reaches the screens as errorResult, but for the pack request, whose caller always hears.
#include "Assets/shop/ShopDataManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/item/ItemRequests.h"
#include "Assets/protocol/item/ItemRules.h"
#include "Assets/startup/GameManager.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace Game {

using namespace brask::protocol;
using brask::prop;

namespace {

// Sends the shop's requests to the game server and keeps the product and item tables of the
// answers for the screens. A table's answer passes through Failed, replaces the map and its key
// list in State, and only then raises its success event, so handlers read the new tables. Screens
// look up single records by number and get the lists as copies. The pack request and the store
// purchase keep no table here and answer through their caller's callback instead.
template <class Ans>
int32_t AnswerValue(const Ans& ans, int16_t key) {
    // An answer without its info block reads as 0, so a caller cannot tell it from a 0 that was
    // sent.
    return ans.GetAnswerInfo() != nullptr ? ans.GetAnswerInfo()->GetPropTable(key) : 0;
}

// The keys keep the map's own iteration order, which thereby becomes the order of the lists the
// screens read.
template <class Map>
std::vector<int16_t> KeysOf(const Map& map) {
    std::vector<int16_t> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

// Gives null both while no table has arrived and for a number the table lacks, so a caller must
// test the record before using it.
template <class Record>
std::shared_ptr<Record> Lookup(const std::shared_ptr<OrderedMap<int16_t, std::shared_ptr<Record>>>& map, int16_t key) {
    const std::shared_ptr<Record>* found = map != nullptr ? map->Find(key) : nullptr;
    return found != nullptr ? *found : nullptr;
}

// Returned by value, so a caller may go on walking its list while a new request drops or replaces
// the stored one; a list not yet loaded comes back empty.
std::vector<int16_t> CopyOf(const std::shared_ptr<std::vector<int16_t>>& list) {
    return list != nullptr ? *list : std::vector<int16_t>{};
}

// Practice and the local two-device match send the mission mode; the server offers their items free.
int32_t ItemRaceMode() {
    const int32_t mode = GameManager::mRaceMode;
    return mode == GameManager::RACE_PRACTICE || mode == GameManager::RACE_BLUETOOTH ? GameManager::RACE_MISSION
                                                                                     : mode;
}

// The values are matched by position, so their order must stay that of PlayerBalances' members.
// Without a data store the balances are the type's defaults.
PlayerBalances Balances(const DataStore* data) {
    if (data == nullptr)
        return {};
    return {data->playerStar(),      data->playerCoin(),       data->playerGasolineTank(),
            data->playerClanBadge(), data->playerGachaPoint(), data->playerClover()};
}

// The delivered money and cards go into the store before the caller hears the status.
void Deliver(const gc_ls_player_shop_product_buy_ans& ans) {
    DataStore* data = DataManager::GetStore();
    if (data == nullptr)
        return;
    // Money and cards are independent: a block the answer lacks leaves that part of the store as
    // it was.
    if (ans.GetMoneyInfo() != nullptr)
        data->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
    if (ans.GetCardTableInfo() != nullptr)
        data->UpdatePlayerCardInfoDic(ans.GetCardTableInfo()->GetCardTable());
}

} // namespace

void ShopDataManager::Construct() {
    dataMan = DataManager::get_instance();
}

// Taken again each time: a later scene's store replaces the one the manager was made with.
DataStore* ShopDataManager::Data() {
    dataMan = DataManager::get_instance();
    if (dataMan == nullptr)
        Tovrel::Logging::Log::Error("ShopDataManager: no data store has woken");
    return dataMan != nullptr ? &dataMan->Store() : nullptr;
}

// Raises errorResult itself before returning true, so a handler only has to leave; raising it
// again there would tell the screens twice.
bool ShopDataManager::Failed(int32_t result) {
    if (result == kResultSuccess)
        return false;
    InvokeIfSet(errorResult, result);
    return true;
}

void ShopDataManager::add_errorResult(ErrorResult* value) {
    AddHandler(errorResult, value);
}

void ShopDataManager::remove_errorResult(ErrorResult* value) {
    RemoveHandler(errorResult, value);
}

void ShopDataManager::RequestShopTable(int32_t itemType) {
    InitDataList();
    RequestClosure<gc_ls_game_shop_req, gc_ls_game_shop_ans>::SendOnOwnHeaderEveryResult(
        {{prop::buy_no, itemType}, {prop::platform_no, AuthConnector::platformNo}}, false,
        [this](const std::shared_ptr<gc_ls_game_shop_ans>& ans) { ShopTableResultHandler(*ans); });
}

void ShopDataManager::ShopTableResultHandler(const gc_ls_game_shop_ans& ans) {
    if (Failed(static_cast<int16_t>(ans.GetResult())))
        return;
    auto products = std::make_shared<ShopProductDic>();
    // An answer without a table still counts as success and leaves an empty map, not a null one,
    // so old products do not linger.
    if (ans.GetProductTableInfo() != nullptr)
        *products = ans.GetProductTableInfo()->GetInfoTable();
    // Map and list are replaced together from one answer, so each listed number has its entry in
    // the map.
    State().mProductDic = products;
    State().mProductList = std::make_shared<std::vector<int16_t>>(KeysOf(*products));
    InvokeIfSet(shopInfoResultSuccess);
}

std::shared_ptr<game_shop_product_info> ShopDataManager::GetItemInfo(int16_t itemIndex) {
    return Lookup(State().mProductDic, itemIndex);
}

std::vector<int16_t> ShopDataManager::get_productList() {
    return CopyOf(State().mProductList);
}

// Drops only the number list. Until the next successful answer get_productList is empty, while
// GetItemInfo still finds the products of the previous table.
void ShopDataManager::InitDataList() {
    State().mProductList.reset();
}

// A failed result reaches the caller as product number 0 with an empty store code, and errorResult
// is not raised. OnComplete is called without a test, so it must hold a function: an empty
// std::function throws when called.
void ShopDataManager::RequestPackItemInfo(std::function<void(int32_t, std::string)> OnComplete, int16_t packType) {
    RequestClosure<gc_ls_player_special_shop_req, gc_ls_player_special_shop_ans>::SendOnOwnHeaderEveryResult(
        {{prop::product_no, packType}, {prop::platform_no, AuthConnector::platformNo}}, true,
        [OnComplete = std::move(OnComplete)](const std::shared_ptr<gc_ls_player_special_shop_ans>& ans) {
            int32_t productNo = 0;
            std::string storeCode;
            if (static_cast<int16_t>(ans->GetResult()) == kResultSuccess) {
                productNo = AnswerValue(*ans, prop::product_no);
                storeCode = ToUTF8(ans->GetTextTable(prop::store_code));
            }
            OnComplete(productNo, storeCode);
        });
}

void ShopDataManager::SelectCarShopItemRequest() {
    RequestClosure<gc_ls_player_item_req, gc_ls_player_item_ans>::SendOnOwnHeaderEveryResult(
        {{prop::game_mode_no, ItemRaceMode()}}, true,
        [this](const std::shared_ptr<gc_ls_player_item_ans>& ans) { SelectCarShopItemResultHandler(*ans); });
}

void ShopDataManager::SelectCarShopItemResultHandler(const gc_ls_player_item_ans& ans) {
    if (Failed(static_cast<int16_t>(ans.GetResult())))
        return;
    const int32_t slotCount = AnswerValue(ans, prop::slot_count);
    auto items = std::make_shared<ShopItemDic>();
    if (const std::shared_ptr<game_shop_item_table_info>& table = ans.GetItemTableInfo()) {
        // Prices follow the actual race mode, not the one that was sent: practice asks with
        // RACE_MISSION but is priced as RACE_PRACTICE. This has to come before the item table is
        // taken over below, as it works on the answer's table. The mode is read when the answer
        // arrives, not when the request left.
        ItemRules::PriceItemsForMode(*table, GameManager::mRaceMode);
        *items = table->GetItemTable();
    }
    State().mSelectCarShopItemDic = items;
    State().mSelectCarShopItemList = std::make_shared<std::vector<int16_t>>(KeysOf(*State().mSelectCarShopItemDic));
    InvokeIfSet(selectCarShopInfoResultSuccess, slotCount,
                NewNativeBoxAs<ShopItemList>(State().mSelectCarShopItemList));
}

std::shared_ptr<game_shop_item_info> ShopDataManager::GetSelectCarShopItemInfo(int16_t itemIndex) {
    return Lookup(State().mSelectCarShopItemDic, itemIndex);
}

std::vector<int16_t> ShopDataManager::get_selectCarShopItemList() {
    return CopyOf(State().mSelectCarShopItemList);
}

// The slot's cost and the player's balance both come from the data store, so without one nothing
// is sent and neither event is raised.
void ShopDataManager::RequestBuySlot(int32_t slotCount) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    RequestClosure<gc_ls_player_buy_item_slot_req, gc_ls_player_buy_item_slot_ans>::SendOnOwnHeaderEveryResult(
        {{prop::cost_trophy, data->slotCost()}, {prop::trophy, data->playerStar()}, {prop::slot_count, slotCount}},
        true, [this](const std::shared_ptr<gc_ls_player_buy_item_slot_ans>& ans) { ResultBuySlotHandler(*ans); });
}

void ShopDataManager::ResultBuySlotHandler(const gc_ls_player_buy_item_slot_ans& ans) {
    if (Failed(static_cast<int16_t>(ans.GetResult())))
        return;
    const int32_t slotCount = AnswerValue(ans, prop::slot_count);
    // The new balance is stored before the event, so a handler that redraws the money reads the
    // amount after the purchase. If the store or the money block is missing, only this update is
    // skipped and the event still follows.
    if (DataStore* data = Data(); data != nullptr && ans.GetMoneyInfo() != nullptr)
        data->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
    InvokeIfSet(buySlotResultSuccess, slotCount);
}

// Unlike RequestBuySlot, this goes out even without a data store, with default balances, so a
// payment already made in the store is still handed over. OnComplete must hold a function, as it
// is called untested.
void ShopDataManager::RequestBuyProductItem(int16_t productNo, const std::string& productId,
                                            const std::string& signature, const std::string& receipt,
                                            BuyProductComplete OnComplete) {
    const StorePurchase purchase{productNo, ToUTF16(productId), ToUTF16(signature), ToUTF16(receipt)};
    NetSender<gc_ls_player_shop_product_buy_req, gc_ls_player_shop_product_buy_ans> sender;
    sender.GetReq()->CopyFrom(*ItemRequests::ShopProductBuy(purchase, AuthConnector::platformNo,
                                                            Balances(DataManager::GetStore())));
    sender.Send(
        [OnComplete = std::move(OnComplete)](const std::shared_ptr<gc_ls_player_shop_product_buy_ans>& ans) {
            const int16_t result = static_cast<int16_t>(ans->GetResult());
            // The first argument tells how to read the second: false comes with the server's
            // result code, true with the buy status. The two number ranges must not be mixed.
            if (result != kResultSuccess) {
                OnComplete(false, result);
                return;
            }
            const player_answer_info* info = ans->GetAnswerInfo().get();
            // A missing info block gives status 0, which lies outside the 1 to 3 that the limited
            // offer needs to finish its payment, although the call still reports true.
            const int32_t buyStatus = info != nullptr ? info->GetPropTable(prop::buy_status) : 0;
            Deliver(*ans);
            OnComplete(true, buyStatus);
        });
}

} // namespace Game
