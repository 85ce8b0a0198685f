// Tools/GameServer/RaceItemCharge.h
#pragma once
#include <cstdint>
#include <vector>

namespace Orvex {

class ItemAnswers;

// A race start's items as the item shop gives and prices them, so that every family that starts
// races keeps the shop's one rule (ItemAnswers::RaceItemCost). Without a shop the items cost
// nothing, as a family answering on its own has none.
class RaceItemCharge {
public:
    void UseShop(ItemAnswers* shop) { m_Shop = shop; }
    // What the items cost a start of that game mode with the coins held; -1 when the shop
    // refuses them.
    int32_t Cost(int32_t gameMode, const std::vector<int16_t>& items, int32_t coins) const;
    // The same, with the items the shop gives taken: those held spent from the stock. A refusal
    // takes nothing.
    int32_t Take(int32_t gameMode, const std::vector<int16_t>& items, int32_t coins) const;

private:
    ItemAnswers* m_Shop = nullptr;
};

} // namespace Orvex
