// Assets/net/Components/NetScriptSupport.h
#pragma once
// What the connector components ask of the engine assembly: its classes, the timed wait and
// coroutines started by name.
#include <cstdint>

namespace Orvex {
class ManagedClass;
class ManagedImage;
struct CoroutineLayout;
struct ManagedDelegate;
struct ManagedObject;
struct ScriptBehaviourLayout;
} // namespace Orvex

namespace Tovrel::Components {

// The engine assembly's class, the image being defined searched first.
Orvex::ManagedClass* FindEngineClass(const char* name, const Orvex::ManagedImage* own = nullptr);
// A WaitForSeconds of the time.
Orvex::ManagedObject* NewWaitForSeconds(float seconds);
// The coroutine of that name with one float argument; null when it ended in its first step.
Orvex::CoroutineLayout* StartCoroutineByName(Orvex::ScriptBehaviourLayout& behaviour, const char* name,
                                             float argument);
// Invokes a callback that may be empty; its exception goes on up through the calling script.
void InvokeCallback(const Orvex::ManagedDelegate* callback, void** arguments);

} // namespace Tovrel::Components
