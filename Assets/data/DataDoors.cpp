// Assets/data/DataDoors.cpp
#include "Assets/data/DataDoors.h"

#include "Assets/data/RaceData.h"

namespace Game {

// Answers Normal for every mode number and stands in this source file because the header only
// forward-declares RaceMode.
RaceMode IRaceManager::GetRaceMode(int32_t) {
    return RaceMode::Normal;
}

} // namespace Game
