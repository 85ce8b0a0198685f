// Assets/race/car/RaceProgressDoor.h
#pragma once
// The car hands its lap-marker total to the race controller, which sits above the cars: the
// controller installs this door; the default drops the report.
#include <cstdint>

namespace Game {

class IRaceProgress {
public:
    virtual ~IRaceProgress() = default;
    virtual void SetCarRaceProgress(int32_t /*carNo*/, int32_t /*totalMarks*/) {}
};

IRaceProgress& GetRaceProgress();

} // namespace Game
