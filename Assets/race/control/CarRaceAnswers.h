// Assets/race/control/CarRaceAnswers.h
#pragma once
// What a car asks of the race controller on "GameLogic" and reports to its display. The controller
// is found again once the one found before is gone; while it is inactive or absent, a report is
// dropped and the questions answer a race that has not started.
#include <cstdint>

namespace Game {

class CarRaceAnswers {
public:
    // The lap counter's marker total of a car.
    static void SetCarRaceProgress(int32_t carNo, int32_t totalMarks);
    static bool raceFinished();
    static bool isGamePaused();
    // The game time the race clock started at; 0 before.
    static float raceStartTime();
    static int32_t rainParticleCount();
    static int32_t baseTerrainType();
    // A bonus pickup collected: the controller's cash pickups and bonus count grow by one.
    static void CollectBonusPickup();
    // The display (local car only).
    static void SetSpeed(float speed);
    static void SetSpeed3(float speed3);
    static void SetNitro(float nitroVol);
    static void AnimateNitro(bool active);
    // The nitro gauge's pickup flash: on after a nitro pickup, off when its tween ends.
    static void FlashNitroGauge(bool on);
};

} // namespace Game
