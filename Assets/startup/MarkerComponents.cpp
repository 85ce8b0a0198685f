// Assets/startup/MarkerComponents.cpp
#include "Assets/startup/MarkerComponents.h"

#include "Assets/kit/ScriptRegistration.h"

namespace Game {

// Registers four script classes that add no fields or methods to the base layout, so that scenes
// and prefabs can refer to them by name.
ORVEX_SCRIPT_CLASS(CarCard) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CarCard");
}

ORVEX_SCRIPT_CLASS(CarPartCard) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CarPartCard");
}

ORVEX_SCRIPT_CLASS(SingletonMarker) {
    // The registered name differs from the C++ type here, so renaming SingletonMarker leaves the
    // script class's name unchanged.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "Singleton");
}

ORVEX_SCRIPT_CLASS(IOSLogPrinter) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "IOSLogPrinter");
}

} // namespace Game
