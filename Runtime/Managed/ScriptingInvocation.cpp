// Runtime/Managed/ScriptingInvocation.cpp
#include "Runtime/Managed/ScriptingInvocation.h"

#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MethodSearchFlags.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Managed/ScriptingStackTrace.h"
#include "Runtime/Managed/ScriptingWrappers.h"

namespace Orvex {
namespace {

constexpr int32_t kAnyParameterCount = -1;

// Only a boxed boolean is read: another value's first byte says nothing. Read as a byte, so no
// stored value makes an invalid bool.
bool UnboxBoolean(ScriptingObject* boxed) {
    auto* object = reinterpret_cast<ManagedObject*>(boxed);
    return object != nullptr && object->m_Class == GetCoreClass(kCoreBoolean) &&
           *static_cast<const uint8_t*>(ManagedObjectGetData(object)) != 0;
}

// An uninstantiated generic definition never matches.
bool PassesOptions(ScriptingMethod* method, int32_t options) {
    return !AsManaged(method)->IsGenericDefinition() &&
           MethodMatchesFlags(static_cast<uint32_t>(options), !ScriptingMethodIsInstance(method),
                              ScriptingMethodGetParamCount(method));
}

} // namespace

ScriptingMethod* FindMethod(ScriptingClass* klass, const char* name, int32_t options) {
    if (klass == nullptr)
        return nullptr;
    ScriptingMethod* method = nullptr;
    ScriptingFindMethodWithOptions(&method, klass, name, kAnyParameterCount, options);
    return method;
}

std::vector<ScriptingMethod*> CollectMethods(ScriptingClass* klass, int32_t options) {
    std::vector<ScriptingMethod*> collected;
    std::vector<ScriptingMethod*> own;
    for (ScriptingClass* current = klass; current != nullptr; current = ScriptingClassGetParent(current)) {
        own.clear();
        ScriptingClassGetMethods(current, own);
        for (ScriptingMethod* method : own) {
            if (PassesOptions(method, options))
                collected.push_back(method);
        }
        if ((options & kMethodSearchNoParents) != 0)
            break;
    }
    return collected;
}

ScriptingMethod* FindMethodInNamedClass(const char* imageName, const char* nameSpace, const char* className,
                                        const char* methodName, int32_t options) {
    return FindMethod(ScriptingFindClass(imageName, nameSpace, className), methodName, options);
}

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs(const char* imageName, const char* nameSpace,
                                                     const char* className, const char* methodName)
    : m_Method(FindMethodInNamedClass(imageName, nameSpace, className, methodName, 0)) {}

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs(ScriptingClass* klass, const char* methodName)
    : m_Method(FindMethod(klass, methodName, 0)) {}

// The runtime reads one pointer per parameter, so fewer arguments than parameters would read
// arguments that were never given.
bool ScriptingInvocationNoArgs::CannotCall(int32_t argumentCount) const {
    if (m_Method == nullptr)
        return false;
    ReportErrorFormat(1, "%s.%s takes %d arguments but was called with %d",
                      ScriptingClassGetName(ScriptingMethodGetClass(m_Method)),
                      ScriptingMethodGetName(m_Method), m_ParamCount, argumentCount);
    return false;
}

void ScriptingInvocationNoArgs::SetStructData(void* data, bool hasObjectHeader) {
    char* target = static_cast<char*>(data);
    if (!hasObjectHeader)
        target -= kManagedObjectHeaderSize;
    m_Object = reinterpret_cast<ScriptingObject*>(target);
}

ScriptingObject* ScriptingInvocationNoArgs::LogException(ScriptingObject* exception) const {
    if (m_LogException)
        LogScriptingException(exception, m_LogContext, "");
    return nullptr;
}

ScriptingObject* ScriptingInvocationNoArgs::InvokeChecked() {
    return Check() ? InvokeDefault() : nullptr;
}

bool ScriptingInvocationNoArgs::InvokeReturningBool() {
    ScriptingObject* exception = nullptr;
    return InvokeReturningBool(&exception);
}

bool ScriptingInvocationNoArgs::InvokeReturningBool(ScriptingObject** exception) {
    ScriptingObject* result = Invoke(exception);
    return *exception == nullptr && UnboxBoolean(result);
}

bool ScriptingInvocation::Check() const {
    return ScriptingInvocationNoArgs::Check() && m_Method != nullptr &&
           m_ParamCount == m_Arguments.GetCount() && !m_Arguments.HasDroppedArguments();
}

ScriptingObject* ScriptingInvocation::InvokeWithArguments(ScriptingObject** exception) {
    if (!CanCall(m_Arguments.GetCount()))
        return Finish(nullptr, nullptr, exception);
    ScriptingObject* caught = nullptr;
    ScriptingObject* result = ScriptingInvokeMethod(m_Method, m_Object, m_Arguments, &caught);
    return Finish(result, caught, exception);
}

void ScriptingInvocation::AdjustArgumentCount() {
    if (m_Method != nullptr)
        m_Arguments.LimitCount(m_ParamCount);
}

} // namespace Orvex
