// Runtime/ScriptBindings/ScriptBehaviourBindings.cpp
#include "Runtime/ScriptBindings/ScriptBehaviourBindings.h"

#include "OrvexEngine/Interop/ScriptBehaviourCalls.h"
#include "Runtime/Managed/Coroutine.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptDelayedInvoke.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <string>

namespace Orvex {
namespace {

// The two texts are for script authors and say which kind of call failed. RequireComponent takes
// one of them as a parameter so that a single test serves both starting and stopping.
constexpr const char* kStartOnlyMessage = "Coroutines can only be started from a ScriptBehaviour";
constexpr const char* kStopOnlyMessage = "Coroutines can only be stopped on a ScriptBehaviour";

// Any engine object: the calls below test for a script component themselves.
Object& RequireReceiver(EngineObjectLayout* self) {
    // Raises for a null or destroyed receiver but accepts any engine class, which lets the
    // coroutine calls report a wrong class with an argument exception of their own.
    return *SelfCheck<Object::kObjectClassID, SelfCheckFailure::kRaise>(AsScripting(self));
}

// The coroutine calls' own test, with their own message.
ScriptBehaviour& RequireComponent(Object& object, const char* message) {
    // Derived classes pass too. The message is handed over as an argument to "%s", so a percent
    // sign in it would not be read as a format.
    if (!Object::IsDerivedFrom(object.GetClassID(), ScriptBehaviour::kClassID))
        RaiseArgumentException("%s", message);
    return static_cast<ScriptBehaviour&>(object);
}

// A script component: an object of another class counts as missing.
ScriptBehaviour& RequireScript(EngineObjectLayout* self) {
    // A missing object raises inside this call, so the class test below always has a live object
    // to ask. The difference from RequireComponent is the error: a wrong class here gives a null
    // reference exception, not an argument exception.
    Object& object = RequireReceiver(self);
    if (!Object::IsDerivedFrom(object.GetClassID(), ScriptBehaviour::kClassID))
        RaiseNullReferenceForMissingObject(AsScripting(self));
    return static_cast<ScriptBehaviour&>(object);
}

// A null name gives the empty text.
std::string MethodName(ManagedString* methodName) {
    // The name starts out empty and is returned by value, so callers may use c_str() on the
    // temporary only within the statement that makes the call.
    std::string name;
    ScriptingStringToUTF8(name, AsScripting(methodName));
    return name;
}

} // namespace

// The last argument is the repeat interval, and 0 asks for a single call. Invoke with a time of 2
// passes 2 and 0, so it is the same request as InvokeRepeating with a rate of 0.
void ScriptBehaviour_Invoke(EngineObjectLayout* self, ManagedString* methodName, float time) {
    InvokeDelayedByName(RequireScript(self), MethodName(methodName).c_str(), time, 0.0f);
}

void ScriptBehaviour_InvokeRepeating(EngineObjectLayout* self, ManagedString* methodName, float time,
                                     float repeatRate) {
    InvokeDelayedByName(RequireScript(self), MethodName(methodName).c_str(), time, repeatRate);
}

// Cancels by name only, within this one component. A null name is not rejected as it is in the
// coroutine calls; it goes on as empty text.
void ScriptBehaviour_CancelInvoke(EngineObjectLayout* self, ManagedString* methodName) {
    CancelInvokeByName(RequireScript(self), MethodName(methodName).c_str());
}

ManagedObject* ScriptBehaviour_StartCoroutine_Auto(EngineObjectLayout* self, ManagedObject* routine) {
    // The order of the tests decides which error a script sees: first a missing receiver, then a
    // null routine, then a receiver that is not a script component. The other coroutine calls with
    // an argument keep the same order.
    Object& object = RequireReceiver(self);
    RequireNonNullArgument(routine);
    return AsManaged(
        StartCoroutineFromEnumerator(RequireComponent(object, kStartOnlyMessage), AsScripting(routine)));
}

ManagedObject* ScriptBehaviour_StartCoroutine(EngineObjectLayout* self, ManagedString* methodName,
                                              ManagedObject* value) {
    Object& object = RequireReceiver(self);
    // The test has to be made on the managed string itself, because MethodName turns null into
    // empty text and the difference would be lost afterwards.
    RequireNonNullArgument(methodName);
    ScriptBehaviour& owner = RequireComponent(object, kStartOnlyMessage);
    // The value is passed on without a test, so null is allowed here, unlike the method name.
    return AsManaged(StartCoroutineByName(owner, MethodName(methodName).c_str(), AsScripting(value)));
}

// The counterpart of starting by name. Coroutines can also be stopped by their enumerator or by
// their coroutine object, and each way has its own call below because each looks for the coroutine
// by a different key.
void ScriptBehaviour_StopCoroutine(EngineObjectLayout* self, ManagedString* methodName) {
    Object& object = RequireReceiver(self);
    RequireNonNullArgument(methodName);
    ScriptBehaviour& owner = RequireComponent(object, kStopOnlyMessage);
    StopCoroutineByName(owner, MethodName(methodName).c_str());
}

void ScriptBehaviour_StopCoroutineViaEnumerator_Auto(EngineObjectLayout* self, ManagedObject* routine) {
    Object& object = RequireReceiver(self);
    RequireNonNullArgument(routine);
    // The enumerator object is itself the key, so the script has to pass the same object it
    // started with, not a new one from calling the method again.
    StopCoroutineByEnumerator(RequireComponent(object, kStopOnlyMessage), AsScripting(routine));
}

void ScriptBehaviour_StopCoroutine_Auto(EngineObjectLayout* self, ManagedObject* routine) {
    Object& object = RequireReceiver(self);
    RequireNonNullArgument(routine);
    // Here routine is the managed coroutine object, not the enumerator, so the native record is
    // first taken out of the wrapper and then used as the key.
    StopCoroutineByRecord(RequireComponent(object, kStopOnlyMessage),
                          GetWrappedCoroutine(AsScripting(routine)));
}

void ScriptBehaviour_StopAllCoroutines(EngineObjectLayout* self) {
    // With no argument to test, only the receiver and its class are checked, in the same order as
    // above.
    StopAllCoroutines(RequireComponent(RequireReceiver(self), kStopOnlyMessage));
}

void ScriptBehaviour_set_useGUILayout(EngineObjectLayout* self, bool value) {
    RequireScript(self).SetUseGUILayout(value);
}

// The receiver is a wrapper around a native pointer, not an engine object, so there is no
// SelfCheck here; the whole wrapper is passed on and ReleaseWrappedCoroutine deals with its
// pointer.
void Coroutine_ReleaseCoroutine(NativePointerLayout* self) {
    ReleaseWrappedCoroutine(AsScripting(self));
}

void RegisterScriptBehaviourInternalCalls() {
    using C = ScriptBehaviourCalls;
    RegisterInternalCall<C::Invoke>("OrvexEngine.ScriptBehaviour::Invoke", &ScriptBehaviour_Invoke);
    RegisterInternalCall<C::InvokeRepeating>("OrvexEngine.ScriptBehaviour::InvokeRepeating",
                                             &ScriptBehaviour_InvokeRepeating);
    RegisterInternalCall<C::CancelInvoke>("OrvexEngine.ScriptBehaviour::CancelInvoke",
                                          &ScriptBehaviour_CancelInvoke);
    RegisterInternalCall<C::StartCoroutine_Auto>("OrvexEngine.ScriptBehaviour::StartCoroutine_Auto",
                                                 &ScriptBehaviour_StartCoroutine_Auto);
    RegisterInternalCall<C::StartCoroutine>("OrvexEngine.ScriptBehaviour::StartCoroutine",
                                            &ScriptBehaviour_StartCoroutine);
    RegisterInternalCall<C::StopCoroutine>("OrvexEngine.ScriptBehaviour::StopCoroutine",
                                           &ScriptBehaviour_StopCoroutine);
    // The two _Auto stop calls both take a managed object and differ only in what that object is.
    // If their functions were exchanged the code would still compile, but an enumerator would be
    // unwrapped as a coroutine object.
    RegisterInternalCall<C::StopCoroutineViaEnumerator_Auto>(
        "OrvexEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto",
        &ScriptBehaviour_StopCoroutineViaEnumerator_Auto);
    RegisterInternalCall<C::StopCoroutine_Auto>("OrvexEngine.ScriptBehaviour::StopCoroutine_Auto",
                                                &ScriptBehaviour_StopCoroutine_Auto);
    RegisterInternalCall<C::StopAllCoroutines>("OrvexEngine.ScriptBehaviour::StopAllCoroutines",
                                               &ScriptBehaviour_StopAllCoroutines);
    RegisterInternalCall<C::set_useGUILayout>("OrvexEngine.ScriptBehaviour::set_useGUILayout",
                                              &ScriptBehaviour_set_useGUILayout);
}

// Coroutine is a script class of its own, so its single call needs a separate registration
// function.
void RegisterCoroutineInternalCalls() {
    RegisterInternalCall<CoroutineCalls::ReleaseCoroutine>("OrvexEngine.Coroutine::ReleaseCoroutine",
                                                           &Coroutine_ReleaseCoroutine);
}

void InstallScriptBehaviourInternalCalls() {
    // The two classes belong together: StartCoroutine hands out the coroutine objects whose
    // release call is registered under Coroutine, so both registrations have to be in place.
    SetInternalCallClassRegistration("ScriptBehaviour", &RegisterScriptBehaviourInternalCalls);
    SetInternalCallClassRegistration("Coroutine", &RegisterCoroutineInternalCalls);
}

} // namespace Orvex
