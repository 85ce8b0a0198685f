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
// Forgets the declarations, the linked libraries and the reports, so each test starts from none.
void ResetModuleAreaDoors();

} // namespace Orvex
