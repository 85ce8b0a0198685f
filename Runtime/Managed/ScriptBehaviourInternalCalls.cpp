// Runtime/Managed/ScriptBehaviourInternalCalls.cpp
#include "Runtime/Managed/ScriptBehaviourInternalCalls.h"

#include "Runtime/Managed/Coroutine.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"

#include <string>

namespace Orvex {
namespace {

constexpr const char* kStartOnlyMessage = "Coroutines can only be started from a ScriptBehaviour";
constexpr const char* kStopOnlyMessage = "Coroutines can only be stopped on a ScriptBehaviour";

Object& ToNativeObject(ScriptingObject* self) {
    Object* object = ScriptingObjectGetCachedPtr(self);
    if (object == nullptr)
        RaiseNullReferenceForMissingObject(self);
    return *object;
}

ScriptBehaviour& RequireScriptBehaviour(Object& object, const char* message) {
    if (!Object::IsDerivedFrom(object.GetClassID(), ScriptBehaviour::kClassID))
        RaiseArgumentException("%s", message);
    return static_cast<ScriptBehaviour&>(object);
}

} // namespace

ScriptingObject* ScriptBehaviour_StartCoroutine_Auto(ScriptingObject* self, ScriptingObject* routine) {
    Object& object = ToNativeObject(self);
    RequireNonNullArgument(routine);
    return StartCoroutineFromEnumerator(RequireScriptBehaviour(object, kStartOnlyMessage), routine);
}

ScriptingObject* ScriptBehaviour_StartCoroutine(ScriptingObject* self, ScriptingString* methodName,
                                                ScriptingObject* value) {
    Object& object = ToNativeObject(self);
    RequireNonNullArgument(methodName);
    ScriptBehaviour& owner = RequireScriptBehaviour(object, kStartOnlyMessage);
    std::string name;
    ScriptingStringToUTF8(name, methodName);
    return StartCoroutineByName(owner, name.c_str(), value);
}

void ScriptBehaviour_StopCoroutine(ScriptingObject* self, ScriptingString* methodName) {
    Object& object = ToNativeObject(self);
    RequireNonNullArgument(methodName);
    ScriptBehaviour& owner = RequireScriptBehaviour(object, kStopOnlyMessage);
    std::string name;
    ScriptingStringToUTF8(name, methodName);
    StopCoroutineByName(owner, name.c_str());
}

void ScriptBehaviour_StopCoroutineViaEnumerator_Auto(ScriptingObject* self, ScriptingObject* routine) {
    Object& object = ToNativeObject(self);
    RequireNonNullArgument(routine);
    StopCoroutineByEnumerator(RequireScriptBehaviour(object, kStopOnlyMessage), routine);
}

void ScriptBehaviour_StopCoroutine_Auto(ScriptingObject* self, ScriptingObject* routine) {
    Object& object = ToNativeObject(self);
    RequireNonNullArgument(routine);
    StopCoroutineByRecord(RequireScriptBehaviour(object, kStopOnlyMessage), GetWrappedCoroutine(routine));
}

void ScriptBehaviour_StopAllCoroutines(ScriptingObject* self) {
    StopAllCoroutines(RequireScriptBehaviour(ToNativeObject(self), kStopOnlyMessage));
}

void ScriptBehaviour_set_useGUILayout(ScriptingObject* self, bool value) {
    RequireScriptBehaviour(ToNativeObject(self), kStartOnlyMessage).SetUseGUILayout(value);
}

void Coroutine_ReleaseCoroutine(ScriptingObject* self) {
    ReleaseWrappedCoroutine(self);
}

void RegisterCoroutineInternalCalls() {
    RegisterInternalCall("OrvexEngine.Coroutine::ReleaseCoroutine",
                         AsInternalCall(&Coroutine_ReleaseCoroutine));
}

void RegisterScriptBehaviourInternalCalls() {
    RegisterInternalCall("OrvexEngine.ScriptBehaviour::StartCoroutine_Auto",
                         AsInternalCall(&ScriptBehaviour_StartCoroutine_Auto));
    RegisterInternalCall("OrvexEngine.ScriptBehaviour::StartCoroutine",
                         AsInternalCall(&ScriptBehaviour_StartCoroutine));
    RegisterInternalCall("OrvexEngine.ScriptBehaviour::StopCoroutine",
                         AsInternalCall(&ScriptBehaviour_StopCoroutine));
    RegisterInternalCall("OrvexEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto",
                         AsInternalCall(&ScriptBehaviour_StopCoroutineViaEnumerator_Auto));
    RegisterInternalCall("OrvexEngine.ScriptBehaviour::StopCoroutine_Auto",
                         AsInternalCall(&ScriptBehaviour_StopCoroutine_Auto));
    RegisterInternalCall("OrvexEngine.ScriptBehaviour::StopAllCoroutines",
                         AsInternalCall(&ScriptBehaviour_StopAllCoroutines));
    RegisterInternalCall("OrvexEngine.ScriptBehaviour::set_useGUILayout",
                         AsInternalCall(&ScriptBehaviour_set_useGUILayout));
}

} // namespace Orvex
