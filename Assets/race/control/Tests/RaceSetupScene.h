// Assets/race/control/Tests/RaceSetupScene.h
#pragma once
// The race manager beside the data store's component, the scene switcher and its loading screen,
// under the kit's stepped clock, with the store holding the player's cars, crew and the car table
// the set-ups read; record files go to a folder of the test's own.
#include "Assets/data/DataStore.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/race/control/RaceManager.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace brask::protocol {
class game_car_info;
class game_race_position_table_info;
} // namespace brask::protocol

namespace Game {

struct LoadingScreenController;

using Props = std::initializer_list<std::pair<int16_t, int32_t>>;

// A record of the property-table form holding the properties.
template <typename Record>
std::shared_ptr<Record> WithProps(Props props) {
    auto record = Record::New();
    for (const auto& [key, value] : props)
        record->SetPropTable(key, value);
    return record;
}

// A car whose level limits are these levels and whose statistics cover levels 1 to statLevels.
std::shared_ptr<brask::protocol::game_car_info> CarOfLevels(std::initializer_list<int32_t> limits,
                                                            int16_t statLevels);

// A start grid of (key, car number, level percentage) entries in that order.
struct GridEntry {
    int16_t key;
    int32_t carNo;
    int32_t levelPercent;
};
std::shared_ptr<brask::protocol::game_race_position_table_info> Grid(std::initializer_list<GridEntry> entries);

class RaceSetupTest : public testing::Test {
public:
    static constexpr int32_t kPlayerCar = 4011;
    static constexpr int32_t kPlayerCarLevel = 7;
    static constexpr int32_t kDriver = 31;
    static constexpr int32_t kMechanic = 42;

    RaceSetupTest();
    ~RaceSetupTest() override;

    DataStore& Store();
    RaceManager& Manager() { return *m_Manager; }
    // The prepared race; fails the test without one.
    RaceData& Race();
    // Whether the last set-up reached the main-to-race transition: the scene switcher then names the
    // race's track.
    bool Transitioned() const;
    // Adds a car to the car table.
    void AddCar(int32_t carNo, std::shared_ptr<brask::protocol::game_car_info> car);
    // Adds a car to the player's own, at that level.
    void Own(int32_t carNo, int32_t level);

    Orvex::TemporaryFolder m_Folder;
    std::unique_ptr<KitScene> m_Scene;
    RaceManager* m_Manager = nullptr;
    LoadingScreenController* m_Loading = nullptr;
};

} // namespace Game
