// Platform/ManagedRuntime/ManagedMethod.cpp
#include "Platform/ManagedRuntime/ManagedMethod.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedType.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>

namespace Orvex {

// Answers questions about one method's metadata and checks object arguments before its code runs.
// The constructor stores the fixed facts; parameters, the overridden method and custom attributes
// are added afterwards and have to be in place before the method is called or queried.
// InvokeWithObjects tests the count, target and arguments, turns the arguments into the pointers
// an invoker expects, and hands over to Invoke, which uses the two cold helpers here. The name is
// kept as a pointer, so its text must outlive the method.
ManagedMethod::ManagedMethod(const char* name, ManagedClass* parent, uint32_t attributes,
                             const ManagedType* returnType, ManagedInvoker invoker)
    : m_Name(name), m_Class(parent), m_Attributes(attributes), m_ReturnType(returnType), m_Invoker(invoker) {}

const ManagedType* ManagedMethod::GetParamType(int32_t index) const {
    // Negative indices answer null as well, so the conversion to size_t below cannot wrap.
    if (index < 0 || index >= GetParamCount())
        return nullptr;
    return m_ParamTypes[static_cast<size_t>(index)];
}

bool ManagedMethod::IsInstance() const {
    return (m_Attributes & kManagedMethodStatic) == 0;
}

bool ManagedMethod::IsVirtual() const {
    return (m_Attributes & kManagedMethodVirtual) != 0;
}

// Follows the override links from this method towards the base. If C.Run overrides B.Run, which
// overrides A.Run, then C.Run implements all three, while A.Run implements itself alone. A null
// argument answers false.
bool ManagedMethod::Implements(const ManagedMethod* method) const {
    for (const ManagedMethod* current = this; current != nullptr; current = current->m_Overridden) {
        if (current == method)
            return true;
    }
    return false;
}

// Matches the exact attribute class, so an attribute derived from the one asked for is not found.
bool ManagedMethod::HasAttribute(const ManagedClass* attributeClass) const {
    return std::find(m_CustomAttributes.begin(), m_CustomAttributes.end(), attributeClass) !=
           m_CustomAttributes.end();
}

// The caller has already set its caught exception to null, so a method without code shows up as a
// null result and a logged error, not as an exception.
ManagedObject* ManagedMethod::ReportMissingCode() const {
    ReportErrorFormat(1, "Cannot invoke %s.%s::%s: the method has no code", m_Class->GetNamespace(),
                      m_Class->GetName(), m_Name);
    return nullptr;
}

ManagedObject* ManagedMethod::TakeCaught() {
    ManagedObject* exception = nullptr;
    StoreCaughtException(&exception);
    return exception;
}

ManagedObject* ManagedMethod::InvokeWithObjects(void* target, ManagedObject** arguments, int32_t count,
                                                ManagedObject** exception) const {
    // Cleared before the checks, so a refused call does not leave an older exception in the
    // caller's slot.
    if (exception != nullptr)
        *exception = nullptr;
    // The upper limit keeps the loop below inside the fixed pointer array, even for a method that
    // really declares more parameters.
    if (count != GetParamCount() || count > kMaximumParamCount) {
        ReportErrorFormat(2, "%s.%s::%s takes %d arguments, not %d", m_Class->GetNamespace(),
                          m_Class->GetName(), m_Name, GetParamCount(), count);
        return nullptr;
    }
    // Compiled code reads the target and every reference argument as its declared class, so an
    // object of another class is refused here rather than read as something it is not.
    const auto* targetObject = static_cast<const ManagedObject*>(target);
    // The target of a value type's method is not inspected as an object, and neither is one passed
    // to a static method.
    if (IsInstance() && !m_Class->IsValueType() &&
        (targetObject == nullptr || !targetObject->m_Class->IsSubclassOf(m_Class))) {
        ReportErrorFormat(4, "%s.%s::%s cannot run on %s", m_Class->GetNamespace(), m_Class->GetName(),
                          m_Name, targetObject != nullptr ? targetObject->m_Class->GetName() : "null");
        return nullptr;
    }
    void* converted[kMaximumParamCount];
    for (int32_t index = 0; index < count; ++index) {
        ManagedObject* argument = arguments[index];
        const ManagedClass* paramClass = m_ParamTypes[static_cast<size_t>(index)]->m_Class;
        if (!paramClass->IsValueType()) {
            // Null fits any reference parameter, and a generic parameter names no concrete class
            // to test against.
            if (argument != nullptr && !paramClass->IsGenericParameter() &&
                !argument->m_Class->IsSubclassOf(paramClass)) {
                ReportErrorFormat(5, "%s.%s::%s needs a %s for argument %d, not a %s",
                                  m_Class->GetNamespace(), m_Class->GetName(), m_Name, paramClass->GetName(),
                                  index, argument->m_Class->GetName());
                return nullptr;
            }
            converted[index] = argument;
            continue;
        }
        // The callee reads the parameter's full width, so only a box of exactly that class will do.
        if (argument == nullptr || argument->m_Class != paramClass) {
            ReportErrorFormat(3, "%s.%s::%s needs a boxed %s for argument %d", m_Class->GetNamespace(),
                              m_Class->GetName(), m_Name, paramClass->GetName(), index);
            return nullptr;
        }
        // Points into the caller's box without copying, so the box has to stay alive until the
        // call returns.
        converted[index] = ManagedObjectGetData(argument);
    }
    return Invoke(target, converted, exception);
}

} // namespace Orvex
