// Runtime/ObjectModel/Managers/CoreClassList.h
#pragma once
#include "Runtime/ObjectModel/EngineModuleTable.h"

namespace Orvex {

// Puts the record of every core engine class in the per-class callback table, then lets the engine
// modules register theirs. Called once at engine start, before the registration callbacks run.
void RegisterAllClasses();

// The records of one built-in module's classes, by ID, name, base and abstractness; for the
// module's class registration until its classes are built.
void RegisterModuleClassList(BuiltinEngineModule module);

} // namespace Orvex
