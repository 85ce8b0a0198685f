// OrvexEngine/InvokableCallClasses.cpp
#include "OrvexEngine/InvokableCallClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/EventCallSupport.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"

#include <string>

namespace Orvex {
namespace {

// Event listeners are wrapped as call objects, kept in lists and run from here, and the managed
// classes behind them are defined at the end. DefineInvokableCallClasses has to run first, because
// it fills the class and method globals through which everything else allocates and dispatches. An
// invocation of the list copies the persistent and then the runtime calls into a working list and
// dispatches each through the virtual Invoke of its class. That override checks its arguments,
// asks AllowInvoke whether the delegate can run, and calls it. A managed exception comes back from
// a delegate or call as an object, and is raised again once any cleanup is done.
constexpr const char* kInvokableCallNamespace = "OrvexEngine.Events";

// Null until DefineInvokableCallClasses sets them. The two generic entries are open definitions:
// MakeGenericInstance has to close them over an argument before an object can be made.
ManagedClass* g_BaseInvokableCall = nullptr;
ManagedClass* g_InvokableCall = nullptr;
ManagedClass* g_GenericInvokableCall = nullptr;
ManagedClass* g_GenericCachedInvokableCall = nullptr;
ManagedClass* g_InvokableCallList = nullptr;
// The list of BaseInvokableCall, shared by the three lists of a call list and by the temporary one
// in RemoveListener.
ManagedClass* g_CallList = nullptr;
// The abstract base methods serve as keys: looking one up on an object's class yields the override
// to run.
const ManagedMethod* g_BaseInvoke = nullptr;
const ManagedMethod* g_BaseFind = nullptr;

// Returns the slot itself rather than its content, so callers can assign through it. The stride is
// one pointer, so the array must hold references, not inline values.
ManagedObject*& ElementAt(ManagedArray* array, int32_t index) {
    return *static_cast<ManagedObject**>(
        ManagedArrayElementAddress(array, static_cast<size_t>(index), sizeof(ManagedObject*)));
}

// A managed exception goes on up through the caller, as an exception inside a script call does.
void RaiseIfSet(ManagedObject* exception) {
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

// Calls the delegate's pairs with the argument slots.
void InvokeDelegate(const ManagedDelegate* callback, void** slots) {
    ManagedObject* exception = nullptr;
    callback->Invoke(slots, &exception);
    RaiseIfSet(exception);
}

// The slot a call passes for an element of the argument array: the object, or a value's address.
void* SlotFor(ManagedObject* element, const ManagedClass* type) {
    // A reference may be null and is passed on as it is. A value type needs the address of the
    // data inside its box, so a null there has nothing to point at and raises.
    if (!type->IsValueType())
        return element;
    if (element == nullptr)
        RaiseNullReference();
    return ManagedObjectGetData(element);
}

// The walk of an invocation catches what a call raises, to empty its list before raising it on.
ManagedObject* CallVirtualCatching(ManagedObject* self, const ManagedMethod* method, void** arguments) {
    // A null entry yields an exception object instead of raising here, so the walk in Invoke stops
    // as for a failing call and still empties its list.
    if (self == nullptr)
        return ManagedException::NewCore(kCoreNullReferenceException,
                                         "Object reference not set to an instance of an object");
    ManagedObject* exception = nullptr;
    self->m_Class->GetVirtualMethod(method)->Invoke(self, arguments, &exception);
    return exception;
}

} // namespace

void BaseInvokableCallLayout::Invoke(ManagedArray* args) {
    // One slot holding the array as a whole; its elements are unpacked later by the override that
    // wants them.
    void* arguments[] = {args};
    CallVirtual(this, g_BaseInvoke, arguments);
}

bool BaseInvokableCallLayout::Find(ManagedObject* targetObj, MethodInfoLayout* method) {
    void* arguments[] = {targetObj, method};
    ManagedObject* found = CallVirtual(this, g_BaseFind, arguments);
    // The result arrives as a boxed bool, so it is read from the box's data; no result counts as
    // not found.
    return found != nullptr && *static_cast<bool*>(ManagedObjectGetData(found));
}

// A static method can always run, while an instance method needs a target. InvokeVoid and
// InvokeOne skip the call silently on false; only a missing delegate raises.
bool BaseInvokableCallLayout::AllowInvoke(const ManagedDelegate* callback) {
    if (callback == nullptr)
        RaiseNullReference();
    return !callback->m_Method->IsInstance() || callback->m_Target != nullptr;
}

void BaseInvokableCallLayout::ThrowOnInvalidArg(ManagedObject* arg, ManagedClass* expected) {
    // Null passes for every expected type, value types included; for those SlotFor raises
    // afterwards.
    if (arg == nullptr || arg->m_Class->IsSubclassOf(expected))
        return;
    const std::string message =
        "Passed argument 'args[0]' is of the wrong type. Type:" + FullNameOf(arg->m_Class) +
        " Expected:" + FullNameOf(expected);
    RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, message.c_str()));
}

void BaseInvokableCallLayout::CheckTargetAndFunction(ManagedObject* target, MethodInfoLayout* function) {
    // The target is tested first, so when both are null the exception names "target". A null
    // target is refused for static methods too.
    if (target == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreArgumentNullException, "target"));
    if (function == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreArgumentNullException, "function"));
}

void InvokableCallLayout::Construct(ManagedObject* target, MethodInfoLayout* theFunction) {
    CheckTargetAndFunction(target, theFunction);
    // Combining keeps a delegate that is already held and runs the new one after it; with none
    // held, the new one stands alone.
    Delegate = ManagedDelegate::Combine(
        Delegate, ManagedDelegate::New(GetOrvexActionClass(), target, theFunction->m_Method));
}

// The argument array is ignored, whatever its length, because the delegate takes no parameters and
// so needs no slots.
void InvokableCallLayout::InvokeVoid(ManagedArray*) {
    if (AllowInvoke(Delegate))
        InvokeDelegate(Delegate, nullptr);
}

bool InvokableCallLayout::FindDelegate(ManagedObject* targetObj, MethodInfoLayout* method) {
    if (Delegate == nullptr)
        RaiseNullReference();
    // Targets are compared by identity, but methods by the runtime method inside the wrapper,
    // since separate MethodInfo objects can describe the same one. A null method matches nothing.
    return Delegate->m_Target == targetObj && method != nullptr && Delegate->m_Method == method->m_Method;
}

InvokableCallLayout* InvokableCallLayout::NewOne(ManagedClass* argument, ManagedObject* target,
                                                 const ManagedMethod* method) {
    // The argument type lives only in the object's class. ConstructOne and InvokeOne read it back
    // from there through GetArgumentClass, so the class must be closed over it before
    // construction.
    auto* call = static_cast<InvokableCallLayout*>(
        ManagedHeap::NewObject(g_GenericInvokableCall->MakeGenericInstance(argument)));
    // A null method stays a null MethodInfo, so that ConstructOne raises the ArgumentNullException
    // for it.
    call->ConstructOne(target, method != nullptr ? MethodInfoLayout::New(method) : nullptr);
    return call;
}

InvokableCallLayout* InvokableCallLayout::NewOneFromAction(ManagedClass* argument,
                                                           ManagedDelegate* callback) {
    auto* call = static_cast<InvokableCallLayout*>(
        ManagedHeap::NewObject(g_GenericInvokableCall->MakeGenericInstance(argument)));
    call->ConstructFromAction(callback);
    return call;
}

ManagedClass* InvokableCallLayout::GetArgumentClass() const {
    // A cached call's generic base is the definition of InvokableCall<T1>, so its own instance
    // carries the argument.
    ManagedClass* argument = GenericArgumentOf(m_Class, g_GenericInvokableCall);
    // For a cached call over Int32 the first lookup finds only the open base, so the second one,
    // on the cached class, supplies Int32.
    return argument != nullptr ? argument : GenericArgumentOf(m_Class, g_GenericCachedInvokableCall);
}

void InvokableCallLayout::ConstructOne(ManagedObject* target, MethodInfoLayout* theFunction) {
    CheckTargetAndFunction(target, theFunction);
    // Closing the action over the call's own argument class gives the delegate the same parameter
    // type that InvokeOne later checks and passes.
    ManagedClass* action = GetGenericOrvexActionClass()->MakeGenericInstance(GetArgumentClass());
    Delegate =
        ManagedDelegate::Combine(Delegate, ManagedDelegate::New(action, target, theFunction->m_Method));
}

// Unlike the constructors that take a target and a method, this one checks nothing; a call left
// without a delegate raises when it is invoked or searched.
void InvokableCallLayout::ConstructFromAction(ManagedDelegate* callback) {
    Delegate = ManagedDelegate::Combine(Delegate, callback);
}

void InvokableCallLayout::InvokeOne(ManagedArray* args) {
    // The array, its length and its element's type are all checked before the target, so a wrong
    // argument raises even when the delegate would have been skipped.
    if (args == nullptr)
        RaiseNullReference();
    if (ManagedArrayGetLength(args) != 1)
        RaiseManagedException(ManagedException::NewCore(
            kCoreArgumentException, "Passed argument 'args' is invalid size. Expected size is 1"));
    ManagedClass* type = GetArgumentClass();
    ManagedObject* element = ElementAt(args, 0);
    // Has to precede SlotFor, which hands out the address of a boxed value without looking at its
    // type; the delegate would otherwise read the box as something else.
    ThrowOnInvalidArg(element, type);
    if (!AllowInvoke(Delegate))
        return;
    // For an Int32 argument of 5 the slot is the address of the 5 inside its box; for a string it
    // is the string reference itself.
    void* slots[] = {SlotFor(element, type)};
    InvokeDelegate(Delegate, slots);
}

void CachedInvokableCallLayout::Construct(EngineObjectLayout* target, MethodInfoLayout* theFunction,
                                          void* argument) {
    // Exactly one element, the only length InvokeOne accepts when InvokeCached passes this array
    // to it.
    m_Arg1 = ManagedHeap::NewArray(GetCoreClass(kCoreObject), 1);
    ConstructOne(target, theFunction);
    ManagedClass* type = GetArgumentClass();
    // The raw argument is the address of the value for a value type, which is copied into a box,
    // and the object pointer itself for a reference type, where null is allowed.
    ElementAt(m_Arg1, 0) =
        type->IsValueType() ? ManagedHeap::Box(type, argument) : static_cast<ManagedObject*>(argument);
}

CachedInvokableCallLayout* CachedInvokableCallLayout::New(ManagedClass* argument, EngineObjectLayout* target,
                                                          const ManagedMethod* method, void* value) {
    auto* call = static_cast<CachedInvokableCallLayout*>(
        ManagedHeap::NewObject(g_GenericCachedInvokableCall->MakeGenericInstance(argument)));
    call->Construct(target, MethodInfoLayout::New(method), value);
    return call;
}

// The event's own arguments are dropped and the stored array takes their place, so the listener
// receives the argument fixed at construction on every invocation.
void CachedInvokableCallLayout::InvokeCached(ManagedArray*) {
    InvokeOne(m_Arg1);
}

ManagedList* NewCallList() {
    auto* list = static_cast<ManagedList*>(ManagedHeap::NewObject(g_CallList));
    list->Construct();
    return list;
}

void ClearCallList(ManagedList* list) {
    // The backing array stays for reuse, so its slots are nulled; otherwise it would keep the
    // removed calls reachable. The new version tells a running enumerator that the list changed.
    for (int32_t index = 0; index < list->m_Size; ++index)
        ElementAt(list->m_Items, index) = nullptr;
    list->m_Size = 0;
    ++list->m_Version;
}

// Persistent and runtime calls are kept apart so that ClearPersistent can drop the first without
// touching listeners added by code. The third list is working space for Invoke and is empty
// between invocations.
void InvokableCallListLayout::Construct() {
    m_PersistentCalls = NewCallList();
    m_RuntimeCalls = NewCallList();
    m_ExecutingCalls = NewCallList();
}

InvokableCallListLayout* InvokableCallListLayout::New() {
    auto* list = static_cast<InvokableCallListLayout*>(ManagedHeap::NewObject(g_InvokableCallList));
    list->Construct();
    return list;
}

void InvokableCallListLayout::AddPersistentInvokableCall(BaseInvokableCallLayout* call) {
    m_PersistentCalls->AddReference(call);
}

// Nothing looks for duplicates: a call added twice runs twice per invocation, and RemoveListener
// takes out both entries.
void InvokableCallListLayout::AddListener(BaseInvokableCallLayout* call) {
    m_RuntimeCalls->AddReference(call);
}

void InvokableCallListLayout::RemoveListener(ManagedObject* targetObj, MethodInfoLayout* method) {
    // Every match is known before the list changes, so a raising Find leaves it whole.
    ManagedList* matches = NewCallList();
    for (int32_t index = 0; index < m_RuntimeCalls->m_Size; ++index) {
        auto* call = static_cast<BaseInvokableCallLayout*>(m_RuntimeCalls->ReferenceAt(index));
        if (call == nullptr)
            RaiseNullReference();
        if (call->Find(targetObj, method))
            matches->AddReference(call);
    }
    if (matches->m_Size == 0)
        return;
    // Compacts the list in place. Matches were collected in list order, so one cursor is enough
    // and Find is not run again. With A, B, C, D and matches B and D, A stays in slot 0, C moves
    // to slot 1 and kept ends at 2.
    int32_t kept = 0;
    for (int32_t index = 0, match = 0; index < m_RuntimeCalls->m_Size; ++index) {
        ManagedObject* call = m_RuntimeCalls->ReferenceAt(index);
        if (match < matches->m_Size && call == matches->ReferenceAt(match))
            ++match;
        else
            ElementAt(m_RuntimeCalls->m_Items, kept++) = call;
    }
    // The slots past the kept calls still hold old references, here C and D in slots 2 and 3, and
    // are nulled so that they keep nothing alive.
    for (int32_t index = kept; index < m_RuntimeCalls->m_Size; ++index)
        ElementAt(m_RuntimeCalls->m_Items, index) = nullptr;
    m_RuntimeCalls->m_Size = kept;
    ++m_RuntimeCalls->m_Version;
}

void InvokableCallListLayout::ClearPersistent() {
    ClearCallList(m_PersistentCalls);
}

void InvokableCallListLayout::Invoke(ManagedArray* parameters) {
    // The outermost invocation takes the list the event keeps; one nested inside it takes a new one.
    ManagedList* executing = m_ExecutingCalls != nullptr ? m_ExecutingCalls : NewCallList();
    // Null marks the list as taken. A listener that invokes the same event again then finds none
    // and cannot overwrite the list being walked.
    m_ExecutingCalls = nullptr;
    // Copying everything first means that a listener added or removed during the walk takes effect
    // only from the next invocation. Persistent calls run before runtime ones.
    for (ManagedList* source : {m_PersistentCalls, m_RuntimeCalls}) {
        for (int32_t index = 0; index < source->m_Size; ++index)
            executing->AddReference(source->ReferenceAt(index));
    }
    ManagedObject* exception = nullptr;
    void* arguments[] = {parameters};
    // The first exception ends the walk, so the calls behind it do not run.
    for (int32_t index = 0; index < executing->m_Size && exception == nullptr; ++index)
        exception = CallVirtualCatching(executing->ReferenceAt(index), g_BaseInvoke, arguments);
    // Comes before the exception is raised, so that a failed invocation also leaves the working
    // list empty and fit for reuse.
    ClearCallList(executing);
    // A nested invocation ends first and leaves its own list here while the outer one is still
    // walking. The outer one then finds the field filled and lets its list go, so a single spare
    // remains.
    if (m_ExecutingCalls == nullptr)
        m_ExecutingCalls = executing;
    RaiseIfSet(exception);
}

ManagedClass* GetInvokableCallClass() {
    return g_InvokableCall;
}

// This is the open definition, not a usable class; callers close it over an argument type first.
ManagedClass* GetGenericInvokableCallClass() {
    return g_GenericInvokableCall;
}

ManagedClass* GetGenericCachedInvokableCallClass() {
    return g_GenericCachedInvokableCall;
}

namespace {

// InvokableCall<T1>'s constructor from a target and method, and the cached call's, take their
// generic argument as a raw slot.
ManagedObject* InvokeCachedConstructor(void* target, void** arguments) {
    // The object goes back to ManagedObject first and then down to the layout. The third slot
    // passes unchanged, since Construct expects the same form: a value's address or an object.
    static_cast<CachedInvokableCallLayout*>(static_cast<ManagedObject*>(target))
        ->Construct(static_cast<EngineObjectLayout*>(arguments[0]),
                    static_cast<MethodInfoLayout*>(arguments[1]), arguments[2]);
    return nullptr;
}

} // namespace

// The order of definitions matters: the base class and its two abstract methods come first,
// because the later classes derive from it and name those methods as overridden. The action
// classes, MethodInfo and the engine's Object must already exist, since their types are used here.
void DefineInvokableCallClasses(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* object = GetCoreType(kCoreObject);
    const ManagedType* objects = GetCoreClass(kCoreObject)->GetArrayClass(1)->GetType();
    const ManagedType* methodInfo = image.FindClass("System.Reflection", "MethodInfo")->GetType();
    const ManagedType* engineObject = image.FindClass(kNamespace, "Object")->GetType();
    constexpr uint32_t kInternalClass = kManagedTypeNotPublic;
    // Public members of internal classes are the assembly's own.
    constexpr uint32_t kAbstractMethod = kInternalVirtual | kManagedMethodAbstract;

    g_BaseInvokableCall = image.DefineClass<BaseInvokableCallLayout>(kInvokableCallNamespace, "BaseInvokableCall",
                                                                     GetCoreClass(kCoreObject),
                                                                     kInternalClass | kManagedTypeAbstract);
    // Abstract, so there is no body; the g_BaseInvoke key leads to the override in each concrete
    // class.
    g_BaseInvoke = g_BaseInvokableCall->AddMethod("Invoke", kAbstractMethod, none, nullptr, {objects});
    g_BaseFind =
        g_BaseInvokableCall->AddMethod("Find", kAbstractMethod, boolean, nullptr, {object, methodInfo});
    g_CallList = GetCoreClass(kCoreList)->MakeGenericInstance(g_BaseInvokableCall);

    using C = InvokableCallLayout;
    g_InvokableCall = image.DefineClass<InvokableCallLayout>(kInvokableCallNamespace, "InvokableCall",
                                                             g_BaseInvokableCall, kInternalClass);
    g_InvokableCall->AddField("Delegate", &C::Delegate, GetOrvexActionClass()->GetType(),
                              kManagedFieldPrivate);
    // The two constructors share the name ".ctor" and differ only in their parameter types.
    DefineManagedMethod<&C::Construct>(*g_InvokableCall, ".ctor", kInternalConstructor, none,
                                       {object, methodInfo});
    DefineManagedMethod<&C::ConstructFromAction>(*g_InvokableCall, ".ctor", kInternalConstructor, none,
                                                 {GetOrvexActionClass()->GetType()});
    // SetOverridden ties this body to the base method, the link a virtual lookup by g_BaseInvoke
    // depends on.
    DefineManagedMethod<&C::InvokeVoid>(*g_InvokableCall, "Invoke", kInternalVirtual, none, {objects})
        ->SetOverridden(g_BaseInvoke);
    DefineManagedMethod<&C::FindDelegate>(*g_InvokableCall, "Find", kInternalVirtual, boolean,
                                          {object, methodInfo})
        ->SetOverridden(g_BaseFind);

    g_GenericInvokableCall = image.DefineClass<InvokableCallLayout>(kInvokableCallNamespace, "InvokableCall`1",
                                                                    g_BaseInvokableCall, kInternalClass);
    // The parameter has to exist before the action type built from it on the next line, which
    // types both the field and the second constructor.
    ManagedClass* t1 = g_GenericInvokableCall->AddGenericParameter("T1");
    const ManagedType* action = GetGenericOrvexActionClass()->MakeGenericInstance(t1)->GetType();
    // The same native member as in the plain class, registered here with the generic action as its
    // managed type, so both classes share one layout and one FindDelegate.
    g_GenericInvokableCall->AddField("Delegate", &C::Delegate, action, kManagedFieldPrivate);
    DefineManagedMethod<&C::ConstructOne>(*g_GenericInvokableCall, ".ctor", kInternalConstructor, none,
                                          {object, methodInfo});
    DefineManagedMethod<&C::ConstructFromAction>(*g_GenericInvokableCall, ".ctor", kInternalConstructor, none,
                                                 {action});
    DefineManagedMethod<&C::InvokeOne>(*g_GenericInvokableCall, "Invoke", kInternalVirtual, none, {objects})
        ->SetOverridden(g_BaseInvoke);
    DefineManagedMethod<&C::FindDelegate>(*g_GenericInvokableCall, "Find", kInternalVirtual, boolean,
                                          {object, methodInfo})
        ->SetOverridden(g_BaseFind);

    // Only Invoke is replaced; Find comes from the generic base, so a cached call is found by
    // target and method, whatever its stored argument.
    g_GenericCachedInvokableCall = image.DefineClass<CachedInvokableCallLayout>(
        kInvokableCallNamespace, "CachedInvokableCall`1", g_GenericInvokableCall, kInternalClass);
    ManagedClass* t = g_GenericCachedInvokableCall->AddGenericParameter("T");
    g_GenericCachedInvokableCall->AddField("m_Arg1", &CachedInvokableCallLayout::m_Arg1, objects,
                                           kManagedFieldPrivate);
    g_GenericCachedInvokableCall->AddMethod(".ctor", kInternalConstructor, none, &InvokeCachedConstructor,
                                            {engineObject, methodInfo, t->GetType()});
    // For a cached call this override is the one found by g_BaseInvoke, and InvokeOne runs only
    // through it, with the stored array.
    DefineManagedMethod<&CachedInvokableCallLayout::InvokeCached>(*g_GenericCachedInvokableCall, "Invoke",
                                                                  kInternalVirtual, none, {objects})
        ->SetOverridden(g_BaseInvoke);

    using L = InvokableCallListLayout;
    g_InvokableCallList = image.DefineClass<InvokableCallListLayout>(
        kInvokableCallNamespace, "InvokableCallList", GetCoreClass(kCoreObject), kInternalClass);
    // All three lists have the same managed type, the one NewCallList allocates.
    const ManagedType* calls = g_CallList->GetType();
    g_InvokableCallList->AddField("m_PersistentCalls", &L::m_PersistentCalls, calls, kManagedFieldPrivate);
    g_InvokableCallList->AddField("m_RuntimeCalls", &L::m_RuntimeCalls, calls, kManagedFieldPrivate);
    g_InvokableCallList->AddField("m_ExecutingCalls", &L::m_ExecutingCalls, calls, kManagedFieldPrivate);
    const ManagedType* baseCall = g_BaseInvokableCall->GetType();
    DefineManagedMethod<&L::Construct>(*g_InvokableCallList, ".ctor", kInternalConstructor, none, {});
    DefineManagedMethod<&L::AddPersistentInvokableCall>(*g_InvokableCallList, "AddPersistentInvokableCall",
                                                        kInternalMethod, none, {baseCall});
    DefineManagedMethod<&L::AddListener>(*g_InvokableCallList, "AddListener", kInternalMethod, none,
                                         {baseCall});
    DefineManagedMethod<&L::RemoveListener>(*g_InvokableCallList, "RemoveListener", kInternalMethod, none,
                                            {object, methodInfo});
    DefineManagedMethod<&L::ClearPersistent>(*g_InvokableCallList, "ClearPersistent", kInternalMethod, none,
                                             {});
    DefineManagedMethod<&L::Invoke>(*g_InvokableCallList, "Invoke", kInternalMethod, none, {objects});
}

} // namespace Orvex
