// Runtime/Managed/ScriptingInvocation.h
#pragma once
// The one way engine code calls a managed method: a record built on the caller's stack naming the
// method, its target and arguments. A managed exception stops in the record and is logged against
// an engine object; it never reaches native code.
#include "Runtime/Managed/ScriptingArguments.h"
#include "Runtime/Managed/ScriptingInvokeMethodInline.h"

#include <cstdint>
#include <vector>

namespace Orvex {

struct ScriptingClass;
struct ScriptingMethod;
struct ScriptingObject;

// Method search options: 1 instance methods only, 2 static methods only, 4 parameterless only,
// 8 the class itself only. The first method of the name in the class, else in its bases; any
// parameter count; null for a null class.
ScriptingMethod* FindMethod(ScriptingClass* klass, const char* name, int32_t options);
// Every method of the class that passes the options, in declaration order, then (unless option 8)
// those of each base class in turn.
std::vector<ScriptingMethod*> CollectMethods(ScriptingClass* klass, int32_t options);
// Null when the class is missing, which is not reported.
ScriptingMethod* FindMethodInNamedClass(const char* imageName, const char* nameSpace, const char* className,
                                        const char* methodName, int32_t options);

class ScriptingInvocationNoArgs {
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethod* method) : m_Method(method) {}
    ScriptingInvocationNoArgs(const char* imageName, const char* nameSpace, const char* className,
                              const char* methodName);
    ScriptingInvocationNoArgs(ScriptingClass* klass, const char* methodName);
    virtual ~ScriptingInvocationNoArgs() = default;

    // The exception slot is cleared, then receives the exception of this call; null comes back
    // with an exception, else the result (a box for a value, null for none). Inline down to the
    // method's code, as every cached script call (each component's Update) runs through it.
    virtual ScriptingObject* Invoke(ScriptingObject** exception) {
        if (!CanCall(0)) [[unlikely]]
            return Finish(nullptr, nullptr, exception);
        ManagedObject* caught;
        ManagedObject* result = AsManaged(m_Method)->InvokeCatching(AsManaged(m_Object), nullptr, caught);
        return Finish(AsHandle(result), AsHandle(caught), exception);
    }
    virtual bool Check() const { return true; }

    // The exception stays in the record and is logged as configured. Inline, so a caller that
    // built the record on its stack calls the record's own Invoke directly.
    ScriptingObject* InvokeDefault() {
        ScriptingObject* exception = nullptr;
        return Invoke(&exception);
    }
    // Null without a call when Check fails.
    ScriptingObject* InvokeChecked();
    // The boxed boolean result; false after an exception and for a result that is no boolean.
    bool InvokeReturningBool();
    bool InvokeReturningBool(ScriptingObject** exception);

    ScriptingMethod* GetMethod() const { return m_Method; }
    // A reference object; null for a static method.
    void SetObject(ScriptingObject* target) { m_Object = target; }
    // Inline value data; without an object header its fields lie a header's size earlier than the
    // runtime's offsets say, so the target is moved back by that much.
    void SetStructData(void* data, bool hasObjectHeader);
    ScriptingObject* GetObject() const { return m_Object; }
    // The instance ID of the engine object an exception is logged against; 0 for none.
    void SetLogContext(int32_t instanceID) { m_LogContext = instanceID; }
    void SetLogException(bool logException) { m_LogException = logException; }
    ScriptingObject* GetException() const { return m_Exception; }

protected:
    // False, with a report, when the method would read parameters that no argument fills; false
    // without one for a null method, whose count reads as more than any call gives.
    bool CanCall(int32_t argumentCount) const {
        return m_ParamCount <= argumentCount || CannotCall(argumentCount);
    }
    // Stores the exception of a finished call in the record and the caller's slot, logs it, and
    // answers the result.
    ScriptingObject* Finish(ScriptingObject* result, ScriptingObject* exception, ScriptingObject** slot) {
        *slot = exception;
        m_Exception = exception;
        if (exception == nullptr) [[likely]]
            return result;
        return LogException(exception);
    }

    ScriptingMethod* m_Method = nullptr;
    ScriptingObject* m_Object = nullptr;
    int32_t m_LogContext = 0;
    bool m_LogException = true;
    ScriptingObject* m_Exception = nullptr;
    // Asked of the runtime once, when the method is set, rather than on every call; a null method
    // counts as kNoMethodParamCount, so one compare tests for both.
    int32_t m_ParamCount = ParamCountOf(m_Method);

private:
    static constexpr int32_t kNoMethodParamCount = INT32_MAX;

    static int32_t ParamCountOf(ScriptingMethod* method) {
        return method != nullptr ? AsManaged(method)->GetParamCount() : kNoMethodParamCount;
    }
    // The cold ends of CanCall and Finish, out of line; both answer false or null.
    bool CannotCall(int32_t argumentCount) const;
    ScriptingObject* LogException(ScriptingObject* exception) const;
};

class ScriptingInvocation : public ScriptingInvocationNoArgs {
public:
    using ScriptingInvocationNoArgs::ScriptingInvocationNoArgs;

    ScriptingObject* Invoke(ScriptingObject** exception) override { return InvokeWithArguments(exception); }
    // The method takes exactly as many parameters as there are arguments, and no add was refused.
    bool Check() const override;

    ScriptingObject* InvokeWithArguments(ScriptingObject** exception);
    // Drops the arguments the method has no parameters for.
    void AdjustArgumentCount();

    ScriptingArguments& Arguments() { return m_Arguments; }

private:
    ScriptingArguments m_Arguments;
};

} // namespace Orvex
