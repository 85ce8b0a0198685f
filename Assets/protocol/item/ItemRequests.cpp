// Assets/protocol/item/ItemRequests.cpp
#include "Assets/protocol/item/ItemRequests.h"

#include "Assets/protocol/garage/RequestForm.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace brask::protocol {

// With no keys of its own, the header holds compressing alone.
std::shared_ptr<gc_ls_game_gacha_table_req> ItemRequests::GachaTable() {
    return GameRequest<gc_ls_game_gacha_table_req>({});
}

// A game request, so it carries no money record and needs no balances. The category travels under
// buy_no.
std::shared_ptr<gc_ls_game_shop_req> ItemRequests::Shop(int32_t category, int16_t platformNo) {
    return GameRequest<gc_ls_game_shop_req>({{prop::buy_no, category}, {prop::platform_no, platformNo}});
}

// The order of the braces is the order of the header. The clover key is sent in both cases, as 1
// or 0, and not left out when false.
std::shared_ptr<gc_ls_player_gacha_run_req> ItemRequests::GachaRun(int32_t gachaNo, int32_t gachaTutorial,
                                                                     int32_t gachaPoolNo, int32_t count,
                                                                     bool withClover, const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_gacha_run_req>({{prop::gacha_no, gachaNo},
                                                      {prop::gacha_tutorial, gachaTutorial},
                                                      {prop::gacha_pool_no, gachaPoolNo},
                                                      {prop::gacha_count, count},
                                                      {prop::with_clover, withClover ? 1 : 0}},
                                                     balances);
}

// The caller names a kind, and the cost, counts and bonus are copied from the scout table instead
// of being passed in. Returns null when the table has no such kind, so the result must be checked
// before use.
std::shared_ptr<gc_ls_player_scout_run_req> ItemRequests::ScoutRun(const game_scout_table_info& scouts, int16_t kind,
                                                                     const PlayerBalances& balances) {
    std::shared_ptr<game_scout_info> scout;
    if (!scouts.GetScoutTable(kind, scout))
        return nullptr;
    RequestKeys keys;
    // This list fixes the header order: the number, the cost item and its count, the scout count,
    // then the bonus item and its count.
    for (int16_t key : {prop::scout_no, prop::cost_no, prop::cost_count, prop::scout_count, prop::bonus_item_no,
                        prop::bonus_item_count})
        keys.emplace_back(key, scout->GetPropTable(key));
    return PlayerRequest<gc_ls_player_scout_run_req>(keys, balances);
}

std::shared_ptr<gc_ls_player_badge_gacha_run_req> ItemRequests::BadgeGachaRun(int32_t costClanBadge,
                                                                                int32_t clanBadge,
                                                                                const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_badge_gacha_run_req>(
        {{prop::cost_clan_badge, costClanBadge}, {prop::clan_badge, clanBadge}}, balances);
}

// Sends the purchase's numbers in the header and its store texts in a text table of the request,
// beside the money record.
std::shared_ptr<gc_ls_player_shop_product_buy_req> ItemRequests::ShopProductBuy(const StorePurchase& purchase,
                                                                                  int16_t platformNo,
                                                                                  const PlayerBalances& balances) {
    RequestKeys keys;
    // A product number of 0 means none: the key is left out and the header begins with
    // platform_no.
    if (purchase.productNo != 0)
        keys.emplace_back(prop::product_no, purchase.productNo);
    keys.emplace_back(prop::platform_no, platformNo);
    auto request = PlayerRequest<gc_ls_player_shop_product_buy_req>(keys, balances);
    // The texts are not header properties, so they are set on the finished request. All three are
    // set without a check for empty ones.
    request->SetTextTable(prop::receipt, purchase.receipt);
    request->SetTextTable(prop::signature, purchase.signature);
    request->SetTextTable(prop::store_code, purchase.storeCode);
    return request;
}

// Asks for the items of a race mode, which the header carries under game_mode_no.
std::shared_ptr<gc_ls_player_item_req> ItemRequests::PlayerItems(int32_t raceMode, const PlayerBalances& balances) {
    // Practice and Bluetooth races are sent as the stage mode; any other mode goes out unchanged.
    const bool free = raceMode == kRacePractice || raceMode == kRaceBluetooth;
    return PlayerRequest<gc_ls_player_item_req>({{prop::game_mode_no, free ? prop::game_mode_stage : raceMode}},
                                                balances);
}

// Both amounts are in trophies on the wire: slotCost goes under cost_trophy and stars under
// trophy. The two are adjacent integers, so swapping them in a call would still compile.
std::shared_ptr<gc_ls_player_buy_item_slot_req> ItemRequests::BuyItemSlot(int32_t slotCost, int32_t stars,
                                                                            int32_t slotCount,
                                                                            const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_buy_item_slot_req>(
        {{prop::cost_trophy, slotCost}, {prop::trophy, stars}, {prop::slot_count, slotCount}}, balances);
}

// No keys of its own, but unlike the gacha table request it is a player request and carries the
// balances.
std::shared_ptr<gc_ls_player_coin_shop_item_req> ItemRequests::CoinShop(const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_coin_shop_item_req>({}, balances);
}

// The header order is index, card, cost, the same as the parameters. The 16-bit card number is
// widened to the 32-bit property value.
std::shared_ptr<gc_ls_player_buy_coin_shop_card_req> ItemRequests::BuyCoinShopCard(int32_t index, int16_t cardNo,
                                                                                     int32_t cost,
                                                                                     const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_buy_coin_shop_card_req>(
        {{prop::index_no, index}, {prop::card_no, cardNo}, {prop::cost_coin, cost}}, balances);
}

// The pack type travels under product_no, the key that ShopProductBuy uses for a product's number.
std::shared_ptr<gc_ls_player_special_shop_req> ItemRequests::SpecialShop(int16_t packType, int16_t platformNo,
                                                                          const PlayerBalances& balances) {
    return PlayerRequest<gc_ls_player_special_shop_req>({{prop::product_no, packType}, {prop::platform_no, platformNo}},
                                                        balances);
}

} // namespace brask::protocol
