// Runtime/Managed/ScriptableObjectCreation.h
#pragma once
// Script-made objects: instances of script classes derived from OrvexEngine.ScriptableObject, whose
// native half is a script component without a game object, reset and awoken as made from code.
// Failures are logged (errors, the warning about new) and answer null; nothing is raised.

namespace Orvex {

struct ScriptingObject;

// ScriptableObject.CreateInstance(string): the first script of the script set with that class name,
// when it derives from ScriptableObject and its class is loaded.
ScriptingObject* CreateScriptableObjectByName(const char* className);
// ScriptableObject.CreateInstance(Type): null without a managed class behind the type, and, logged,
// for a class not derived from ScriptableObject.
ScriptingObject* CreateScriptableObjectFromType(ScriptingObject* systemType);
// The ScriptableObject constructor: nothing for a wrapper the engine bound already; otherwise the
// script used new, which is warned about, and the wrapper becomes a script-made object's.
void CreateScriptableObjectForWrapper(ScriptingObject* wrapper);

} // namespace Orvex
