// Assets/kit/VirtualCall.cpp
#include "Assets/kit/VirtualCall.h"

#include "Platform/ManagedRuntime/ManagedException.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Game {

using namespace Orvex;

// Resolves a declared virtual or interface method to the target class's own and invokes it, after
// checking that the method was defined and that the target belongs to its class.
ManagedObject* InvokeVirtual(const ManagedMethod* declared, ManagedObject* target, void** arguments) {
    if (declared == nullptr) {
        ReportError(0, "A virtual call names a method no game class defined");
        return nullptr;
    }
    const ManagedClass* owner = declared->GetClass();
    if (target == nullptr || !target->m_Class->IsSubclassOf(owner)) {
        ReportErrorFormat(0, "Cannot call %s.%s on %s", owner->GetName(), declared->GetName(),
                          target == nullptr ? "null" : target->m_Class->GetName());
        return nullptr;
    }
    // Invoke hands a managed exception back here; it is raised only after the call has returned,
    // in place of a result.
    ManagedObject* exception = nullptr;
    ManagedObject* result =
        target->m_Class->GetVirtualMethod(declared)->Invoke(target, arguments, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
    return result;
}

} // namespace Game
