#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <mutex>

namespace Orvex {

namespace {

constexpr const char* kDoorLinePrefix = "Door left at its default: ";

struct DeclaredAreas {
    std::mutex mutex;
    std::vector<const ModuleAreaDoors*> areas;
    bool reported = false;
};

// Made on first use, so areas may declare whatever the order of static construction.
DeclaredAreas& GetDeclaredAreas() {
    static DeclaredAreas declared;
    return declared;
}

std::string JoinDoorNames(std::span<const ModuleDoor> doors) {
    std::string names;
    for (const ModuleDoor& door : doors)
        names += (names.empty() ? "" : ", ") + std::string(door.name);
    return names;
}

void AppendAreaLines(const ModuleAreaDoors& area, std::vector<std::string>& lines) {
    if (!area.built) {
        lines.push_back(Format("Area not built: %s (its doors: %s)", area.area,
                               JoinDoorNames(area.doors).c_str()));
        return;
    }
    for (const ModuleDoor& door : area.doors) {
        if (!door.isFilled())
            lines.push_back(Format("%s%s, which the install entry of %s declares", kDoorLinePrefix, door.name,
                                   area.area));
    }
}

} // namespace

void DeclareModuleAreaDoors(const ModuleAreaDoors& area) {
    DeclaredAreas& declared = GetDeclaredAreas();
    std::lock_guard<std::mutex> lock(declared.mutex);
    if (std::find(declared.areas.begin(), declared.areas.end(), &area) == declared.areas.end())
        declared.areas.push_back(&area);
}

std::vector<std::string> FindDoorsLeftAtDefault() {
    DeclaredAreas& declared = GetDeclaredAreas();
    std::lock_guard<std::mutex> lock(declared.mutex);
    std::vector<std::string> lines;
    for (const ModuleAreaDoors* area : declared.areas)
        AppendAreaLines(*area, lines);
    return lines;
}

void ReportDoorsLeftAtDefault() {
    {
        DeclaredAreas& declared = GetDeclaredAreas();
        std::lock_guard<std::mutex> lock(declared.mutex);
        if (declared.reported)
            return;
        declared.reported = true;
    }
    for (const std::string& line : FindDoorsLeftAtDefault()) {
        if (line.starts_with(kDoorLinePrefix))
            PrintfConsoleWarning("%s\n", line.c_str());
        else
            PrintfConsole("%s\n", line.c_str());
    }
}

void ResetModuleAreaDoors() {
    DeclaredAreas& declared = GetDeclaredAreas();
    std::lock_guard<std::mutex> lock(declared.mutex);
    declared.areas.clear();
    declared.reported = false;
}

} // namespace Orvex
