// Assets/race_ui/hud/RaceControlDoor.h
#pragma once
// What the display asks of the race controller, its pause and the player's car and driver, which
// sit above it: the race control installs it. Until it does no race runs, so nothing may pause.
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>
#include <vector>

namespace Game {

class IRaceControl {
public:
    virtual ~IRaceControl() = default;

    // BaseGameLogic.pauseReady and GlobalEventController.isGamePaused.
    virtual bool pauseReady() { return false; }
    virtual bool isGamePaused() { return false; }
    virtual void PauseGame(bool /*pause*/) {}
    virtual void pauseStartSound() {}
    virtual void ChangeStartSoundVolume() {}
    virtual void StartRaceCountDown() {}
    virtual void OnCrewSkip() {}
    // Game time at the race's start; 0 before it.
    virtual float raceStartTime() { return 0.0f; }
    // The y of the main camera's local Euler angles as the race set it up.
    virtual float mainCameraAngleY() { return 0.0f; }
    virtual void postRaceCountdownFinished() {}
    // The race's fixed step stopped once the player leaves the mission rank panel.
    virtual void StopFixedUpdate() {}
    // "Car0"'s steering speed, when the car is there.
    virtual void SetCarSteerSpeed(float /*speed*/) {}
    // The player's driver on the display's object: its steering index set again while paused, and
    // switched off at the finish.
    virtual void InitSteerIndex(OrvexEngine::GameObject /*hud*/) {}
    virtual void DisablePlayerDriver(OrvexEngine::GameObject /*hud*/) {}
    // RaceManager.raceServerKey: what the race start's answer gave under server_key.
    virtual int32_t raceServerKey() { return 0; }
    // The recorded run as the ghost codec packs it; empty outside a race.
    virtual std::vector<uint8_t> convertByteArray() { return {}; }
    // The clan mission manager's race: its target time (race_time, milliseconds; 0 without one),
    // and the bonus pop-up its answer asks for.
    virtual int32_t clanMissionTargetTime() { return 0; }
    // The mission raced and the clan's lose count it started with, which the finish sends back.
    virtual int32_t clanMissionNo() { return 0; }
    virtual int32_t clanMissionLoseCount() { return 0; }
    virtual void SetClanMissionBonusPopup(int32_t /*gotBonusTime*/) {}
};

} // namespace Game
