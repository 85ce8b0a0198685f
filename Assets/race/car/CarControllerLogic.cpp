// Assets/race/car/CarControllerLogic.cpp
#include "Assets/race/car/CarControllerLogic.h"

#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/ui/UIOverride.h"
#include "OrvexEngine/Api/Behaviour.h"

namespace Game {

// Looks only on the controller's own object.
void CarControllerLogic::Awake() {
    carBaseLogic = OrvexEngine::ScriptBehaviour(this).GetComponent<CarBaseLogic>();
}

// The step is found by its name, so the string must match the name registered for the method; a
// mismatch would miss the driver's own version. Neither step takes arguments.
void CarControllerLogic::CallSetRespawnNavPoint(CarControllerLogic& controller) {
    UIOverride::Call(&controller, "SetRespawnNavPoint", nullptr, 0);
}

void CarControllerLogic::CallRespawned(CarControllerLogic& controller) {
    UIOverride::Call(&controller, "Respawned", nullptr, 0);
}

void CarControllerLogic::SetEnabled(CarControllerLogic& controller, bool enabled) {
    OrvexEngine::ScriptBehaviour(&controller).enabled(enabled);
}

} // namespace Game
