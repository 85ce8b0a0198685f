// Assets/garage_data/Tests/GarageDataManagerTests.cpp
// The manager's lookups into the store and the data store's garage door.
#include "Assets/garage_data/Tests/GarageScene.h"

#include "Assets/protocol/garage/game_car_info.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

TEST_F(GarageTest, OneManagerAnswersFromTheStore) {
    EXPECT_EQ(GarageDataManager::get_instance(), &Garage());
    EXPECT_EQ(Garage().dataMan, DataManager::get_instance());
    EXPECT_EQ(GarageDataManager::rentCarLevel, 0);

    EXPECT_EQ(Garage().GetGameCarInfo(1231), nullptr) << "no car table yet";
    TableCar(1231, {{472, 1}});
    const auto car = Garage().GetGameCarInfo(1231);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetPropTable(472), 1);
    EXPECT_EQ(Garage().GetGameCarInfo(1241), nullptr);
}

TEST_F(GarageTest, StoreDoorAsksTheManager) {
    IGarageDataManager& door = Orvex::GetModuleInterface<IGarageDataManager>();
    TableCards({1231, 2999, 1998});
    HoldCard(1231, 3);
    EXPECT_TRUE(door.IsExpCard(1998));
    EXPECT_FALSE(door.IsExpCard(1997));
    EXPECT_TRUE(door.IsValidCarCard(1231));
    EXPECT_FALSE(door.IsValidCarCard(2999)) << "a joker is no car card even in the table";
    EXPECT_FALSE(door.IsValidCarCard(1998));
    EXPECT_FALSE(door.IsValidCarCard(1241));
    EXPECT_EQ(door.GetCarCardCount(1231), 3);
    EXPECT_EQ(door.GetCarCardCount(1241), 0);
    door.targetEffectCarNo(4231);
    EXPECT_EQ(GarageDataManager::targetEffectCarNo, 4231);
}

} // namespace
} // namespace Game
