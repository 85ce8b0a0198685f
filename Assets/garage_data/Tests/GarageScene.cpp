// Assets/garage_data/Tests/GarageScene.cpp
#include "Assets/garage_data/Tests/GarageScene.h"

#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/garage_data/Tests/GarageTables.h"

namespace Game {

// Registers the garage's script definitions before a test body runs and takes the manager
// singleton down afterwards. The builders in between forward to GarageTables with the fixture's
// own Store(). The destructor also zeroes two static fields, which outlive a test object, so that
// a value set by one test is not seen by the next.
GarageTest::GarageTest() {
    RegisterGarageDataScripts();
}

GarageTest::~GarageTest() {
    // The tables go with the test, not whenever the collector finalizes the manager.
    if (GarageDataManager* manager = GarageDataManager::s_Instance.load())
        manager->Finalize();
    // Comes after Finalize, which still needs the manager s_Instance points to.
    GarageDataManager::ReleaseInstance();
    GarageDataManager::rentCarLevel = 0;
    GarageDataManager::targetEffectCarNo = 0;
}

void GarageTest::TableCar(int16_t carNo, Properties properties, std::initializer_list<int16_t> caps) {
    GarageTables::TableCar(Store(), carNo, properties, caps);
}

void GarageTest::TableCards(std::initializer_list<int16_t> cardNos) {
    GarageTables::TableCards(Store(), cardNos);
}

void GarageTest::HoldCard(int16_t cardNo, int32_t count) {
    GarageTables::HoldCard(Store(), cardNo, count);
}

void GarageTest::HoldCar(int16_t carNo, Properties properties) {
    GarageTables::HoldCar(Store(), carNo, properties);
}

void GarageTest::TableCardBasis(std::initializer_list<std::pair<int16_t, int32_t>> cards) {
    GarageTables::TableCardBasis(Store(), cards);
}

} // namespace Game
