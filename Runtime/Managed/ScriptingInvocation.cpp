// Runtime/Managed/ScriptingInvocation.cpp
#include "Runtime/Managed/ScriptingInvocation.h"

#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptingStackTrace.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {
namespace {

constexpr int32_t kAnyParameterCount = -1;

// Never loads: an exception is reported against what is alive now.
Object* FindLogContextObject(int32_t instanceID) {
    if (instanceID == 0)
        return nullptr;
    LockObjectIDMapMutex();
    Object* object = FindObjectInIDMapLocked(instanceID);
    UnlockObjectIDMapMutex();
    return object;
}

// Read as a byte: a method answering another value type must not make an invalid bool.
bool UnboxBoolean(ScriptingObject* boxed) {
    return boxed != nullptr &&
           *static_cast<const uint8_t*>(ManagedObjectGetData(reinterpret_cast<ManagedObject*>(boxed))) != 0;
}

} // namespace

ScriptingMethod* FindMethodInClassHierarchy(ScriptingClass* klass, const char* name, int32_t options) {
    if (klass == nullptr)
        return nullptr;
    ScriptingMethod* method = nullptr;
    ScriptingFindMethodWithOptions(&method, klass, name, kAnyParameterCount, options);
    return method;
}

ScriptingMethod* FindMethodInNamedClass(const char* imageName, const char* nameSpace, const char* className,
                                        const char* methodName, int32_t options) {
    return FindMethodInClassHierarchy(ScriptingFindClass(imageName, nameSpace, className), methodName,
                                      options);
}

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs(const char* imageName, const char* nameSpace,
                                                     const char* className, const char* methodName)
    : m_Method(FindMethodInNamedClass(imageName, nameSpace, className, methodName, 0)) {}

ScriptingInvocationNoArgs::ScriptingInvocationNoArgs(ScriptingClass* klass, const char* methodName)
    : m_Method(FindMethodInClassHierarchy(klass, methodName, 0)) {}

int32_t ScriptingInvocationNoArgs::ParamCountOf(ScriptingMethod* method) {
    return method != nullptr ? ScriptingMethodGetParamCount(method) : 0;
}

// The runtime reads one pointer per parameter, so fewer arguments than parameters would read
// arguments that were never given.
bool ScriptingInvocationNoArgs::CanCall(int32_t argumentCount) const {
    if (m_Method == nullptr)
        return false;
    if (m_ParamCount <= argumentCount)
        return true;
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

ScriptingObject* ScriptingInvocationNoArgs::Finish(ScriptingObject* result, ScriptingObject* exception) {
    m_Exception = exception;
    if (exception == nullptr)
        return result;
    if (m_LogException)
        LogScriptingException(exception, FindLogContextObject(m_LogContext), "");
    return nullptr;
}

ScriptingObject* ScriptingInvocationNoArgs::Invoke(ScriptingObject** exception) {
    *exception = nullptr;
    if (!CanCall(0))
        return Finish(nullptr, nullptr);
    ScriptingObject* result = ScriptingInvokeMethod(m_Method, m_Object, nullptr, exception);
    return Finish(result, *exception);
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
           m_ParamCount == m_Arguments.GetCount();
}

ScriptingObject* ScriptingInvocation::InvokeWithArguments(ScriptingObject** exception) {
    *exception = nullptr;
    if (!CanCall(m_Arguments.GetCount()))
        return Finish(nullptr, nullptr);
    ScriptingObject* result = ScriptingInvokeMethod(m_Method, m_Object, m_Arguments, exception);
    return Finish(result, *exception);
}

void ScriptingInvocation::AdjustArgumentCount() {
    if (m_Method != nullptr)
        m_Arguments.LimitCount(m_ParamCount);
}

} // namespace Orvex
