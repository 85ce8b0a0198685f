// Runtime/ScriptBindings/ScriptBehaviourBindings.h
#pragma once
// The native bodies of OrvexEngine.ScriptBehaviour's internal calls (delayed calls by name, starting
// and stopping its coroutines, useGUILayout) and of Coroutine.ReleaseCoroutine, over the script
// host's delayed invokes and coroutines. A missing receiver raises System.NullReferenceException, a
// null argument the same with "(null)", and a coroutine call on a receiver that is no script
// component System.ArgumentException.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ManagedString;

// A null name gives the empty text; a bad repeat rate raises OrvexException.
void ScriptBehaviour_Invoke(EngineObjectLayout* self, ManagedString* methodName, float time);
void ScriptBehaviour_InvokeRepeating(EngineObjectLayout* self, ManagedString* methodName, float time,
                                     float repeatRate);
void ScriptBehaviour_CancelInvoke(EngineObjectLayout* self, ManagedString* methodName);
// The new coroutine's wrapper, or null when it ended in its first step or could not start.
ManagedObject* ScriptBehaviour_StartCoroutine_Auto(EngineObjectLayout* self, ManagedObject* routine);
// The value may be null.
ManagedObject* ScriptBehaviour_StartCoroutine(EngineObjectLayout* self, ManagedString* methodName,
                                              ManagedObject* value);
void ScriptBehaviour_StopCoroutine(EngineObjectLayout* self, ManagedString* methodName);
void ScriptBehaviour_StopCoroutineViaEnumerator_Auto(EngineObjectLayout* self, ManagedObject* routine);
// The routine is a managed Coroutine.
void ScriptBehaviour_StopCoroutine_Auto(EngineObjectLayout* self, ManagedObject* routine);
void ScriptBehaviour_StopAllCoroutines(EngineObjectLayout* self);
void ScriptBehaviour_set_useGUILayout(EngineObjectLayout* self, bool value);
// The wrapper lets go of its record and forgets it.
void Coroutine_ReleaseCoroutine(NativePointerLayout* self);

// The registrations of the classes ScriptBehaviour and Coroutine.
void RegisterScriptBehaviourInternalCalls();
void RegisterCoroutineInternalCalls();
// Makes them the registrations of both classes; before the runtime starts.
void InstallScriptBehaviourInternalCalls();

} // namespace Orvex
