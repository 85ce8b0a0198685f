// Assets/race/control/RaceOrder.h
#pragma once
// The race order of one race: a record per car kept sorted by progress, each car's place, and the
// engine time at which each car's current lap began. A marker report goes in; what it changed
// comes out, for the race controller to act on (place display, lap bookkeeping, finish).
#include "Assets/race/control/CarLapInfo.h"

#include <cstdint>
#include <vector>

namespace Game {

class RaceOrder {
public:
    struct Progress {
        // False when the report was dropped: an unknown car, no gain, or a finished car.
        bool counted = false;
        int32_t place = 0;
        int32_t lapsBefore = 0;
        int32_t laps = 0;
        bool LapCompleted() const { return counted && laps > lapsBefore; }
    };

    // One record a car, in grid order, each at -1 markers: cars that reach the first counted
    // marker sort ahead of those that have not.
    void Prepare(int32_t numOfPlayer);
    // Puts the car in the record of its grid slot.
    bool PlaceOnGrid(int32_t carNo, int32_t slot);

    // The car's new marker total; markersPerLap is the track's marker count.
    Progress Report(int32_t carNo, int32_t totalMarks, int32_t markersPerLap, int32_t totalLaps);

    int32_t Size() const { return static_cast<int32_t>(carLapInfoData.size()); }
    bool HasCar(int32_t carNo) const { return carNo >= 0 && carNo < Size(); }

    std::vector<CarLapInfo> carLapInfoData;
    std::vector<int32_t> currentCarToRank;
    std::vector<float> carLapStartTime;

private:
    void Sort();
};

} // namespace Game
