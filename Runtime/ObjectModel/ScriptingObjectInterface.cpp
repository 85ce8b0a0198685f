#include "Runtime/ObjectModel/ScriptingObjectInterface.h"

namespace Orvex {

namespace {

ScriptingObjectHooks g_Hooks;

} // namespace

void SetScriptingObjectHooks(const ScriptingObjectHooks& hooks) {
    g_Hooks = hooks;
}

uint32_t ScriptingGCHandleNew(ScriptingObject* object, int32_t kind) {
    return g_Hooks.gcHandleNew != nullptr ? g_Hooks.gcHandleNew(object, kind) : 0;
}

void ScriptingGCHandleFree(uint32_t handle) {
    if (g_Hooks.gcHandleFree != nullptr)
        g_Hooks.gcHandleFree(handle);
}

Object* ScriptingObjectGetCachedPtr(ScriptingObject* wrapper) {
    if (wrapper == nullptr || g_Hooks.getCachedPtr == nullptr)
        return nullptr;
    return g_Hooks.getCachedPtr(wrapper);
}

void ScriptingObjectSetCachedPtr(ScriptingObject* wrapper, Object* object) {
    if (wrapper != nullptr && g_Hooks.setCachedPtr != nullptr)
        g_Hooks.setCachedPtr(wrapper, object);
}

int32_t ScriptingObjectGetInstanceID(ScriptingObject* wrapper) {
    if (wrapper == nullptr || g_Hooks.getInstanceID == nullptr)
        return 0;
    return g_Hooks.getInstanceID(wrapper);
}

} // namespace Orvex
