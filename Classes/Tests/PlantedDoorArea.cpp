// An area planted into the main program for its start-up test: its install entry runs and declares
// one door, which it forgets to fill.
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Orvex {
namespace {

class PlantedDoor {
public:
    virtual ~PlantedDoor() = default;
};

const ModuleDoor kPlantedDoors[] = {{"PlantedDoor", &IsModuleInterfaceInstalled<PlantedDoor>}};
const ModuleAreaDoors kPlantedArea{"a planted area", kPlantedDoors};

// The install entry, run before the program's own: it declares its door and installs nothing.
const bool g_Installed = [] {
    DeclareModuleAreaDoors(kPlantedArea);
    return true;
}();

} // namespace
} // namespace Orvex
