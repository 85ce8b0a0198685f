// Runtime/Core/Utilities/ModuleAreaDoors.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <span>
#include <string>
#include <vector>

namespace Orvex {

// One door an area's install entry fills: its name, and whether it now holds something other than
// its default.
struct ModuleDoor {
    const char* name;
    bool (*isFilled)();
};

template <class Interface>
bool IsModuleInterfaceInstalled() {
    return FindModuleInterface<Interface>() != nullptr;
}

// When an area's install entry has run: at start-up, or once the first scene's objects have
// started, for doors a scene object fills.
enum class DoorCheck { AtStartup, FirstScene };

// What an area declares beside its install entry: the doors that entry fills. A declaration placed
// in a lower area for a higher one names the library of the higher one's install entry; the area is
// built when the program links that library (the build's list, SetLinkedAreas). A declaration in
// the installing library itself names none. Declarations are static data: the check keeps pointers
// to them.
struct ModuleAreaDoors {
    const char* area;
    std::span<const ModuleDoor> doors;
    const char* library = nullptr;
    DoorCheck check = DoorCheck::AtStartup;
};

// Records what a library's install entry put in a door (null when it takes it out). A declaration
// that names its library counts a door filled only when that library filled it, whatever another
// area or a test installed in the same slot.
void RecordDoorInstall(const char* library, const char* door, const void* installed);

// The install of a door by the library whose declaration, placed in a lower area, names it.
template <class Interface>
void InstallAreaDoor(const char* library, const char* door, Interface* implementation) {
    InstallModuleInterface<Interface>(implementation);
    RecordDoorInstall(library, door, implementation);
}

// The libraries the program links, as its build lists them; the names must outlive the check.
void SetLinkedAreas(std::span<const char* const> libraries);
// Start-up declares every area it links; an area declared twice is checked once.
void DeclareModuleAreaDoors(const ModuleAreaDoors& area);
// In the order declared, for the areas of that check: one line for each door of a built area that
// holds its default, and one for each area not built.
std::vector<std::string> FindDoorsLeftAtDefault(DoorCheck check = DoorCheck::AtStartup);
// Logs those lines, the doors as warnings; only the first call of a run for each check logs, as the
// player asks once when start-up ends and once when the first scene has started.
void ReportDoorsLeftAtDefault(DoorCheck check = DoorCheck::AtStartup);
// Forgets the declarations, the linked libraries, the recorded installs and the reports, so each
// test starts from none.
void ResetModuleAreaDoors();

} // namespace Orvex
