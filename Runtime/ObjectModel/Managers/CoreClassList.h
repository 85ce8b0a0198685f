// Runtime/ObjectModel/Managers/CoreClassList.h
#pragma once
#include "Runtime/ObjectModel/EngineModuleTable.h"

#include <cstdint>
#include <span>

namespace Orvex {

// Puts the record of every core engine class in the per-class callback table, then lets the engine
// modules register theirs. Called once at engine start, before the registration callbacks run. The
// object model's classes come with their wrappers; a class of an area above it is left to the
// wrapper its area registered first, else it is known by its record alone.
void RegisterAllClasses();

// A class of a built-in module that an area above the object model builds, with its wrapper.
struct BuiltModuleClass {
    int32_t classID;
    void (*registerCallbacks)();
};

// The classes of one built-in module, in the module's registration order: a class among `built`
// through its wrapper, every other by its record (ID, name, base and abstractness) until its area
// builds it. A class whose wrapper is registered already keeps it.
void RegisterModuleClassList(BuiltinEngineModule module, std::span<const BuiltModuleClass> built = {});

} // namespace Orvex
