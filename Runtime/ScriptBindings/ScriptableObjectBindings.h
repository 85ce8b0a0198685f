// Runtime/ScriptBindings/ScriptableObjectBindings.h
#pragma once
// The native bodies of the internal calls of OrvexEngine.ScriptableObject (script-made objects, by
// name, by type or through the constructor) and OrvexEngine.TextAsset (its content as text and as
// bytes).

namespace Orvex {

// The classes' calls, by their names without parameter lists.
void RegisterScriptableObjectInternalCalls();
void RegisterTextAssetInternalCalls();
// Makes the two the registrations of the classes ScriptableObject and TextAsset; before the runtime
// starts.
void InstallScriptableObjectInternalCalls();

} // namespace Orvex
