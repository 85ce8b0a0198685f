// OrvexEngine/EngineAssembly.h
#pragma once
// The engine's own managed assembly, compiled into the program: the classes and methods the script
// host finds by name, and the layouts scripts derive from. The scripting API's wrappers join it
// class by class.
#include "OrvexEngine/BehaviourClasses.h"

namespace Orvex {

// Registers the assembly with the managed runtime's domain as "OrvexEngine.dll"; once, after the
// scripting runtime has started.
void RegisterEngineAssembly();

} // namespace Orvex
