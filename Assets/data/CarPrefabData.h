// Assets/data/CarPrefabData.h
#pragma once
// What a car prefab carries of its own model: its name, engine sound, head-light beams, front-wheel
// pivots and rear wheels, in the prefab's local space. The bundle loader reads it with the cars'
// meta data.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <cstdint>

namespace Game {

enum class EngineSound : int32_t {
    Buggy = 0,
    Bus = 1,
    FourWD = 2,
    Muscle = 3,
    Racer = 4,
    Trike = 5,
    Van = 6,
    Foo = 7,
    sleigh = 8,
};

struct CarPrefabData : Orvex::ScriptBehaviourLayout {
    Orvex::ManagedString* carName;
    // An EngineSound, stored as its number.
    int32_t engineSound;
    Orvex::Vector3Layout beamLeft;
    Orvex::Vector3Layout beamRight;
    Orvex::Vector3Layout steerPivotLeft;
    Orvex::Vector3Layout steerPivotRight;
    Orvex::Vector3Layout wheelReerLeft;
    Orvex::Vector3Layout wheelReerRight;

    EngineSound get_engineSound() const { return static_cast<EngineSound>(engineSound); }
};

} // namespace Game
