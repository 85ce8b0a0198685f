// Assets/data/RaceData.cpp
#include "Assets/data/RaceData.h"

#include <algorithm>

namespace Game {

RaceData::RaceData(int32_t p_numOfPlayer)
    : numOfPlayer(p_numOfPlayer),
      startPosition(static_cast<size_t>(std::max(p_numOfPlayer, 0)), 0),
      finishedPosition(startPosition.size(), 0),
      raceTime(startPosition.size(), 0.0f),
      bestLapTime(startPosition.size(), 0.0f),
      pickupProbability{0, 1, 0, 1, 0, 1, 0, 1} {}

} // namespace Game
