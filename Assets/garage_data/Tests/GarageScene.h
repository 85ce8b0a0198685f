// Assets/garage_data/Tests/GarageScene.h
#pragma once
// The data store's scene with the garage's assembly and its door, and small builders of the car
// and card tables the garage reads.
#include "Assets/data/Tests/DataStoreScene.h"
#include "Assets/garage_data/GarageDataManager.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace Game {

using Properties = std::initializer_list<std::pair<int16_t, int32_t>>;

class GarageTest : public DataStoreTest {
protected:
    GarageTest();
    ~GarageTest() override;

    GarageDataManager& Garage() { return *GarageDataManager::get_instance(); }
    // Car-table records with the given properties.
    void TableCar(int16_t carNo, Properties properties = {});
    // Card-table records without properties.
    void TableCards(std::initializer_list<int16_t> cardNos);
    // The player's card with its card_count.
    void HoldCard(int16_t cardNo, int32_t count);
    // The player's car with its car_lv.
    void HoldCar(int16_t carNo, int32_t level);
};

} // namespace Game
