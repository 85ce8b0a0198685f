// Assets/garage/GarageScrollListCards.cpp
// The card grid: the player's cards in rows of eight with their counts and marks.
#include "Assets/garage/GarageScrollList.h"

namespace Game {

void GarageScrollList::ShowCardScrollList(const std::vector<int16_t>&, const CardCountDic&) {}

void GarageScrollList::ChangeItemCount(int32_t, int32_t) {}

bool GarageScrollList::AttachCardItem(int16_t, bool) {
    return false;
}

void GarageScrollList::ShowDummyCardScrollList(const std::vector<int16_t>&) {}

void GarageScrollList::ChangeDummuCount() {}

} // namespace Game
