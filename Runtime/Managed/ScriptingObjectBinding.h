// Runtime/Managed/ScriptingObjectBinding.h
#pragma once
// The managed wrappers of engine objects: each engine object a script sees has exactly one, made on
// first request and bound to the object for the object's lifetime.
#include "Runtime/Managed/ScriptingWrappers.h"

#include <cstdint>

namespace Orvex {

class Object;
class ScriptBehaviour;

// Under the loaded-object map lock: the wrapper takes the object's pointer and instance ID and the
// object holds it, unless another thread bound one first; answers the wrapper now bound.
ScriptingObject* BindScriptingObject(ScriptingObject* wrapper, Object* object);
// Null for null; the cached wrapper; else a new bound wrapper of the class registered for the
// object's class ID, except for a script component, whose wrapper only its script instance makes.
ScriptingObject* GetOrCreateScriptingObject(Object* object);
// 0 gives null; the object is loaded when needed.
ScriptingObject* InstanceIDToScriptingObject(int32_t instanceID);
// A native record that is not an engine object but has a managed view (an animation state): the
// strong handle of its wrapper, 0 while it has none.
struct ScriptingTrackedReference {
    uint32_t m_ScriptingHandle = 0;
};
// Null for null; the holder's wrapper, made on first request as a new object of the class (fields
// zeroed, the holder's address in its first field) that the holder keeps by its handle.
ScriptingObject* TrackedReferenceToScriptingObject(ScriptingTrackedReference* holder, ScriptingClass* klass);
// The same for a record that keeps its handle in a word of its own: `native` goes in the field.
ScriptingObject* TrackedReferenceToScriptingObject(uint32_t& handle, void* native, ScriptingClass* klass);
// When the record goes: its wrapper's native pointer is cleared and the handle freed.
void ReleaseTrackedReference(uint32_t handle);

// The engine object behind a wrapper, as an internal call's body expects it: null for a null or
// never-bound wrapper; else the cached pointer, or the instance ID resolved (loading the object
// when needed), taken only when its class derives from the one expected. The cached pointer is
// tested too: a body reached by a direct call (compiled game code, another body) has no
// invocation's argument check in front of it.
Object* ScriptingObjectToObject(ScriptingObject* wrapper, int32_t expectedClassID);

enum class SelfCheckFailure { kGiveNull, kRaise };

// The self check of the internal calls of one engine class; the raising form throws
// System.NullReferenceException (empty message) into the calling script instead of answering null.
template <int32_t ClassID, SelfCheckFailure OnFailure>
Object* SelfCheck(ScriptingObject* wrapper) {
    Object* object = ScriptingObjectToObject(wrapper, ClassID);
    if constexpr (OnFailure == SelfCheckFailure::kRaise) {
        if (object == nullptr)
            RaiseNullReferenceForMissingObject(wrapper);
    }
    return object;
}

// The self check of the ScriptBehaviour internal calls.
ScriptBehaviour* ScriptingObjectToNative(ScriptingObject* wrapper);
ScriptBehaviour& ScriptingObjectToNativeOrThrow(ScriptingObject* wrapper);

} // namespace Orvex
