// Assets/garage/GarageScrollList.cpp
// The car lists: the player's cars in groups of eight, the race's, the rent and the tutorial's,
// and the gasoline bar.
#include "Assets/garage/GarageScrollList.h"

namespace Game {

void GarageScrollList::InitInstance() {}

void GarageScrollList::OnDestroy() {}

void GarageScrollList::RemoveScrollList() {}

Orvex::ManagedCoroutine GarageScrollList::LoadCarIcon(UITexture*, Orvex::ManagedString*) {
    co_return;
}

void GarageScrollList::ShowCarScrollList(const std::vector<int16_t>&) {}

void GarageScrollList::SetTitleCar(int16_t) {}

bool GarageScrollList::ChangeOverLimitCount(int16_t) {
    return false;
}

bool GarageScrollList::AttachCarItem(int16_t) {
    return false;
}

void GarageScrollList::DetachCarItem(bool) {}

void GarageScrollList::ShowRaceCarScrollList(const std::vector<int16_t>&, const std::vector<int32_t>&) {}

void GarageScrollList::ShowRaceCarDummyScollList(const std::vector<int16_t>&, const std::vector<int32_t>&) {}

void GarageScrollList::ShowRentCarScrollList(const RentCarTable&, const std::vector<int32_t>&) {}

void GarageScrollList::AttachRentItem(int64_t) {}

void GarageScrollList::DetachRentItem() {}

void GarageScrollList::SpendGasBar(int32_t, int32_t, int32_t, int16_t) {}

void GarageScrollList::RunGasolineTimer() {}

} // namespace Game
