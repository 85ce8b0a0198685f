// Runtime/ObjectModel/ScriptingObjectInterface.h
#pragma once
#include <cstdint>

namespace Orvex {

class Object;
// A managed object; opaque outside the script host.
struct ScriptingObject;

// A garbage-collector handle kind that keeps its object alive.
constexpr int32_t kScriptingGCHandleStrong = 1;

// The script host's wrapper operations. Installed by the script host; a null hook (or no table)
// means there is no scripting: handles are 0, wrappers cache nothing and carry no instance ID.
struct ScriptingObjectHooks {
    uint32_t (*gcHandleNew)(ScriptingObject* object, int32_t kind) = nullptr;
    void (*gcHandleFree)(uint32_t handle) = nullptr;
    Object* (*getCachedPtr)(ScriptingObject* wrapper) = nullptr;
    void (*setCachedPtr)(ScriptingObject* wrapper, Object* object) = nullptr;
    int32_t (*getInstanceID)(ScriptingObject* wrapper) = nullptr;
};

// The table is copied; an empty table removes the hooks.
void SetScriptingObjectHooks(const ScriptingObjectHooks& hooks);

uint32_t ScriptingGCHandleNew(ScriptingObject* object, int32_t kind);
void ScriptingGCHandleFree(uint32_t handle);
// Null for a null reference.
Object* ScriptingObjectGetCachedPtr(ScriptingObject* wrapper);
void ScriptingObjectSetCachedPtr(ScriptingObject* wrapper, Object* object);
// 0 for a null reference.
int32_t ScriptingObjectGetInstanceID(ScriptingObject* wrapper);

} // namespace Orvex
