// Tools/GameServer/RaceItemCharge.cpp
#include "Tools/GameServer/RaceItemCharge.h"
#include "Tools/GameServer/ItemAnswers.h"

namespace Orvex {

// Prices a start's race items through the item shop, Take also spending their stock once the cost
// is 0 or more; without a shop both give 0.
int32_t RaceItemCharge::Cost(int32_t gameMode, const std::vector<int16_t>& items, int32_t coins) const {
    return m_Shop != nullptr ? m_Shop->RaceItemCost(gameMode, items, coins) : 0;
}

int32_t RaceItemCharge::Take(int32_t gameMode, const std::vector<int16_t>& items, int32_t coins) const {
    const int32_t cost = Cost(gameMode, items, coins);
    if (cost >= 0 && m_Shop != nullptr)
        m_Shop->SpendRaceItemStock(items);
    return cost;
}

} // namespace Orvex
