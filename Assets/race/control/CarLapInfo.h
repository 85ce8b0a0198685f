// Assets/race/control/CarLapInfo.h
#pragma once
// One car's record in the race order: lap markers passed going forward since the start, its car
// number and its place after the latest sort.
#include <cstdint>

namespace Game {

struct CarLapInfo {
    int32_t markersPassed = 0;
    int32_t carNo = 0;
    int32_t index = 0;

    // Truncating toward zero, so the -1 of a car that has not reached a counted marker is 0 laps;
    // 0 on a track without markers.
    int32_t NumLapsCompleted(int32_t markersPerLap) const {
        return markersPerLap > 0 ? markersPassed / markersPerLap : 0;
    }
    // More markers first; level cars keep the order of the previous sort by their index.
    int32_t CompareTo(const CarLapInfo& other) const {
        if (markersPassed != other.markersPassed)
            return other.markersPassed > markersPassed ? 1 : -1;
        return index < other.index ? -1 : (index > other.index ? 1 : 0);
    }
};

} // namespace Game
