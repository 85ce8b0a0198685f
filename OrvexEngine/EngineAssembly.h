// OrvexEngine/EngineAssembly.h
#pragma once
// The engine's own managed assembly, compiled into the program: the classes and methods the script
// host finds by name, and the layouts scripts derive from. The scripting API's wrappers join it
// class by class.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

// OrvexEngine.ScriptBehaviour: the base of every script component; its coroutine methods reach
// the script host through internal calls.
struct ScriptBehaviourLayout : EngineObjectLayout {
    ManagedObject* StartCoroutine_Auto(ManagedObject* routine);
    ManagedObject* StartCoroutine(ManagedString* methodName, ManagedObject* value);
    void StopCoroutine(ManagedString* methodName);
    void StopCoroutineViaEnumerator_Auto(ManagedObject* routine);
    void StopCoroutine_Auto(ManagedObject* routine);
    void StopAllCoroutines();
};

struct WaitForSecondsLayout : ManagedObject {
    float m_Seconds;
};

// Registers the assembly with the managed runtime's domain as "OrvexEngine.dll"; once, after the
// scripting runtime has started.
void RegisterEngineAssembly();

} // namespace Orvex
