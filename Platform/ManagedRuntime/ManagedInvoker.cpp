// Platform/ManagedRuntime/ManagedInvoker.cpp
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

// Logs the arity error for the DefineManagedMethod template; being an ordinary function defined
// here, it spares the header the logging include.
void ReportManagedMethodArityMismatch(const ManagedClass& klass, const char* name, size_t typeCount,
                                      size_t parameterCount) {
    ReportErrorFormat(1, "Method %s.%s::%s names %zu parameter types for a function of %zu parameters",
                      klass.GetNamespace(), klass.GetName(), name, typeCount, parameterCount);
}

} // namespace Orvex
