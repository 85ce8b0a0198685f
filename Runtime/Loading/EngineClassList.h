// Runtime/Loading/EngineClassList.h
#pragma once
#include "Runtime/ObjectModel/EngineModuleTable.h"

namespace Orvex {

// The engine's classes as engine start-up registers them: the wrappers of the core classes built
// above the object model (textures, shaders, the graphics settings and script mapper, the network
// managers, the script host's classes, the input manager and the resource manager) and of the built
// module managers, then the object model's core class list and every built-in module's list, which
// leave those classes to their wrappers.
void RegisterEngineClasses();

// Its two halves: the core classes, and one built-in module's classes.
void RegisterEngineCoreClasses();
void RegisterEngineModuleClasses(BuiltinEngineModule module);

} // namespace Orvex
