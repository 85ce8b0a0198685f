// Assets/race/car/CarControllerLogic.h
#pragma once
// The base of the player's and the computer's drivers: the outputs the car reads every fixed step,
// and the two steps a driver may replace (called on the driver's own class, so a subclass that
// declares them runs in place of these, which do nothing).
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct CarBaseLogic;

struct CarControllerLogic : Orvex::ScriptBehaviourLayout {
    CarBaseLogic* carBaseLogic;
    float outputSteering;
    float outputAccelerator;
    float outputBreak;
    bool UI_controls_Nitro_down;
    bool NitroKeydown;
    bool UI_controls_Break_down;

    // The car logic of the controller's own object, none for the player's (the car sets it).
    void Awake();
    void SetRespawnNavPoint() {}
    void Respawned() {}

    // The driver's own versions of the two steps.
    static void CallSetRespawnNavPoint(CarControllerLogic& controller);
    static void CallRespawned(CarControllerLogic& controller);
    // Switches the driver's per-frame work on or off.
    static void SetEnabled(CarControllerLogic& controller, bool enabled);
};

} // namespace Game
