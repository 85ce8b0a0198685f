// Assets/race/car/CarRaceDoor.h
#pragma once
// What a car needs of the race controller and the display, which sit above the cars: the
// controller's registration installs this door; the default answers a race that has not started
// and drops every report.
#include <cstdint>

namespace Game {

class ICarRace {
public:
    virtual ~ICarRace() = default;
    // The lap counter's marker total of a car.
    virtual void SetCarRaceProgress(int32_t /*carNo*/, int32_t /*totalMarks*/) {}
    virtual bool raceFinished() { return false; }
    virtual bool isGamePaused() { return false; }
    // The game time the race clock started at; 0 before.
    virtual float raceStartTime() { return 0.0f; }
    virtual int32_t rainParticleCount() { return 0; }
    virtual int32_t baseTerrainType() { return 0; }
    // A bonus pickup collected: the controller's cash pickups and bonus count grow by one.
    virtual void CollectBonusPickup() {}

    // The display (local car only).
    virtual void SetSpeed(float /*speed*/) {}
    virtual void SetSpeed3(float /*speed3*/) {}
    virtual void SetNitro(float /*nitroVol*/) {}
    virtual void AnimateNitro(bool /*active*/) {}
    // The nitro gauge's pickup flash: on after a nitro pickup, off when its tween ends.
    virtual void FlashNitroGauge(bool /*on*/) {}
};

ICarRace& GetCarRace();

} // namespace Game
