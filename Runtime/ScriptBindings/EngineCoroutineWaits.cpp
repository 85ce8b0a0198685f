#include "Runtime/ScriptBindings/EngineCoroutineWaits.h"

#include "OrvexEngine/Interop/ResourcesCalls.h"

namespace Orvex {

// A request disposed already has none.
void* EngineCoroutineWaits::GetDownload(ScriptingObject* www) {
    return reinterpret_cast<NativePointerLayout*>(www)->m_Ptr;
}

// An operation a script made, or one whose reference its finalizer gave back, has none.
AsyncOperation* EngineCoroutineWaits::GetAsyncOperation(ScriptingObject* operation) {
    return static_cast<AsyncOperation*>(reinterpret_cast<AsyncOperationLayout*>(operation)->m_Ptr);
}

} // namespace Orvex
