// Runtime/Managed/ScriptBehaviourInternalCalls.h
#pragma once
// The script host's own internal calls: the managed ScriptBehaviour's coroutine methods and its
// useGUILayout setter, and Coroutine.ReleaseCoroutine. They raise managed exceptions for bad
// arguments, so only managed code calls them.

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
void ScriptBehaviour_set_useGUILayout(ScriptingObject* self, bool value);
// The wrapper lets go of its record and forgets it.
void Coroutine_ReleaseCoroutine(ScriptingObject* self);

// The class registrations of Coroutine and ScriptBehaviour that the script host installs until the
// scripting API installs its own.
void RegisterCoroutineInternalCalls();
void RegisterScriptBehaviourInternalCalls();

} // namespace Orvex
