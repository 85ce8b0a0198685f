/*
 * Forwards each free function to whatever ScriptingObjectServices the module-interface registry
 * returns, looked up again on every call, so no pointer to the script host is kept here. The three
 * wrapper functions answer a null wrapper themselves; the two handle functions pass their
 * arguments on unchecked.
 */
#include "Runtime/ObjectModel/ScriptingObjectInterface.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {

uint32_t ScriptingGCHandleNew(ScriptingObject* object, int32_t kind) {
    return GetModuleInterface<ScriptingObjectServices>().GCHandleNew(object, kind);
}

void ScriptingGCHandleFree(uint32_t handle) {
    GetModuleInterface<ScriptingObjectServices>().GCHandleFree(handle);
}

Object* ScriptingObjectGetCachedPtr(ScriptingObject* wrapper) {
    if (wrapper == nullptr)
        return nullptr;
    return GetModuleInterface<ScriptingObjectServices>().GetCachedPtr(wrapper);
}

void ScriptingObjectSetCachedPtr(ScriptingObject* wrapper, Object* object) {
    if (wrapper != nullptr)
        GetModuleInterface<ScriptingObjectServices>().SetCachedPtr(wrapper, object);
}

int32_t ScriptingObjectGetInstanceID(ScriptingObject* wrapper) {
    if (wrapper == nullptr)
        return 0;
    return GetModuleInterface<ScriptingObjectServices>().GetInstanceID(wrapper);
}

} // namespace Orvex
