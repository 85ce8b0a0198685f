// Assets/race_ui/results/CoinShopEntries.h
#pragma once
// The gacha data manager's coin-shop entries as the level-up pop-up reads them, and the entry it
// marks as new: the shop's area sits above this one and installs these calls through the
// module-interface registry. Until it does, the default holds no entry, so no level opens one, and
// keeps each card it was asked to mark.
#include "Assets/net/Wave/InsertionOrderedMap.h"
#include "Assets/protocol/item/player_card_coin_shop_info.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Game {

class CoinShopEntries {
public:
    using CoinShopInfo = Tovrel::Wave::InsertionOrderedMap<int16_t, std::shared_ptr<brask::protocol::player_card_coin_shop_info>>;

    virtual ~CoinShopEntries() = default;

    // coinShopInfoDic, in the shop's order; null without one.
    virtual const CoinShopInfo* coinShopInfoDic() { return nullptr; }
    // isCoinShopNeedNewBtn: the card of a newly opened entry, which the shop marks as new.
    virtual void isCoinShopNeedNewBtn(int32_t cardNo) { marked.push_back(cardNo); }

    std::vector<int32_t> marked;
};

} // namespace Game
