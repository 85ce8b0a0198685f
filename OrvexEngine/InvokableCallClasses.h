// OrvexEngine/InvokableCallClasses.h
// The calls an event runs, in the engine assembly's OrvexEngine.Events: BaseInvokableCall, the
// parameterless InvokableCall, InvokableCall<T1> checking and unpacking its argument array,
// CachedInvokableCall<T> passing a stored argument, and the per-event InvokableCallList.
#pragma once
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;
class ManagedImage;
class ManagedMethod;
struct ManagedArray;
struct ManagedDelegate;
struct ManagedList;
struct MethodInfoLayout;
struct EngineObjectLayout;

struct BaseInvokableCallLayout : ManagedObject {
    // Through the call's own class.
    void Invoke(ManagedArray* args);
    bool Find(ManagedObject* targetObj, MethodInfoLayout* method);

    // True for a static method, else when the target is not a null reference (a destroyed engine
    // object still counts as present).
    static bool AllowInvoke(const ManagedDelegate* callback);
    // Raises ArgumentException for a non-null argument that is not of the class.
    static void ThrowOnInvalidArg(ManagedObject* arg, ManagedClass* expected);
    // Raises ArgumentNullException naming "target", then "function".
    static void CheckTargetAndFunction(ManagedObject* target, MethodInfoLayout* function);
};

struct InvokableCallLayout : BaseInvokableCallLayout {
    ManagedDelegate* Delegate;

    void Construct(ManagedObject* target, MethodInfoLayout* theFunction);
    void InvokeVoid(ManagedArray* args);
    bool FindDelegate(ManagedObject* targetObj, MethodInfoLayout* method);

    // InvokableCall<T1>, its type argument that of the call's generic base.
    static InvokableCallLayout* NewOne(ManagedClass* argument, ManagedObject* target,
                                       const ManagedMethod* method);
    static InvokableCallLayout* NewOneFromAction(ManagedClass* argument, ManagedDelegate* callback);
    void ConstructOne(ManagedObject* target, MethodInfoLayout* theFunction);
    void ConstructFromAction(ManagedDelegate* callback);
    ManagedClass* GetArgumentClass() const;
    void InvokeOne(ManagedArray* args);
};

struct CachedInvokableCallLayout : InvokableCallLayout {
    ManagedArray* m_Arg1;

    // The argument as a call passes it: an object itself, a value by its address.
    void Construct(EngineObjectLayout* target, MethodInfoLayout* theFunction, void* argument);
    static CachedInvokableCallLayout* New(ManagedClass* argument, EngineObjectLayout* target,
                                          const ManagedMethod* method, void* value);
    void InvokeCached(ManagedArray* args);
};

// Persistent calls run before runtime calls, each group in the order of addition; a listener
// added or removed while the event runs changes the runtime calls only, from the next invocation.
struct InvokableCallListLayout : ManagedObject {
    ManagedList* m_PersistentCalls;
    ManagedList* m_RuntimeCalls;
    // The working list of an invocation, empty between invocations; a nested invocation walks a
    // list of its own, so it can neither repeat nor end the outer walk.
    ManagedList* m_ExecutingCalls;

    void Construct();
    void AddPersistentInvokableCall(BaseInvokableCallLayout* call);
    void AddListener(BaseInvokableCallLayout* call);
    void RemoveListener(ManagedObject* targetObj, MethodInfoLayout* method);
    void ClearPersistent();
    void Invoke(ManagedArray* parameters);

    static InvokableCallListLayout* New();
};

ManagedClass* GetInvokableCallClass();
ManagedClass* GetGenericInvokableCallClass();
ManagedClass* GetGenericCachedInvokableCallClass();

// A new empty list of the class's generic list type.
ManagedList* NewCallList();
// Empties the list, releasing its references.
void ClearCallList(ManagedList* list);

// After the object hierarchy, before the events.
void DefineInvokableCallClasses(ManagedImage& image);

} // namespace Orvex
