// Assets/protocol/item/ItemRules.h
#pragma once
// What the item family's answers mean to the gacha, scout, clan and shop managers that read them:
// one reading of each key, for every caller.
#include <cstdint>
#include <utility>
#include <vector>

namespace brask::protocol {

class game_scout_table_info;
class game_shop_item_table_info;
class gc_ls_player_badge_gacha_run_ans;
class player_answer_info;
class player_card_coin_shop_table_info;

// A badge draw's outcome as the clan manager takes it: the prize is 0, 0 on any result but 1.
struct BadgePrize {
    int32_t result = 0;
    int32_t key = 0;
    int32_t count = 0;
};

class ItemRules {
public:
    // The draw answer's cards revealed in order: its header's keys from 1001 to 9998, in the
    // header's order, with their values.
    static std::vector<std::pair<int16_t, int32_t>> DrawSequence(const player_answer_info& header);
    // The exchange ticket named by item_no, then a gacha-point, coin or evolve-item money entry,
    // then a card with its card_count, each later one replacing the earlier.
    static BadgePrize ReadBadgePrize(const gc_ls_player_badge_gacha_run_ans& answer);
    // A scout kind's cost_count and bonus_item_count; 0 when the stored table lacks the kind.
    static int32_t ScoutPrice(const game_scout_table_info& scouts, int16_t kind);
    static int32_t ScoutBonus(const game_scout_table_info& scouts, int16_t kind);
    // In a practice or a wireless race every item is free: cost_count becomes 0 in each.
    static void PriceItemsForMode(game_shop_item_table_info& items, int32_t raceMode);
    // The coin shop shows its new-offer mark while an offer is open at the player's level and
    // its card not yet gained.
    static bool CoinShopHasNewOffer(const player_card_coin_shop_table_info& shop, int32_t playerLevel);
};

} // namespace brask::protocol
