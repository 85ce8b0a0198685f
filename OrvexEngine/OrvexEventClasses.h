// OrvexEngine/OrvexEventClasses.h
// OrvexEngine.Events in the engine assembly: serializable events whose listeners are persistent
// calls stored with the scene (a target, a method name, an argument mode and a fixed argument) and
// runtime calls added by scripts, the parameterless OrvexEvent and the one-argument OrvexEvent<T0>,
// their actions, and the method look-up by name and parameter types that binds persistent calls.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>
#include <initializer_list>

namespace Orvex {

class ManagedClass;
class ManagedImage;
class ManagedMethod;
struct ManagedArray;
struct ManagedDelegate;
struct ManagedList;
struct ManagedString;
struct InvokableCallListLayout;
struct BaseInvokableCallLayout;

// System.Reflection.MethodInfo: the runtime's method behind a handle scripts can hold and compare.
struct MethodInfoLayout : ManagedObject {
    const ManagedMethod* m_Method;

    static MethodInfoLayout* New(const ManagedMethod* method);
};

// OrvexEngine.Events.PersistentListenerMode and OrvexEventCallState.
enum PersistentListenerMode : int32_t {
    kEventDefined = 0,
    kVoid = 1,
    kObject = 2,
    kInt = 3,
    kFloat = 4,
    kString = 5,
    kBool = 6
};
enum OrvexEventCallState : int32_t { kCallOff = 0, kEditorAndRuntime = 1, kRuntimeOnly = 2 };

struct ArgumentCacheLayout : ManagedObject {
    EngineObjectLayout* m_ObjectArgument;
    ManagedString* m_ObjectArgumentAssemblyTypeName;
    int32_t m_IntArgument;
    float m_FloatArgument;
    ManagedString* m_StringArgument;
    bool m_BoolArgument;

    // The class the stored type name resolves to, else OrvexEngine.Object.
    ManagedClass* GetObjectArgumentClass() const;
};

struct OrvexEventBaseLayout;

struct PersistentCallLayout : ManagedObject {
    EngineObjectLayout* m_Target;
    ManagedString* m_MethodName;
    int32_t m_Mode;
    ArgumentCacheLayout* m_Arguments;
    int32_t m_CallState;

    void Construct();
    // A live target and a method name.
    bool IsValid();
    // Null when the call is off, its method is not found or its mode is unknown.
    BaseInvokableCallLayout* GetRuntimeCall(OrvexEventBaseLayout* theEvent);
};

struct PersistentCallGroupLayout : ManagedObject {
    ManagedList* m_Calls;

    void Construct();
    void Initialize(InvokableCallListLayout* invokableList, OrvexEventBaseLayout* orvexEventBase);
};

struct OrvexEventBaseLayout : ManagedObject {
    InvokableCallListLayout* m_Calls;
    PersistentCallGroupLayout* m_PersistentCalls;
    ManagedString* m_TypeName;
    bool m_CallsDirty;

    void ConstructBase();
    void OnBeforeSerialize() {}
    // The persistent calls are built again from the loaded data at the next invocation.
    void OnAfterDeserialize();
    void AddCall(BaseInvokableCallLayout* call);
    // Every runtime call bound to that target and method; a null method info matches nothing.
    void RemoveListener(ManagedObject* targetObj, MethodInfoLayout* method);
    void Invoke(ManagedArray* parameters);
    MethodInfoLayout* FindMethod(PersistentCallLayout* call);
    MethodInfoLayout* FindMethodByMode(ManagedString* name, ManagedObject* listener, int32_t mode,
                                       ManagedClass* argumentType);
    ManagedString* ToString();
    // Through the event's own class: its parameter types, and its kind of call.
    MethodInfoLayout* FindMethodImpl(ManagedString* name, ManagedObject* targetObj);
    BaseInvokableCallLayout* GetDelegate(ManagedObject* target, MethodInfoLayout* theFunction);

    // The instance method of that name found first walking from the object's class to the root
    // (never the root's own), whose parameters take the types; a private one of a base class
    // counts, a static one never does.
    static MethodInfoLayout* GetValidMethodInfo(ManagedObject* obj, ManagedString* functionName,
                                                ManagedArray* argumentTypes);
    static const ManagedMethod* FindValidMethod(const ManagedClass* start, const char* functionName,
                                                std::initializer_list<const ManagedClass*> argumentTypes);
};

// OrvexEvent and OrvexEvent<T0>: the argument array every invocation reuses.
struct OrvexEventLayout : OrvexEventBaseLayout {
    ManagedArray* m_InvokeArray;

    void Construct();
    MethodInfoLayout* FindMethodImplVoid(ManagedString* name, ManagedObject* targetObj);
    BaseInvokableCallLayout* GetDelegateVoid(ManagedObject* target, MethodInfoLayout* theFunction);
    void AddListenerVoid(ManagedDelegate* call);
    void RemoveListenerVoid(ManagedDelegate* call);
    void InvokeVoid();

    // OrvexEvent<T0>: the type argument is that of the event's generic base.
    void ConstructOne();
    ManagedClass* GetArgumentClass() const;
    MethodInfoLayout* FindMethodImplOne(ManagedString* name, ManagedObject* targetObj);
    BaseInvokableCallLayout* GetDelegateOne(ManagedObject* target, MethodInfoLayout* theFunction);
    void AddListenerOne(ManagedDelegate* call);
    void RemoveListenerOne(ManagedDelegate* call);
    // The argument as a call passes it: an object itself, a value by its address.
    void InvokeOne(void* argument);
};

// The classes the events are built from, for the invokable calls and tests.
ManagedClass* GetOrvexEventBaseClass();
ManagedClass* GetOrvexEventClass();
ManagedClass* GetGenericOrvexEventClass();
ManagedClass* GetOrvexActionClass();
ManagedClass* GetGenericOrvexActionClass();
ManagedClass* GetPersistentCallClass();
ManagedClass* GetArgumentCacheClass();

// After the object hierarchy and the serialization attributes.
void DefineOrvexEventClasses(ManagedImage& image);

} // namespace Orvex
