// Assets/protocol/item/ItemRules.cpp
#include "Assets/protocol/item/ItemRules.h"

#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/item/ItemRequests.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace brask::protocol {
namespace {

// DrawSequence compares strictly against both bounds, so 1000 and 9999 themselves do not count as
// cards.
constexpr int16_t kCardStartNo = 1000;
constexpr int16_t kCardEndNo = 9999;

bool IsExchangeTicket(int32_t item) {
    return (item >= 16013 && item <= 16016) || (item >= 16024 && item <= 16026) || (item >= 16034 && item <= 16036);
}

bool IsMoneyPrize(int16_t key) {
    return key == prop::gacha_point || key == prop::coin || (key >= 22611 && key <= 22615);
}

int32_t ScoutValue(const game_scout_table_info& scouts, int16_t kind, int16_t key) {
    // The pointer is read only after GetScoutTable returns true; a missing kind yields 0 without
    // touching it.
    std::shared_ptr<game_scout_info> scout;
    return scouts.GetScoutTable(kind, scout) ? scout->GetPropTable(key) : 0;
}

} // namespace

std::vector<std::pair<int16_t, int32_t>> ItemRules::DrawSequence(const player_answer_info& header) {
    std::vector<std::pair<int16_t, int32_t>> sequence;
    // The header mixes card numbers with plain properties such as 302 and 747, and the range test
    // keeps those out of the reveal.
    for (const auto& [key, value] : header.GetPropTable()) {
        if (key > kCardStartNo && key < kCardEndNo)
            sequence.emplace_back(key, value);
    }
    return sequence;
}

BadgePrize ItemRules::ReadBadgePrize(const gc_ls_player_badge_gacha_run_ans& answer) {
    BadgePrize prize{answer.GetResult(), 0, 0};
    // Any other result returns before the answer's records are dereferenced.
    if (prize.result != 1)
        return prize;
    const player_answer_info& header = *answer.GetAnswerInfo();
    if (IsExchangeTicket(header.GetPropTable(prop::item_no))) {
        prize.key = header.GetPropTable(prop::item_no);
        prize.count = header.GetPropTable(prop::item_count);
    }
    // The count is the entry's own value, which for coins can be a balance: 1500 held and 500 won
    // reads as 2000. With several matching entries the last one stays.
    for (const auto& [key, value] : answer.GetMoneyInfo()->GetPropTable()) {
        if (IsMoneyPrize(key)) {
            prize.key = key;
            prize.count = value;
        }
    }
    for (const auto& [key, card] : answer.GetCardTableInfo()->GetCardTable()) {
        prize.key = key;
        prize.count = card->GetPropTable(prop::card_count);
    }
    return prize;
}

int32_t ItemRules::ScoutPrice(const game_scout_table_info& scouts, int16_t kind) {
    return ScoutValue(scouts, kind, prop::cost_count);
}

int32_t ItemRules::ScoutBonus(const game_scout_table_info& scouts, int16_t kind) {
    return ScoutValue(scouts, kind, prop::bonus_item_count);
}

void ItemRules::PriceItemsForMode(game_shop_item_table_info& items, int32_t raceMode) {
    if (raceMode != ItemRequests::kRacePractice && raceMode != ItemRequests::kRaceBluetooth)
        return;
    // The table holds pointers, so this writes into the caller's own items even through a const
    // reference.
    for (const auto& [index, item] : items.GetItemTable())
        item->SetPropTable(prop::cost_count, 0);
}

bool ItemRules::CoinShopHasNewOffer(const player_card_coin_shop_table_info& shop, int32_t playerLevel) {
    for (const auto& [index, offer] : shop.GetCoinShopTable()) {
        // The level test is inclusive: an offer opening at 3 counts for a player at level 3 or
        // above.
        if (offer->GetPropTable(prop::open_lv) <= playerLevel && offer->GetPropTable(prop::gain_card) == 0)
            return true;
    }
    return false;
}

} // namespace brask::protocol
