// Platform/ManagedRuntime/ManagedInternalCallBinding.cpp
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include "Platform/ManagedRuntime/ManagedException.h"
#include "Runtime/Core/Utilities/Format.h"

namespace Orvex {

// Finds a binding's native function in the shared call table and keeps it in an atomic, so that
// later calls avoid the table's lock. A failed lookup stores nothing before it raises, so the next
// call searches again.
ManagedInternalCall ManagedInternalCallBinding::Resolve() {
    ManagedInternalCall function = m_Function.load(std::memory_order_acquire);
    if (function != nullptr)
        return function;
    function = GetManagedInternalCallTable().Lookup(m_Signature);
    if (function == nullptr) {
        const std::string message = Format("No internal call is registered for %s.", m_Signature);
        RaiseManagedException(ManagedException::NewCore(kCoreMissingMethodException, message.c_str()));
    }
    m_Function.store(function, std::memory_order_release);
    return function;
}

} // namespace Orvex
