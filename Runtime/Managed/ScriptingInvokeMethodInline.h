// Runtime/Managed/ScriptingInvokeMethodInline.h
#pragma once
// The body of the wrapper layer's ScriptingInvokeMethod, inline, and the runtime types behind the
// handles, for the invocation record: a cached script call then costs its caller one call level,
// into the method's own code, instead of one each for the record, the wrapper and the runtime.
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Runtime/Managed/ScriptingHandles.h"

namespace Orvex {

// The runtime fills a slot of its own type; the caller's slot, when given, takes the handle.
inline void StoreScriptingException(ScriptingObject** slot, ManagedObject* exception) {
    if (slot != nullptr)
        *slot = AsHandle(exception);
}

// As ScriptingInvokeMethod.
inline ScriptingObject* ScriptingInvokeMethodInline(ScriptingMethod* method, ScriptingObject* target,
                                                    void** arguments, ScriptingObject** exception) {
    ManagedObject* caught;
    ManagedObject* result = AsManaged(method)->InvokeCatching(AsManaged(target), arguments, caught);
    StoreScriptingException(exception, caught);
    return AsHandle(result);
}

} // namespace Orvex
