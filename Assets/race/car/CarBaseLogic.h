// Assets/race/car/CarBaseLogic.h
#pragma once
// The logic of every race car, in its least form: its number, grid slot and side, the race's
// messages to it (ready, finished, the computer driver's take-over, nitro charges, the ghost's
// fade) kept as flags, its respawn point, and the progress report its lap counter sends. The cars'
// own issue fills the driving, the physics and the effects in place.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>
#include <string_view>

namespace Orvex {
struct ManagedString;
}

namespace Game {

struct CarBaseLogic : Orvex::ScriptBehaviourLayout {
    int32_t carId;
    bool isLocalPlayer;
    bool isGhost;
    // The 0-based grid slot.
    int32_t racePosition;
    bool ready;
    bool raceFinished;
    bool aiControlled;
    bool playerNameSet;
    bool ghostShaderTweened;
    int32_t nitroCharges;
    OrvexEngine::Transform respawnPoint;
    // A track's auto-accelerator push: its acceleration, the time it lasts and its direction.
    float accel;
    float accelRemainTime;
    OrvexEngine::Vector3 direction;

    // Binds the lap counter of the car's child "LogicCollider".
    void initialiseCarData();
    void SetPlayerName();
    void SetReady();
    void TweenGhostShaderAlpha();
    void RaceFinish();
    void AttachAIController();
    void ChargeNitro();
    void SetRespawnPoint(OrvexEngine::Transform point);
    // "carNo;totalMarks": only a text of exactly two parts that both read as integers is passed on.
    void SetCarRaceProgress(Orvex::ManagedString* data);
    static bool ParseRaceProgress(std::string_view data, int32_t& carNo, int32_t& totalMarks);
};

} // namespace Game
