// Runtime/Managed/ScriptingObjectBinding.h
#pragma once
// The managed wrappers of engine objects: each engine object a script sees has exactly one, made on
// first request and bound to the object for the object's lifetime.
#include <cstdint>

namespace Orvex {

class GameObject;
class Object;
struct ScriptingObject;

// Under the loaded-object map lock: the wrapper takes the object's pointer and instance ID and the
// object holds it, unless another thread bound one first; answers the wrapper now bound.
ScriptingObject* BindScriptingObject(ScriptingObject* wrapper, Object* object);
// Null for null; the cached wrapper; else a new bound wrapper of the class registered for the
// object's class ID, except for a script component, whose wrapper only its script instance makes.
ScriptingObject* GetOrCreateScriptingObject(Object* object);
// 0 gives null; the object is loaded when needed.
ScriptingObject* InstanceIDToScriptingObject(int32_t instanceID);
// The wrapper of the game object's first component of the type, or null. A null type raises
// System.ArgumentException into the managed caller when raiseOnNullType is set (an internal call),
// else answers null.
ScriptingObject* GetComponentOfScriptingType(GameObject& gameObject, ScriptingObject* systemType,
                                             bool raiseOnNullType);

} // namespace Orvex
