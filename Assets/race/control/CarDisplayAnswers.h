// Assets/race/control/CarDisplayAnswers.h
#pragma once
// The display's side of the cars' door: the local car's speed, top speed and nitro reach the race
// controller's display, and a nitro pickup flashes its gauge until the gauge's tween ends.
#include "Assets/race/car/CarRaceDoor.h"

namespace Game {

class CarDisplayAnswers : public ICarRace {
public:
    void SetSpeed(float speed) override;
    void SetSpeed3(float speed3) override;
    void SetNitro(float nitroVol) override;
    void AnimateNitro(bool active) override;
    void FlashNitroGauge(bool on) override;
};

} // namespace Game
