// Runtime/ScriptBindings/ObjectBindings.h
#pragma once
// The native bodies of OrvexEngine.Object's internal calls: engine-null comparison, cloning, names,
// hide flags, the text form, the keep list of level loads, destruction and the search by type. Each body runs
// its self check first and raises from its own frame before it changes anything.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;
struct ManagedObject;
struct ManagedString;

bool Object_CompareBaseObjectsInternal(EngineObjectLayout* left, EngineObjectLayout* right);
// The clone's wrapper; the clone is named "<name>(Clone)".
EngineObjectLayout* Object_Internal_CloneSingle(EngineObjectLayout* original);
// As Object_Internal_CloneSingle, with the clone's transform placed before the clone wakes.
EngineObjectLayout* Object_INTERNAL_CALL_Internal_InstantiateSingle(EngineObjectLayout* original,
                                                                    const Vector3Layout* position,
                                                                    const QuaternionLayout* rotation);
ManagedString* Object_get_name(EngineObjectLayout* self);
void Object_set_name(EngineObjectLayout* self, ManagedString* name);
// A destroyed object records nothing; a live one is recorded on every call.
void Object_DontDestroyOnLoad(EngineObjectLayout* target);
void Object_set_hideFlags(EngineObjectLayout* self, int32_t flags);
// "null" without an object, else "<name> (<type>)": a script component's type is its script class.
ManagedString* Object_ToString(EngineObjectLayout* self);
// Queued after t seconds by the wrapper's instance ID; never destroys during the call.
void Object_Destroy(EngineObjectLayout* obj, float t);
// A destroyed or null object destroys nothing; allowDestroyingAssets has no effect.
void Object_DestroyImmediate(EngineObjectLayout* obj, bool allowDestroyingAssets);
// The active run-time objects of the type; null, with the error logged, for a type that is not an
// engine object's.
ManagedArray* Object_FindObjectsOfType(ManagedObject* type);

// The class's calls, by their names without parameter lists.
void RegisterObjectInternalCalls();
// Makes RegisterObjectInternalCalls the registration of the class Object; before the runtime starts.
void InstallObjectInternalCalls();

} // namespace Orvex
