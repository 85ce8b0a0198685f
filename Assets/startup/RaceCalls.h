// Assets/startup/RaceCalls.h
#pragma once
// What the sounds and the test bed ask of the race, which sits above the start-up and installs this
// through the module-interface registry: whether the race is paused, the note that the countdown
// sound is gone, and the race the test bed prepares. Until it does, nothing is paused and no race
// is taken.
#include <memory>

namespace Game {

class RaceData;

class RaceCalls {
public:
    RaceCalls() = default;
    RaceCalls(const RaceCalls&) = delete;
    RaceCalls& operator=(const RaceCalls&) = delete;
    virtual ~RaceCalls() = default;

    virtual bool IsGamePaused() { return false; }
    virtual void ClearSoundState() {}
    // The race set-up's next race; false when there is no set-up to hold it.
    virtual bool SetRaceData(std::shared_ptr<RaceData> /*race*/) { return false; }
};

} // namespace Game
