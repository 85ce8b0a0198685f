// Assets/race/car/CarBlueToothSyncHandler.h
#pragma once
// A component with no fields and no behaviour that car objects of the local match may carry.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct CarBlueToothSyncHandler : Orvex::ScriptBehaviourLayout {};

} // namespace Game
