// Runtime/ScriptBindings/ObjectBindings.cpp
#include "Runtime/ScriptBindings/ObjectBindings.h"

#include "OrvexEngine/Interop/ObjectCalls.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingDestruction.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingObjectSearch.h"
#include "Runtime/ObjectModel/CloneObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/SceneQueries.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

#include <string>

namespace Orvex {
namespace {

// Leads script calls on OrvexEngine.Object to the native object behind the wrapper. Bodies that
// need a live object go through a check that raises, while those that accept a missing one use a
// check that gives null. Comparison and the search by type skip both checks and pass their
// arguments on, and delayed destruction works from the wrapper's instance ID alone. Clones return
// as wrappers and texts as script strings.
Object* FindObject(EngineObjectLayout* self) {
    return SelfCheck<Object::kObjectClassID, SelfCheckFailure::kGiveNull>(AsScripting(self));
}

// The dereference relies on the raising check never coming back without an object.
Object& RequireObject(EngineObjectLayout* self) {
    return *SelfCheck<Object::kObjectClassID, SelfCheckFailure::kRaise>(AsScripting(self));
}

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::WrapperOf;

// "Namespace.Name", or the name alone in the global namespace; empty without a class.
std::string ScriptClassName(const ScriptBehaviour& script) {
    ScriptingClass* klass = script.GetClass();
    if (klass == nullptr)
        return std::string();
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    const char* name = ScriptingClassGetName(klass);
    // The first character tells the global namespace from a named one. Game and Door give
    // "Game.Door"; without the test a global Door would print as ".Door".
    return nameSpace[0] != '\0' ? Format("%s.%s", nameSpace, name) : std::string(name);
}

std::string DescribeObject(const Object& object) {
    // This test is what makes the cast below valid: only an object whose class ID is exactly
    // ScriptBehaviour's gets that far.
    if (object.GetClassIDFromFlags() != ScriptBehaviour::kClassID)
        return GetObjectDescription(&object);
    // A script without a class has an empty class name, so an object named Lamp would read "Lamp
    // ()".
    return Format("%s (%s)", object.GetName(),
                  ScriptClassName(static_cast<const ScriptBehaviour&>(object)).c_str());
}

} // namespace

bool Object_CompareBaseObjectsInternal(EngineObjectLayout* left, EngineObjectLayout* right) {
    // No self check here: a null or destroyed wrapper is a valid operand of the comparison and
    // must not raise.
    return CompareBaseObjects(AsScripting(left), AsScripting(right));
}

EngineObjectLayout* Object_Internal_CloneSingle(EngineObjectLayout* original) {
    return WrapperOf(CloneObject(RequireObject(original)));
}

EngineObjectLayout* Object_INTERNAL_CALL_Internal_InstantiateSingle(EngineObjectLayout* original,
                                                                    const Vector3Layout* position,
                                                                    const QuaternionLayout* rotation) {
    // Checked before position and rotation are read, so a destroyed original raises first. Both
    // pointers are then dereferenced and must not be null.
    Object& object = RequireObject(original);
    return WrapperOf(CloneObjectAt(object, FromLayout(*position), FromLayout(*rotation)));
}

ManagedString* Object_get_name(EngineObjectLayout* self) {
    return AsManaged(ScriptingStringNew(RequireObject(self).GetName()));
}

void Object_set_name(EngineObjectLayout* self, ManagedString* name) {
    // The check comes before the string conversion, so a destroyed object raises before the name
    // is touched.
    Object& object = RequireObject(self);
    std::string text;
    ScriptingStringToUTF8(text, AsScripting(name));
    object.SetName(text.c_str());
}

void Object_DontDestroyOnLoad(EngineObjectLayout* target) {
    if (Object* object = FindObject(target))
        DontDestroyOnLoad(object);
}

void Object_set_hideFlags(EngineObjectLayout* self, int32_t flags) {
    // The cast keeps the bits, so -1 from a script sets all 32 flags.
    RequireObject(self).SetHideFlags(static_cast<uint32_t>(flags));
}

ManagedString* Object_ToString(EngineObjectLayout* self) {
    const Object* object = FindObject(self);
    // The description is a temporary that lives to the end of this statement, long enough for
    // ScriptingStringNew to read its characters.
    return AsManaged(ScriptingStringNew(object != nullptr ? DescribeObject(*object).c_str() : "null"));
}

void Object_Destroy(EngineObjectLayout* obj, float t) {
    // The ID is read from the wrapper itself, so no native object is needed at this point. A null
    // wrapper is passed on as ID 0.
    DestroyObjectFromScripting(obj != nullptr ? obj->m_OrvexRuntimeReferenceData.instanceID : 0, t);
}

void Object_DestroyImmediate(EngineObjectLayout* obj, bool allowDestroyingAssets) {
    if (Object* object = FindObject(obj))
        DestroyImmediateFromScripting(object, allowDestroyingAssets);
}

ManagedArray* Object_FindObjectsOfType(ManagedObject* type) {
    // A null result passes through the cast unchanged, so the script receives null and not an
    // empty array.
    return reinterpret_cast<ManagedArray*>(
        FindAllObjectsOfType(AsScripting(type), ObjectSearchMode::kLiveObjects));
}

void RegisterObjectInternalCalls() {
    using C = ObjectCalls;
    RegisterInternalCall<C::CompareBaseObjectsInternal>("OrvexEngine.Object::CompareBaseObjectsInternal",
                                                        &Object_CompareBaseObjectsInternal);
    RegisterInternalCall<C::Internal_CloneSingle>("OrvexEngine.Object::Internal_CloneSingle",
                                                  &Object_Internal_CloneSingle);
    RegisterInternalCall<C::INTERNAL_CALL_Internal_InstantiateSingle>(
        "OrvexEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",
        &Object_INTERNAL_CALL_Internal_InstantiateSingle);
    RegisterInternalCall<C::get_name>("OrvexEngine.Object::get_name", &Object_get_name);
    RegisterInternalCall<C::set_name>("OrvexEngine.Object::set_name", &Object_set_name);
    RegisterInternalCall<C::DontDestroyOnLoad>("OrvexEngine.Object::DontDestroyOnLoad",
                                               &Object_DontDestroyOnLoad);
    RegisterInternalCall<C::set_hideFlags>("OrvexEngine.Object::set_hideFlags", &Object_set_hideFlags);
    RegisterInternalCall<C::ToString>("OrvexEngine.Object::ToString", &Object_ToString);
    RegisterInternalCall<C::Destroy>("OrvexEngine.Object::Destroy", &Object_Destroy);
    RegisterInternalCall<C::DestroyImmediate>("OrvexEngine.Object::DestroyImmediate",
                                              &Object_DestroyImmediate);
    RegisterInternalCall<C::FindObjectsOfType>("OrvexEngine.Object::FindObjectsOfType",
                                               &Object_FindObjectsOfType);
}

void InstallObjectInternalCalls() {
    // Hands over only the function; the individual calls are registered when it runs.
    SetInternalCallClassRegistration("Object", &RegisterObjectInternalCalls);
}

} // namespace Orvex
