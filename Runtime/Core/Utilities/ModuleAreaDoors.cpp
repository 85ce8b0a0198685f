/*
 * Checks that the install entries of the program's areas filled the doors they declare.
 * Declarations, linked libraries and recorded installs collect in one mutex-guarded object, and
 * FindDoorsLeftAtDefault compares them to make its lines. ReportDoorsLeftAtDefault logs those
 * lines once for each check. The linked list and the installs have to be in place before a check
 * runs, or an area that names its library is listed as not built or its doors as unfilled.
 */
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace Orvex {

namespace {

// Also how ReportDoorsLeftAtDefault tells a door line, logged as a warning, from an area line.
constexpr const char* kDoorLinePrefix = "Door left at its default: ";

struct DeclaredAreas {
    std::mutex mutex;
    std::vector<const ModuleAreaDoors*> areas;
    std::span<const char* const> linked;
    // What each library installed in each door, by library and door name.
    std::map<std::pair<std::string, std::string>, const void*> installs;
    // Indexed by DoorCheck, so a further check value needs a larger array and its own reset in
    // ResetModuleAreaDoors.
    bool reported[2] = {};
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

bool IsLinked(const ModuleAreaDoors& area, std::span<const char* const> linked) {
    if (area.library == nullptr)
        return true;
    // Compared by text, since equal names may be different pointers.
    return std::any_of(linked.begin(), linked.end(),
                       [&](const char* library) { return std::strcmp(library, area.library) == 0; });
}

// With a library named, two things must hold: the slot is filled now, and that library's last
// recorded install was not null. A fake put straight into the slot leaves no record and does not
// count.
bool IsFilledBy(const ModuleAreaDoors& area, const ModuleDoor& door, const DeclaredAreas& declared) {
    if (!door.isFilled())
        return false;
    if (area.library == nullptr)
        return true;
    const auto found = declared.installs.find({area.library, door.name});
    return found != declared.installs.end() && found->second != nullptr;
}

void AppendAreaLines(const ModuleAreaDoors& area, const DeclaredAreas& declared, std::vector<std::string>& lines) {
    if (!IsLinked(area, declared.linked)) {
        lines.push_back(Format("Area not built: %s (its doors: %s)", area.area,
                               JoinDoorNames(area.doors).c_str()));
        return;
    }
    for (const ModuleDoor& door : area.doors) {
        if (!IsFilledBy(area, door, declared))
            lines.push_back(Format("%s%s, which the install entry of %s declares", kDoorLinePrefix, door.name,
                                   area.area));
    }
}

} // namespace

void RecordDoorInstall(const char* library, const char* door, const void* installed) {
    DeclaredAreas& declared = GetDeclaredAreas();
    std::lock_guard<std::mutex> lock(declared.mutex);
    declared.installs[{library, door}] = installed;
}

void SetLinkedAreas(std::span<const char* const> libraries) {
    DeclaredAreas& declared = GetDeclaredAreas();
    std::lock_guard<std::mutex> lock(declared.mutex);
    declared.linked = libraries;
}

void DeclareModuleAreaDoors(const ModuleAreaDoors& area) {
    DeclaredAreas& declared = GetDeclaredAreas();
    std::lock_guard<std::mutex> lock(declared.mutex);
    // Duplicates are found by address, so two separate declarations with the same area name are
    // both checked.
    if (std::find(declared.areas.begin(), declared.areas.end(), &area) == declared.areas.end())
        declared.areas.push_back(&area);
}

std::vector<std::string> FindDoorsLeftAtDefault(DoorCheck check) {
    DeclaredAreas& declared = GetDeclaredAreas();
    // The lock is held while the isFilled callbacks run, so a callback must not call the functions
    // of this file that take it.
    std::lock_guard<std::mutex> lock(declared.mutex);
    std::vector<std::string> lines;
    for (const ModuleAreaDoors* area : declared.areas) {
        if (area->check == check)
            AppendAreaLines(*area, declared, lines);
    }
    return lines;
}

void ReportDoorsLeftAtDefault(DoorCheck check) {
    {
        // The flag is set in a scope of its own because FindDoorsLeftAtDefault takes the same
        // mutex. It is set even if the search then finds nothing, so a later call for that check
        // stays silent.
        DeclaredAreas& declared = GetDeclaredAreas();
        std::lock_guard<std::mutex> lock(declared.mutex);
        bool& reported = declared.reported[static_cast<int>(check)];
        if (reported)
            return;
        reported = true;
    }
    for (const std::string& line : FindDoorsLeftAtDefault(check)) {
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
    declared.linked = {};
    declared.installs.clear();
    declared.reported[0] = declared.reported[1] = false;
}

} // namespace Orvex
