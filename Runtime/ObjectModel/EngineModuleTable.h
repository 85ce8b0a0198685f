// Runtime/ObjectModel/EngineModuleTable.h
#pragma once

namespace Orvex {

// The optional engine modules. Each entry registers the module's classes with the class registry
// and its script bindings; the engine runs the first half of every entry when it registers its
// classes and the second half when it registers the scripting API.
struct EngineModule {
    // The argument points at scratch storage that module functions ignore.
    void (*registerClasses)(void* argument);
    void (*registerScriptBindings)();
};

// The built-in modules, in the fixed order in which they join the table.
enum BuiltinEngineModule {
    kNavigationModule,
    kAnimationModule,
    kPhysicsModule,
    kTerrainModule,
    kPhysics2DModule,
    kAudioModule,
    kUIModule,
    kBuiltinEngineModuleCount
};

// A module's registration function calls RegisterEngineModule with its entry. Modules live above
// the object model, so the engine's class list installs their functions here before it registers
// any class; a module left out of the build has none.
using EngineModuleRegistration = void (*)();
void SetBuiltinModuleRegistration(BuiltinEngineModule module, EngineModuleRegistration registration);

// Appends an entry; the table holds ten, and refuses (with a report) any more.
void RegisterEngineModule(const EngineModule& module);
// Runs the installed built-in registrations in their fixed order.
void RegisterBuiltinModules();
// Both fill an empty table with the built-in modules first, then call their half of every entry,
// including entries added during the walk.
void RegisterModuleClasses(void* argument);
void RegisterModuleScriptBindings();

} // namespace Orvex
