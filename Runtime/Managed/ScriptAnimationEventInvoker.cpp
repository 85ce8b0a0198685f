// Runtime/Managed/ScriptAnimationEventInvoker.cpp
#include "Runtime/Managed/ScriptAnimationEventInvoker.h"

#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/Coroutine.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingHandles.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingStackTrace.h"
#include "Runtime/Managed/ScriptingWrappers.h"

#include <string>

namespace Orvex {

namespace {

// An event object that borrows the record for the call: it owns nothing, and once the handler
// returned it is out of scope.
ScriptingObject* LendEvent(ScriptingClass* eventClass, AnimationEvent& record) {
    ScriptingObject* event = ScriptingObjectNew(eventClass);
    // The event object's data begins with its native pointer, which is set to the caller's record
    // here instead of to a copy. When no object could be made, null is returned and becomes the
    // argument.
    if (event != nullptr)
        *static_cast<void**>(ManagedObjectGetData(AsManaged(event))) = &record;
    return event;
}

// False when no event argument fits the parameter; `lent` receives an event object made for it.
bool AddEventArgument(ScriptingArguments& arguments, ScriptingType* parameter, const AnimationEvent& call,
                      AnimationEvent& record, ScriptingObject*& lent) {
    const int32_t code = ScriptingTypeGetTypeCode(parameter);
    ScriptingClass* parameterClass = ScriptingClassFromType(parameter);
    const ScriptingManager* manager = GetScriptingManagerPtr();
    // Without a manager both classes stay null, so event and object parameters match nothing,
    // while float, int and string still work through the type code.
    ScriptingClass* engineObject = manager != nullptr ? manager->GetCommonClasses().object : nullptr;
    ScriptingClass* eventClass = manager != nullptr ? manager->GetCommonClasses().animationEvent : nullptr;
    // The null test keeps a parameter without a class from matching an event class that is missing
    // as well.
    if (eventClass != nullptr && parameterClass == eventClass) {
        lent = LendEvent(eventClass, record);
        arguments.AddObject(lent);
    } else if (code == kManagedElementR4) {
        arguments.AddFloat(call.floatParameter);
    } else if (code == kManagedElementI4) {
        arguments.AddInt(call.intParameter);
    } else if (code == kManagedElementString) {
        arguments.AddString(call.data.c_str());
    } else if (engineObject != nullptr && parameterClass != nullptr &&
               (parameterClass == engineObject || ScriptingClassIsSubclassOf(parameterClass, engineObject))) {
        // An ID that resolves to no object still counts as a fit: the handler is called with null.
        Object* target = PPtr<Object>::Resolve(call.objectReferenceParameter.GetInstanceID());
        arguments.AddObject(target != nullptr ? GetOrCreateScriptingObject(target) : nullptr);
    } else if (parameterClass != nullptr && ScriptingClassIsEnum(parameterClass)) {
        // Takes enums that the int test on the type code did not catch; they receive the same int
        // parameter.
        arguments.AddInt(call.intParameter);
    } else {
        return false;
    }
    return true;
}

} // namespace

// Looks the handler up by name, fills at most one argument from the event, calls it, then deals
// with its exception or its returned coroutine. The name and plain values come from `call`, while
// an event object points at `record`, which therefore has to stay valid until the handler returns.
void ScriptAnimationEventInvoker::Invoke(Component& script, const AnimationEvent& call, AnimationEvent& record) {
    ScriptBehaviour& behaviour = static_cast<ScriptBehaviour&>(script);
    ScriptingObject* instance = behaviour.GetInstance();
    if (instance == nullptr)
        return;
    // An event naming a method the script does not have is dropped here without a message.
    ScriptingMethod* method = behaviour.FindMethod(call.functionName.c_str());
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.SetObject(instance);
    invocation.SetLogContext(behaviour.GetInstanceID());
    // Logging is left to the end of this function, because the right context is known only once it
    // is clear whether the script survived the call.
    invocation.SetLogException(false);
    const int32_t parameters = ScriptingMethodGetParamCount(method);
    ScriptingObject* lent = nullptr;
    // The order of the tests matters: two or more parameters are refused before any argument is
    // built, one is refused only if nothing fits it, and none goes straight to the call with an
    // empty argument list. On refusal `lent` is still null, so the early return has no event
    // object to detach.
    if (parameters >= 2 || (parameters == 1 && !AddEventArgument(invocation.Arguments(),
                                                                 ScriptingMethodGetParamType(method, 0), call, record, lent))) {
        const std::string message =
            Format("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters "
                   "and the parameter can only be: string, float, int, enum, Object and AnimationEvent.",
                   call.functionName.c_str(), behaviour.GetScriptClassName().c_str());
        ReportLogMessage(message.c_str(), 0, "", 0, kLogError, behaviour.GetInstanceID(), 0);
        return;
    }
    // Keeping the earlier value, not assuming false, lets a handler that triggers another event
    // return without switching the setting off for the outer call.
    const bool wasDisabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = invocation.Invoke(&exception);
    SetDisableImmediateDestruction(wasDisabled);
    // A script may have stored the event object. Clearing its pointer keeps it from reaching the
    // record after the call, when the record may be gone.
    if (lent != nullptr)
        *static_cast<void**>(ManagedObjectGetData(AsManaged(lent))) = nullptr;
    // The handler may have destroyed its own component, so this asks through the managed instance
    // and `behaviour` is not touched unless it is alive. A dead script's exception is logged with
    // context 0, and its returned enumerator is not started as a coroutine.
    const bool alive = ScriptBehaviour::IsInstanceAlive(instance);
    if (exception != nullptr)
        LogScriptingException(exception, alive ? behaviour.GetInstanceID() : 0, "");
    else if (result != nullptr && alive)
        HandleCoroutineReturnValue(behaviour, method, result);
}

} // namespace Orvex
