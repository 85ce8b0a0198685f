// Runtime/Managed/CoroutineScriptCalls.h
#pragma once
// The native side of the managed ScriptBehaviour's coroutine methods and of
// Coroutine.ReleaseCoroutine. They raise managed exceptions for bad arguments, so only managed
// code calls them, as internal calls.

namespace Orvex {

struct ScriptingObject;
struct ScriptingString;

ScriptingObject* ScriptBehaviour_StartCoroutine_Auto(ScriptingObject* self, ScriptingObject* routine);
// The value may be null.
ScriptingObject* ScriptBehaviour_StartCoroutine(ScriptingObject* self, ScriptingString* methodName,
                                                ScriptingObject* value);
void ScriptBehaviour_StopCoroutine(ScriptingObject* self, ScriptingString* methodName);
void ScriptBehaviour_StopCoroutineViaEnumerator_Auto(ScriptingObject* self, ScriptingObject* routine);
// The routine is a managed Coroutine.
void ScriptBehaviour_StopCoroutine_Auto(ScriptingObject* self, ScriptingObject* routine);
void ScriptBehaviour_StopAllCoroutines(ScriptingObject* self);
// The wrapper lets go of its record and forgets it.
void Coroutine_ReleaseCoroutine(ScriptingObject* self);

// The internal call of the scripting class Coroutine: its class registration.
void RegisterCoroutineInternalCalls();
// The six coroutine calls among ScriptBehaviour's internal calls; that class's registration calls it.
void RegisterScriptBehaviourCoroutineCalls();

} // namespace Orvex
