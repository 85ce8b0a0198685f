// Runtime/ObjectModel/Managers/CoreClassList.h
#pragma once
#include "Runtime/ObjectModel/EngineModuleTable.h"

namespace Orvex {

// Puts the record of every core engine class in the per-class callback table, then lets the engine
// modules register theirs. Called once at engine start, before the registration callbacks run. The
// object model's classes come with their wrappers; a class of an area above it is left to the
// wrapper its area registered first, else it is known by its record alone.
void RegisterAllClasses();

// The records of one built-in module's classes, by ID, name, base and abstractness; for the
// module's class registration until its classes are built. A class whose wrapper is registered
// already keeps it.
void RegisterModuleClassList(BuiltinEngineModule module);

} // namespace Orvex
