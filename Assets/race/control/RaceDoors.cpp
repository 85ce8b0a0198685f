// Assets/race/control/RaceDoors.cpp
#include "Assets/race/control/RaceDoors.h"

#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Game {
namespace {

const Orvex::ModuleDoor kClanScreenDoors[] = {
    {"IClanMissionManager", &Orvex::IsModuleInterfaceInstalled<IClanMissionManager>},
};

} // namespace

const Orvex::ModuleAreaDoors& GetClanScreenDoors() {
    // Built on the first call and shared by later ones; its list pairs the door's name with the
    // test for its being installed.
    static const Orvex::ModuleAreaDoors area{"the clan screens", kClanScreenDoors, "OrvexClan"};
    return area;
}

} // namespace Game
