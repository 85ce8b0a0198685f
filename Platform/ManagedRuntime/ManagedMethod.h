// Platform/ManagedRuntime/ManagedMethod.h
#pragma once
#include "Platform/ManagedRuntime/ManagedMetadataContainers.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;
struct ManagedObject;
struct ManagedType;

// Calls one compiled-in method: the target (null for a static method) and one pointer per argument,
// the object itself for a reference and the value's address for a value type. The result is the
// returned reference, the returned value boxed, or null for no result.
using ManagedInvoker = ManagedObject* (*)(void* target, void** arguments);

// One method of a class, in declaration order. An override names the method it overrides, which
// stands in for a virtual table slot.
class ManagedMethod {
public:
    ManagedMethod(const char* name, ManagedClass* parent, uint32_t attributes, const ManagedType* returnType,
                  ManagedInvoker invoker);

    const char* GetName() const { return m_Name; }
    ManagedClass* GetClass() const { return m_Class; }
    uint32_t GetAttributes() const { return m_Attributes; }
    const ManagedType* GetReturnType() const { return m_ReturnType; }
    int32_t GetParamCount() const { return static_cast<int32_t>(m_ParamTypes.size()); }
    // Null past the last parameter.
    const ManagedType* GetParamType(int32_t index) const;
    bool IsInstance() const;
    bool IsVirtual() const;
    bool IsGenericDefinition() const { return m_IsGenericDefinition; }
    ManagedInvoker GetInvoker() const { return m_Invoker; }
    const ManagedMethod* GetOverridden() const { return m_Overridden; }
    // True when this method is the given one or overrides it, directly or through other overrides.
    bool Implements(const ManagedMethod* method) const;

    void AddParamType(const ManagedType* type) { m_ParamTypes.push_back(type); }
    void SetOverridden(const ManagedMethod* method) { m_Overridden = method; }
    void SetGenericDefinition(bool isDefinition) { m_IsGenericDefinition = isDefinition; }
    void AddAttribute(ManagedClass* attributeClass) { m_CustomAttributes.push_back(attributeClass); }
    void CopyAttributes(const ManagedMethod& other) { m_CustomAttributes = other.m_CustomAttributes; }
    bool HasAttribute(const ManagedClass* attributeClass) const;

    // Where the method's code is, for its script frames; a null file and line 0 until set.
    const char* GetSourceFile() const { return m_SourceFile; }
    int32_t GetSourceLine() const { return m_SourceLine; }
    void SetSourceLocation(const char* file, int32_t line) {
        m_SourceFile = file;
        m_SourceLine = line;
    }

    // Runs the code in a script frame of this method. Nothing propagates out: an exception thrown
    // inside, managed or not, goes into the slot (when given) and the result is null, otherwise
    // the slot is cleared. A method without code (abstract) is reported and answers null. Inline,
    // as every script call runs through it and a call level costs as much as the frame.
    ManagedObject* Invoke(void* target, void** arguments, ManagedObject** exception) const {
        ManagedObject* caught;
        ManagedObject* result = InvokeCatching(target, arguments, caught);
        if (exception != nullptr)
            *exception = caught;
        return result;
    }
    // As Invoke, with the exception (or null) answered in `caught`. Only the handler writes it, by
    // value, so a caller's own variable never escapes and the normal return reads nothing back.
    ManagedObject* InvokeCatching(void* target, void** arguments, ManagedObject*& caught) const {
        caught = nullptr;
        if (m_Invoker == nullptr)
            return ReportMissingCode();
        // The frame stays pushed while the handler runs, so a native exception records it too.
        ManagedScriptFrameStack::Scope frame(this, m_SourceFile, m_SourceLine);
        try {
            return m_Invoker(target, arguments);
        } catch (...) {
            caught = TakeCaught();
            return nullptr;
        }
    }
    // The arguments as managed objects: a box of the parameter's own class for a value-type
    // parameter (unboxed for the call), the reference itself otherwise. A count, a value or a
    // reference that does not fit the parameters, or a target not of the method's class, is
    // reported and nothing is called.
    ManagedObject* InvokeWithObjects(void* target, ManagedObject** arguments, int32_t count,
                                     ManagedObject** exception) const;

private:
    static constexpr int32_t kMaximumParamCount = 16;

    // The cold ends of Invoke; both answer null.
    ManagedObject* ReportMissingCode() const;
    // Only inside the catch handler: the exception it is handling, as a managed exception.
    static ManagedObject* TakeCaught();

    const char* m_Name;
    ManagedClass* m_Class;
    uint32_t m_Attributes;
    const ManagedType* m_ReturnType;
    ManagedInvoker m_Invoker;
    const ManagedMethod* m_Overridden = nullptr;
    bool m_IsGenericDefinition = false;
    const char* m_SourceFile = nullptr;
    int32_t m_SourceLine = 0;
    ManagedTypeList m_ParamTypes;
    ManagedClassList m_CustomAttributes;
};

} // namespace Orvex
