// Runtime/Managed/SendScriptingMessage.h
#pragma once
// A call by method name to every script component of a game object, as messages from native code
// reach the scripts.

namespace Orvex {

class GameObject;
struct ScriptingObject;

// True when at least one component had the method; false at once for an inactive game object. A
// method without parameters is called without the argument; script exceptions are logged. When a
// call destroys the game object the walk ends there.
bool SendScriptingMessage(GameObject& gameObject, const char* methodName, ScriptingObject* argument);
// The same for the game object and then, depth first, every descendant: each game object's children
// are noted before any of them is called, and a child destroyed meanwhile is skipped with its
// subtree. True when any call found a receiver.
bool BroadcastScriptingMessage(GameObject& gameObject, const char* methodName, ScriptingObject* argument);

} // namespace Orvex
