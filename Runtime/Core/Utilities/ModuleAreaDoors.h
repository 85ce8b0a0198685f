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

// What an area declares beside its install entry: the doors that entry fills. An area that has no
// install entry yet, whose callers meet only the defaults, is declared not built with the doors it
// will fill. Declarations are static data: the check keeps pointers to them.
struct ModuleAreaDoors {
    const char* area;
    bool built;
    std::span<const ModuleDoor> doors;
};

// Start-up declares every area it links; an area declared twice is checked once.
void DeclareModuleAreaDoors(const ModuleAreaDoors& area);
// In the order declared: one line for each door of a built area that holds its default, and one for
// each area not built.
std::vector<std::string> FindDoorsLeftAtDefault();
// Logs those lines, the doors as warnings; only the first call of a run logs, as the end of start-up
// is the one place that asks.
void ReportDoorsLeftAtDefault();
// Forgets the declarations and the report, so each test starts from none.
void ResetModuleAreaDoors();

} // namespace Orvex
