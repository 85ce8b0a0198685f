// Assets/protocol/item/ItemRequests.h
#pragma once
// The item family's request forms, for the shop and gacha managers that send them: each header
// holds the operation's keys in the order the server reads them with compressing = 1 last, and
// every player request carries a money record of the balances the client holds.
#include "Assets/protocol/garage/GarageRequests.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brask::protocol {

class game_scout_table_info;
class gc_ls_game_gacha_table_req;
class gc_ls_game_shop_req;
class gc_ls_player_badge_gacha_run_req;
class gc_ls_player_buy_coin_shop_card_req;
class gc_ls_player_buy_item_slot_req;
class gc_ls_player_coin_shop_item_req;
class gc_ls_player_gacha_run_req;
class gc_ls_player_item_req;
class gc_ls_player_scout_run_req;
class gc_ls_player_shop_product_buy_req;
class gc_ls_player_special_shop_req;

// A completed store purchase as the store hands it back; receipt and signature are secrets,
// carried to the server and never logged.
struct StorePurchase {
    // The shop's product number; 0 sends none.
    int16_t productNo = 0;
    std::u16string storeCode;
    std::u16string signature;
    std::u16string receipt;
};

class ItemRequests {
public:
    // The race modes that send 490 as their game mode, their items being free.
    static constexpr int32_t kRacePractice = 499;
    static constexpr int32_t kRaceBluetooth = 500;

    static std::shared_ptr<gc_ls_game_gacha_table_req> GachaTable();
    static std::shared_ptr<gc_ls_game_shop_req> Shop(int32_t category, int16_t platformNo);

    static std::shared_ptr<gc_ls_player_gacha_run_req> GachaRun(int32_t gachaNo, int32_t gachaTutorial,
                                                                int32_t gachaPoolNo, int32_t count, bool withClover,
                                                                const PlayerBalances& balances);
    // The kind's six properties copied from the stored scout table; none when the kind is absent.
    static std::shared_ptr<gc_ls_player_scout_run_req> ScoutRun(const game_scout_table_info& scouts, int16_t kind,
                                                                const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_badge_gacha_run_req> BadgeGachaRun(int32_t costClanBadge, int32_t clanBadge,
                                                                           const PlayerBalances& balances);

    static std::shared_ptr<gc_ls_player_shop_product_buy_req> ShopProductBuy(const StorePurchase& purchase,
                                                                             int16_t platformNo,
                                                                             const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_item_req> PlayerItems(int32_t raceMode, const PlayerBalances& balances);
    // slotCost is the game configuration's slot price in stars, stars the player's.
    static std::shared_ptr<gc_ls_player_buy_item_slot_req> BuyItemSlot(int32_t slotCost, int32_t stars,
                                                                       int32_t slotCount,
                                                                       const PlayerBalances& balances);

    static std::shared_ptr<gc_ls_player_coin_shop_item_req> CoinShop(const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_buy_coin_shop_card_req> BuyCoinShopCard(int32_t index, int16_t cardNo,
                                                                                int32_t cost,
                                                                                const PlayerBalances& balances);
    static std::shared_ptr<gc_ls_player_special_shop_req> SpecialShop(int16_t packType, int16_t platformNo,
                                                                      const PlayerBalances& balances);
};

} // namespace brask::protocol
