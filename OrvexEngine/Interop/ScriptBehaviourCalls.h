// OrvexEngine/Interop/ScriptBehaviourCalls.h
#pragma once
// The function types of the coroutine internal calls of OrvexEngine.ScriptBehaviour and of
// OrvexEngine.Coroutine, whose bodies the script host keeps.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

struct ManagedString;

struct ScriptBehaviourCalls {
    using StartCoroutine_Auto = ManagedObject*(EngineObjectLayout* self, ManagedObject* routine);
    using StartCoroutine = ManagedObject*(EngineObjectLayout* self, ManagedString* methodName,
                                          ManagedObject* value);
    using StopCoroutine = void(EngineObjectLayout* self, ManagedString* methodName);
    using StopCoroutineViaEnumerator_Auto = void(EngineObjectLayout* self, ManagedObject* routine);
    using StopCoroutine_Auto = void(EngineObjectLayout* self, ManagedObject* routine);
    using StopAllCoroutines = void(EngineObjectLayout* self);
};

struct CoroutineCalls {
    using ReleaseCoroutine = void(NativePointerLayout* self);
};

} // namespace Orvex
