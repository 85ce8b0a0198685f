// Assets/garage/CarEffectCloser.cpp
#include "Assets/garage/CarEffectCloser.h"

namespace Game {
namespace {

// Names the area's one door, with the check that tells whether a CarEffectCloser is installed, and
// hands both out as one shared object.
const Orvex::ModuleDoor kCarEffectDoors[] = {
    {"CarEffectCloser", &Orvex::IsModuleInterfaceInstalled<CarEffectCloser>},
};

} // namespace

const Orvex::ModuleAreaDoors& GetCarEffectDoors() {
    static const Orvex::ModuleAreaDoors area{"the car reveal's opener", kCarEffectDoors, "OrvexLobby"};
    return area;
}

} // namespace Game
