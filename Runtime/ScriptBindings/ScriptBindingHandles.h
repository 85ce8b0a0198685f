// Runtime/ScriptBindings/ScriptBindingHandles.h
#pragma once
// The two views of one managed object at the internal-call boundary: the managed runtime's, which
// the call types name, and the script host's opaque handle, which its operations take.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Managed/ScriptingHandles.h"

namespace Orvex {

inline ScriptingObject* AsScripting(ManagedObject* object) {
    return reinterpret_cast<ScriptingObject*>(object);
}

inline ScriptingString* AsScripting(ManagedString* text) {
    return reinterpret_cast<ScriptingString*>(text);
}

// A handle the script host made for an engine object.
inline EngineObjectLayout* AsEngineObject(ScriptingObject* wrapper) {
    return reinterpret_cast<EngineObjectLayout*>(wrapper);
}

} // namespace Orvex
