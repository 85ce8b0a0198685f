// Runtime/ObjectModel/ScriptingObjectInterface.h
#pragma once
#include <cstdint>

namespace Orvex {

class Object;
// A managed object; opaque outside the script host.
struct ScriptingObject;

// A garbage-collector handle kind that keeps its object alive.
constexpr int32_t kScriptingGCHandleStrong = 1;

// The script host's wrapper operations, installed by the script host through the module-interface
// registry. The default has no scripting: handles are 0, wrappers cache nothing and carry no
// instance ID. The free functions below check for a null wrapper before they reach it.
class ScriptingObjectServices {
public:
    ScriptingObjectServices() = default;
    ScriptingObjectServices(const ScriptingObjectServices&) = delete;
    ScriptingObjectServices& operator=(const ScriptingObjectServices&) = delete;
    virtual ~ScriptingObjectServices() = default;

    virtual uint32_t GCHandleNew(ScriptingObject* /*object*/, int32_t /*kind*/) { return 0; }
    virtual void GCHandleFree(uint32_t /*handle*/) {}
    virtual Object* GetCachedPtr(ScriptingObject* /*wrapper*/) { return nullptr; }
    virtual void SetCachedPtr(ScriptingObject* /*wrapper*/, Object* /*object*/) {}
    virtual int32_t GetInstanceID(ScriptingObject* /*wrapper*/) { return 0; }
};

uint32_t ScriptingGCHandleNew(ScriptingObject* object, int32_t kind);
void ScriptingGCHandleFree(uint32_t handle);
// Null for a null reference.
Object* ScriptingObjectGetCachedPtr(ScriptingObject* wrapper);
void ScriptingObjectSetCachedPtr(ScriptingObject* wrapper, Object* object);
// 0 for a null reference.
int32_t ScriptingObjectGetInstanceID(ScriptingObject* wrapper);

} // namespace Orvex
