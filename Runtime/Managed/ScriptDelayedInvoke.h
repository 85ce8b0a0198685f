// Runtime/Managed/ScriptDelayedInvoke.h
#pragma once
// Delayed calls of a script component's methods by name, the bodies of the scripts' Invoke,
// InvokeRepeating and CancelInvoke: queued with the delayed-call manager, run after the fixed step
// and after the update.

namespace Orvex {

class ScriptBehaviour;

// A repeat rate of 0 calls once; a rate that is neither 0 nor above 0.00001 raises OrvexException
// into the calling script and queues nothing. When due, a parameterless method of the name (static
// or instance, bases searched) runs on the component's instance with its exception logged; a
// missing method or instance does nothing.
void InvokeDelayedByName(ScriptBehaviour& script, const char* methodName, float delay, float repeatRate);
// Removes every pending delayed call of the component by that exact name.
void CancelInvokeByName(ScriptBehaviour& script, const char* methodName);

} // namespace Orvex
