/*
 * Keeps a fixed table of module entries and, beside it, one installable registration function per
 * built-in module. The class walk and the script-binding walk each fill an empty table from those
 * functions, then call their half of the entries.
 */
#include "Runtime/ObjectModel/EngineModuleTable.h"

#include "Runtime/Core/Utilities/Log.h"

#include <cstdint>

namespace Orvex {

namespace {

constexpr int32_t kEngineModuleCapacity = 10;

// Constant initialization makes these usable from other files' static initializers, whatever order
// those run in.
constinit int32_t g_ModuleCount = 0;
constinit EngineModule g_Modules[kEngineModuleCapacity] = {};
constinit EngineModuleRegistration g_BuiltinRegistrations[kBuiltinEngineModuleCount] = {};

void RegisterBuiltinModulesIfEmpty() {
    // One entry from any caller is enough to skip the built-in modules, so the second walk does
    // not list them twice.
    if (g_ModuleCount == 0)
        RegisterBuiltinModules();
}

} // namespace

void SetBuiltinModuleRegistration(BuiltinEngineModule module, EngineModuleRegistration registration) {
    g_BuiltinRegistrations[module] = registration;
}

void RegisterEngineModule(const EngineModule& module) {
    if (g_ModuleCount >= kEngineModuleCapacity) {
        ReportErrorFormat(0, "Engine module table is full (%d entries); module refused.",
                          kEngineModuleCapacity);
        return;
    }
    g_Modules[g_ModuleCount++] = module;
}

void RegisterBuiltinModules() {
    for (EngineModuleRegistration registration : g_BuiltinRegistrations) {
        if (registration != nullptr)
            registration();
    }
}

void RegisterModuleClasses(void* argument) {
    RegisterBuiltinModulesIfEmpty();
    for (int32_t i = 0; i < g_ModuleCount; ++i) {
        if (g_Modules[i].registerClasses != nullptr)
            g_Modules[i].registerClasses(argument);
    }
}

void RegisterModuleScriptBindings() {
    RegisterBuiltinModulesIfEmpty();
    for (int32_t i = 0; i < g_ModuleCount; ++i) {
        if (g_Modules[i].registerScriptBindings != nullptr)
            g_Modules[i].registerScriptBindings();
    }
}

} // namespace Orvex
