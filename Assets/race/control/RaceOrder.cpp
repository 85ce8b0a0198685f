/*
 * Keeps two tables in step: records sorted by progress, and each car's place among them. Prepare
 * sizes both, PlaceOnGrid changes the starting places, and Report finds a car's record through its
 * place, updates it and re-sorts.
 */
#include "Assets/race/control/RaceOrder.h"

#include <algorithm>

namespace Game {

void RaceOrder::Prepare(int32_t numOfPlayer) {
    // A negative count becomes 0, leaving empty tables in which HasCar refuses any number.
    const size_t cars = static_cast<size_t>(std::max(numOfPlayer, 0));
    carLapStartTime.assign(cars, 0.0f);
    carLapInfoData.assign(cars, CarLapInfo{});
    currentCarToRank.assign(cars, 0);
    for (size_t car = 0; car < cars; ++car) {
        const auto number = static_cast<int32_t>(car);
        carLapInfoData[car] = CarLapInfo{-1, number, number};
        currentCarToRank[car] = number;
    }
}

bool RaceOrder::PlaceOnGrid(int32_t carNo, int32_t slot) {
    if (!HasCar(carNo) || !HasCar(slot))
        return false;
    // Both directions are written together, as Report looks up the record by place. Sending car 2
    // to slot 0 sets its place to 0 and record 0's carNo to 2.
    currentCarToRank[static_cast<size_t>(carNo)] = slot;
    carLapInfoData[static_cast<size_t>(slot)].carNo = carNo;
    return true;
}

void RaceOrder::Sort() {
    std::sort(carLapInfoData.begin(), carLapInfoData.end(),
              [](const CarLapInfo& a, const CarLapInfo& b) { return a.CompareTo(b) < 0; });
    for (size_t place = 0; place < carLapInfoData.size(); ++place) {
        CarLapInfo& info = carLapInfoData[place];
        info.index = static_cast<int32_t>(place);
        if (HasCar(info.carNo))
            currentCarToRank[static_cast<size_t>(info.carNo)] = static_cast<int32_t>(place);
    }
}

RaceOrder::Progress RaceOrder::Report(int32_t carNo, int32_t totalMarks, int32_t markersPerLap,
                                      int32_t totalLaps) {
    Progress progress;
    if (!HasCar(carNo))
        return progress;
    CarLapInfo& info = carLapInfoData[static_cast<size_t>(currentCarToRank[static_cast<size_t>(carNo)])];
    // As the race has always done: with the marker count times the total, a report of 0 is
    // dropped once the car's count is 0.
    if (info.markersPassed >= markersPerLap * totalMarks)
        return progress;
    if (info.NumLapsCompleted(markersPerLap) == totalLaps)
        return progress;
    progress.counted = true;
    progress.lapsBefore = info.NumLapsCompleted(markersPerLap);
    info.markersPassed = totalMarks;
    Sort();
    // The sort may have moved another car's record to where info points, so place and laps are
    // read afresh through currentCarToRank.
    progress.place = currentCarToRank[static_cast<size_t>(carNo)];
    progress.laps = carLapInfoData[static_cast<size_t>(progress.place)].NumLapsCompleted(markersPerLap);
    return progress;
}

} // namespace Game
