// OrvexEngine/Interop/ScriptBehaviourCalls.h
#pragma once
// The function types of the internal calls of OrvexEngine.ScriptBehaviour (delayed calls by name,
// coroutines and useGUILayout) and of OrvexEngine.Coroutine.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

// Declares the C++ shapes of the script behaviour and coroutine internal calls, so that a caller
// and a native body can agree on arguments and results. The object is the first argument
// throughout.
struct ManagedString;

// Delayed calls are addressed by method name. Coroutines start from a name or a routine object,
// and the separate stop types keep the name, enumerator and coroutine forms apart.
struct ScriptBehaviourCalls {
    using Invoke = void(EngineObjectLayout* self, ManagedString* methodName, float time);
    using InvokeRepeating = void(EngineObjectLayout* self, ManagedString* methodName, float time,
                                 float repeatRate);
    using CancelInvoke = void(EngineObjectLayout* self, ManagedString* methodName);
    using StartCoroutine_Auto = ManagedObject*(EngineObjectLayout* self, ManagedObject* routine);
    using StartCoroutine = ManagedObject*(EngineObjectLayout* self, ManagedString* methodName,
                                          ManagedObject* value);
    using StopCoroutine = void(EngineObjectLayout* self, ManagedString* methodName);
    using StopCoroutineViaEnumerator_Auto = void(EngineObjectLayout* self, ManagedObject* routine);
    using StopCoroutine_Auto = void(EngineObjectLayout* self, ManagedObject* routine);
    using StopAllCoroutines = void(EngineObjectLayout* self);
    using set_useGUILayout = void(EngineObjectLayout* self, bool value);
};

// The receiver is a NativePointerLayout here, not an engine object as in the calls above.
struct CoroutineCalls {
    using ReleaseCoroutine = void(NativePointerLayout* self);
};

} // namespace Orvex
