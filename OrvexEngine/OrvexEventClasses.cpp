// OrvexEngine/OrvexEventClasses.cpp
#include "OrvexEngine/OrvexEventClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/EventCallSupport.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "OrvexEngine/InvokableCallClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr const char* kEventsNamespace = "OrvexEngine.Events";

ManagedClass* g_MethodInfo = nullptr;
ManagedClass* g_EngineObject = nullptr;
ManagedClass* g_ArgumentCache = nullptr;
ManagedClass* g_PersistentCall = nullptr;
ManagedClass* g_PersistentCallGroup = nullptr;
ManagedClass* g_PersistentCallList = nullptr;
ManagedClass* g_OrvexEventBase = nullptr;
ManagedClass* g_OrvexEvent = nullptr;
ManagedClass* g_GenericOrvexEvent = nullptr;
ManagedClass* g_OrvexAction = nullptr;
ManagedClass* g_GenericOrvexAction = nullptr;
const ManagedMethod* g_FindMethodImpl = nullptr;
const ManagedMethod* g_GetDelegate = nullptr;

ManagedString* AssemblyQualifiedNameOf(const ManagedClass* klass) {
    const std::string name = FullNameOf(klass) + ", " + klass->GetImage()->GetAssemblyName();
    return ManagedStringFromUTF8(name.c_str());
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// "Namespace.Name, Assembly" (the assembly may be left out); null, without raising, when no loaded
// image has the class.
ManagedClass* ResolveAssemblyQualifiedName(const std::string& text) {
    const size_t comma = text.find(',');
    const std::string full = Trimmed(text.substr(0, comma));
    const std::string assembly = comma == std::string::npos
                                     ? std::string()
                                     : Trimmed(text.substr(comma + 1, text.find(',', comma + 1) - comma - 1));
    const size_t dot = full.rfind('.');
    const std::string nameSpace = dot == std::string::npos ? std::string() : full.substr(0, dot);
    const std::string name = dot == std::string::npos ? full : full.substr(dot + 1);
    for (const ManagedImage* image : ManagedRuntime::GetDomain()->GetImages()) {
        if (!assembly.empty() && assembly != image->GetAssemblyName())
            continue;
        if (ManagedClass* found = image->FindClass(nameSpace.c_str(), name.c_str()))
            return found;
    }
    return nullptr;
}

bool IsPrimitive(const ManagedClass* klass) {
    const ManagedElementType code = klass->GetType()->m_Code;
    return (code >= kManagedElementBoolean && code <= kManagedElementR8) || code == kManagedElementIntPtr ||
           code == kManagedElementUIntPtr;
}

// How well the method's parameters take the types: 2 exactly, 1 each by assignment, 0 not at all.
int ParameterFit(const ManagedMethod& method, std::initializer_list<const ManagedClass*> types) {
    if (method.GetParamCount() != static_cast<int32_t>(types.size()))
        return 0;
    int fit = 2;
    int32_t index = 0;
    for (const ManagedClass* type : types) {
        const ManagedClass* parameter = method.GetParamType(index++)->m_Class;
        if (parameter == type)
            continue;
        if (type == nullptr || !type->IsSubclassOf(parameter))
            return 0;
        fit = 1;
    }
    return fit;
}

bool AgreesInPrimitiveness(const ManagedMethod& method, std::initializer_list<const ManagedClass*> types) {
    int32_t index = 0;
    for (const ManagedClass* type : types) {
        if (IsPrimitive(type) != IsPrimitive(method.GetParamType(index++)->m_Class))
            return false;
    }
    return true;
}

MethodInfoLayout* GetValidMethodInfoFor(ManagedObject* obj, ManagedString* functionName,
                                        std::initializer_list<const ManagedClass*> argumentTypes) {
    if (obj == nullptr || functionName == nullptr)
        RaiseNullReference();
    const std::string name = ManagedStringToUTF8(functionName);
    const ManagedMethod* method =
        OrvexEventBaseLayout::FindValidMethod(obj->m_Class, name.c_str(), argumentTypes);
    return method != nullptr ? MethodInfoLayout::New(method) : nullptr;
}

} // namespace

MethodInfoLayout* MethodInfoLayout::New(const ManagedMethod* method) {
    auto* info = static_cast<MethodInfoLayout*>(ManagedHeap::NewObject(g_MethodInfo));
    info->m_Method = method;
    return info;
}

ManagedClass* ArgumentCacheLayout::GetObjectArgumentClass() const {
    if (m_ObjectArgumentAssemblyTypeName == nullptr || m_ObjectArgumentAssemblyTypeName->m_Length == 0)
        return g_EngineObject;
    ManagedClass* resolved =
        ResolveAssemblyQualifiedName(ManagedStringToUTF8(m_ObjectArgumentAssemblyTypeName));
    return resolved != nullptr ? resolved : g_EngineObject;
}

void PersistentCallLayout::Construct() {
    m_Arguments = static_cast<ArgumentCacheLayout*>(ManagedHeap::NewObject(g_ArgumentCache));
    m_CallState = kRuntimeOnly;
}

bool PersistentCallLayout::IsValid() {
    return ObjectMembers::Inequality(m_Target, nullptr) && m_MethodName != nullptr &&
           m_MethodName->m_Length != 0;
}

BaseInvokableCallLayout* PersistentCallLayout::GetRuntimeCall(OrvexEventBaseLayout* theEvent) {
    if (m_CallState == kCallOff || theEvent == nullptr)
        return nullptr;
    MethodInfoLayout* method = theEvent->FindMethod(this);
    if (method == nullptr)
        return nullptr;
    const auto cached = [&](ManagedCoreClass type, void* value) -> BaseInvokableCallLayout* {
        return CachedInvokableCallLayout::New(GetCoreClass(type), m_Target, method->m_Method, value);
    };
    switch (m_Mode) {
    case kEventDefined:
        return theEvent->GetDelegate(m_Target, method);
    case kVoid: {
        auto* call = static_cast<InvokableCallLayout*>(ManagedHeap::NewObject(GetInvokableCallClass()));
        call->Construct(m_Target, method);
        return call;
    }
    case kObject: {
        ManagedClass* type = m_Arguments->GetObjectArgumentClass();
        EngineObjectLayout* value = m_Arguments->m_ObjectArgument;
        // A live object of another type is passed as null; a destroyed one goes on unchanged.
        if (ObjectMembers::Inequality(value, nullptr) && !value->m_Class->IsSubclassOf(type))
            value = nullptr;
        return CachedInvokableCallLayout::New(type, m_Target, method->m_Method, value);
    }
    case kInt:
        return cached(kCoreInt32, &m_Arguments->m_IntArgument);
    case kFloat:
        return cached(kCoreSingle, &m_Arguments->m_FloatArgument);
    case kString:
        return cached(kCoreString, m_Arguments->m_StringArgument);
    case kBool:
        return cached(kCoreBoolean, &m_Arguments->m_BoolArgument);
    default:
        return nullptr;
    }
}

void PersistentCallGroupLayout::Construct() {
    m_Calls = static_cast<ManagedList*>(ManagedHeap::NewObject(g_PersistentCallList));
    m_Calls->Construct();
}

void PersistentCallGroupLayout::Initialize(InvokableCallListLayout* invokableList,
                                           OrvexEventBaseLayout* orvexEventBase) {
    for (int32_t index = 0; index < m_Calls->m_Size; ++index) {
        auto* call = static_cast<PersistentCallLayout*>(m_Calls->ReferenceAt(index));
        if (call == nullptr)
            RaiseNullReference();
        if (!call->IsValid())
            continue;
        if (BaseInvokableCallLayout* runtimeCall = call->GetRuntimeCall(orvexEventBase))
            invokableList->AddPersistentInvokableCall(runtimeCall);
    }
}

void OrvexEventBaseLayout::ConstructBase() {
    m_CallsDirty = true;
    m_Calls = InvokableCallListLayout::New();
    m_PersistentCalls =
        static_cast<PersistentCallGroupLayout*>(ManagedHeap::NewObject(g_PersistentCallGroup));
    m_PersistentCalls->Construct();
    m_TypeName = AssemblyQualifiedNameOf(m_Class);
}

void OrvexEventBaseLayout::OnAfterDeserialize() {
    m_Calls->ClearPersistent();
    m_CallsDirty = true;
    m_TypeName = AssemblyQualifiedNameOf(m_Class);
}

void OrvexEventBaseLayout::AddCall(BaseInvokableCallLayout* call) {
    m_Calls->AddListener(call);
}

void OrvexEventBaseLayout::RemoveListener(ManagedObject* targetObj, MethodInfoLayout* method) {
    m_Calls->RemoveListener(targetObj, method);
}

void OrvexEventBaseLayout::Invoke(ManagedArray* parameters) {
    if (m_CallsDirty) {
        m_PersistentCalls->Initialize(m_Calls, this);
        m_CallsDirty = false;
    }
    m_Calls->Invoke(parameters);
}

MethodInfoLayout* OrvexEventBaseLayout::FindMethod(PersistentCallLayout* call) {
    if (call->m_Arguments == nullptr)
        RaiseNullReference();
    return FindMethodByMode(call->m_MethodName, call->m_Target, call->m_Mode,
                            call->m_Arguments->GetObjectArgumentClass());
}

MethodInfoLayout* OrvexEventBaseLayout::FindMethodByMode(ManagedString* name, ManagedObject* listener,
                                                         int32_t mode, ManagedClass* argumentType) {
    switch (mode) {
    case kEventDefined:
        return FindMethodImpl(name, listener);
    case kVoid:
        return GetValidMethodInfoFor(listener, name, {});
    case kObject:
        return GetValidMethodInfoFor(listener, name,
                                     {argumentType != nullptr ? argumentType : g_EngineObject});
    case kInt:
        return GetValidMethodInfoFor(listener, name, {GetCoreClass(kCoreInt32)});
    case kFloat:
        return GetValidMethodInfoFor(listener, name, {GetCoreClass(kCoreSingle)});
    case kString:
        return GetValidMethodInfoFor(listener, name, {GetCoreClass(kCoreString)});
    case kBool:
        return GetValidMethodInfoFor(listener, name, {GetCoreClass(kCoreBoolean)});
    default:
        return nullptr;
    }
}

ManagedString* OrvexEventBaseLayout::ToString() {
    const std::string name = FullNameOf(m_Class);
    return ManagedStringFromUTF8((name + " " + name).c_str());
}

MethodInfoLayout* OrvexEventBaseLayout::FindMethodImpl(ManagedString* name, ManagedObject* targetObj) {
    void* arguments[] = {name, targetObj};
    return static_cast<MethodInfoLayout*>(CallVirtual(this, g_FindMethodImpl, arguments));
}

BaseInvokableCallLayout* OrvexEventBaseLayout::GetDelegate(ManagedObject* target,
                                                           MethodInfoLayout* theFunction) {
    void* arguments[] = {target, theFunction};
    return static_cast<BaseInvokableCallLayout*>(CallVirtual(this, g_GetDelegate, arguments));
}

MethodInfoLayout* OrvexEventBaseLayout::GetValidMethodInfo(ManagedObject* obj, ManagedString* functionName,
                                                           ManagedArray* argumentTypes) {
    if (obj == nullptr || functionName == nullptr || argumentTypes == nullptr)
        RaiseNullReference();
    // Events take at most one argument, so the look-up's list is built for up to one type.
    const int32_t count = ManagedArrayGetLength(argumentTypes);
    if (count > 1)
        return nullptr;
    if (count == 0)
        return GetValidMethodInfoFor(obj, functionName, {});
    ManagedObject* type =
        *static_cast<ManagedObject**>(ManagedArrayElementAddress(argumentTypes, 0, sizeof(void*)));
    return GetValidMethodInfoFor(obj, functionName, {CoreSystemTypeToClass(type)});
}

const ManagedMethod*
OrvexEventBaseLayout::FindValidMethod(const ManagedClass* start, const char* functionName,
                                      std::initializer_list<const ManagedClass*> argumentTypes) {
    const ManagedClass* root = GetCoreClass(kCoreObject);
    for (const ManagedClass* klass = start; klass != nullptr && klass != root; klass = klass->GetParent()) {
        const ManagedMethod* best = nullptr;
        int bestFit = 0;
        for (const ManagedMethod* method : klass->GetMethods()) {
            if (!method->IsInstance() || method->IsGenericDefinition() ||
                std::strcmp(method->GetName(), functionName) != 0)
                continue;
            const int fit = ParameterFit(*method, argumentTypes);
            if (fit > bestFit) {
                best = method;
                bestFit = fit;
            }
        }
        if (best != nullptr && AgreesInPrimitiveness(*best, argumentTypes))
            return best;
    }
    return nullptr;
}

void OrvexEventLayout::Construct() {
    m_InvokeArray = ManagedHeap::NewArray(GetCoreClass(kCoreObject), 0);
    ConstructBase();
}

MethodInfoLayout* OrvexEventLayout::FindMethodImplVoid(ManagedString* name, ManagedObject* targetObj) {
    return GetValidMethodInfoFor(targetObj, name, {});
}

BaseInvokableCallLayout* OrvexEventLayout::GetDelegateVoid(ManagedObject* target,
                                                           MethodInfoLayout* theFunction) {
    auto* call = static_cast<InvokableCallLayout*>(ManagedHeap::NewObject(GetInvokableCallClass()));
    call->Construct(target, theFunction);
    return call;
}

void OrvexEventLayout::AddListenerVoid(ManagedDelegate* call) {
    auto* invokable = static_cast<InvokableCallLayout*>(ManagedHeap::NewObject(GetInvokableCallClass()));
    invokable->ConstructFromAction(call);
    AddCall(invokable);
}

void OrvexEventLayout::RemoveListenerVoid(ManagedDelegate* call) {
    if (call == nullptr)
        RaiseNullReference();
    RemoveListener(call->m_Target, MethodInfoLayout::New(call->m_Method));
}

void OrvexEventLayout::InvokeVoid() {
    Invoke(m_InvokeArray);
}

void OrvexEventLayout::ConstructOne() {
    m_InvokeArray = ManagedHeap::NewArray(GetCoreClass(kCoreObject), 1);
    ConstructBase();
}

ManagedClass* OrvexEventLayout::GetArgumentClass() const {
    return GenericArgumentOf(m_Class, g_GenericOrvexEvent);
}

MethodInfoLayout* OrvexEventLayout::FindMethodImplOne(ManagedString* name, ManagedObject* targetObj) {
    return GetValidMethodInfoFor(targetObj, name, {GetArgumentClass()});
}

BaseInvokableCallLayout* OrvexEventLayout::GetDelegateOne(ManagedObject* target,
                                                          MethodInfoLayout* theFunction) {
    BaseInvokableCallLayout::CheckTargetAndFunction(target, theFunction);
    return InvokableCallLayout::NewOne(GetArgumentClass(), target, theFunction->m_Method);
}

void OrvexEventLayout::AddListenerOne(ManagedDelegate* call) {
    AddCall(InvokableCallLayout::NewOneFromAction(GetArgumentClass(), call));
}

void OrvexEventLayout::RemoveListenerOne(ManagedDelegate* call) {
    RemoveListenerVoid(call);
}

void OrvexEventLayout::InvokeOne(void* argument) {
    ManagedClass* type = GetArgumentClass();
    // A value is boxed anew on every call, as the array may be kept by a listener.
    *static_cast<ManagedObject**>(ManagedArrayElementAddress(m_InvokeArray, 0, sizeof(void*))) =
        type->IsValueType() ? ManagedHeap::Box(type, argument) : static_cast<ManagedObject*>(argument);
    Invoke(m_InvokeArray);
}

ManagedClass* GetOrvexEventBaseClass() {
    return g_OrvexEventBase;
}
ManagedClass* GetOrvexEventClass() {
    return g_OrvexEvent;
}
ManagedClass* GetGenericOrvexEventClass() {
    return g_GenericOrvexEvent;
}
ManagedClass* GetOrvexActionClass() {
    return g_OrvexAction;
}
ManagedClass* GetGenericOrvexActionClass() {
    return g_GenericOrvexAction;
}
ManagedClass* GetPersistentCallClass() {
    return g_PersistentCall;
}
ManagedClass* GetArgumentCacheClass() {
    return g_ArgumentCache;
}

namespace {

using namespace EngineAssemblyDefinition;

constexpr uint32_t kStoredField = kManagedFieldPrivate;
constexpr uint32_t kRuntimeField = kManagedFieldPrivate | kManagedFieldNotSerialized;
constexpr uint32_t kProtectedConstructor = kManagedMethodFamily | kManagedMethodHideBySignature |
                                           kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;

// The generic argument's slot: a value's address or the object.
ManagedObject* InvokeOneWithSlot(void* target, void** arguments) {
    static_cast<OrvexEventLayout*>(static_cast<ManagedObject*>(target))->InvokeOne(arguments[0]);
    return nullptr;
}

template <typename Layout, typename Field>
void AddStoredField(ManagedClass& klass, ManagedClass* serializeField, const char* name,
                    Field Layout::*member, const ManagedType* type) {
    klass.AddField(name, member, type, kStoredField)->AddAttribute(serializeField);
}

void DefineActions(ManagedImage& image) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    constexpr uint32_t kDelegateClass = kPublicClass | kManagedTypeSealed;
    g_OrvexAction = image.DefineClass<ManagedDelegate>(kEventsNamespace, "OrvexAction",
                                                       GetCoreClass(kCoreMulticastDelegate), kDelegateClass);
    g_OrvexAction->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, none, nullptr, {});
    g_GenericOrvexAction = image.DefineClass<ManagedDelegate>(
        kEventsNamespace, "OrvexAction`1", GetCoreClass(kCoreMulticastDelegate), kDelegateClass);
    ManagedClass* t0 = g_GenericOrvexAction->AddGenericParameter("T0");
    g_GenericOrvexAction->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, none, nullptr,
                                    {t0->GetType()});
}

void DefinePersistentCalls(ManagedImage& image, ManagedClass* serializeField) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* engineObject = g_EngineObject->GetType();
    constexpr uint32_t kInternalSerializable = kManagedTypeNotPublic | kManagedTypeSerializable;

    static EnumMember modeMembers[] = {{"EventDefined", kEventDefined},
                                       {"Void", kVoid},
                                       {"Object", kObject},
                                       {"Int", kInt},
                                       {"Float", kFloat},
                                       {"String", kString},
                                       {"Bool", kBool}};
    static EnumMember stateMembers[] = {
        {"Off", kCallOff}, {"EditorAndRuntime", kEditorAndRuntime}, {"RuntimeOnly", kRuntimeOnly}};
        const auto defineEnum = [&](const char* name, std::span<EnumMember> members) {
        ManagedClass* enumeration = image.DefineEnum(kEventsNamespace, name, GetCoreClass(kCoreInt32),
                                                     kPublicClass | kManagedTypeSerializable);
        for (EnumMember& member : members)
            enumeration->AddStaticField(member.name, &member.value, enumeration->GetType(), kLiteralField);
        return enumeration->GetType();
    };
    const ManagedType* mode = defineEnum("PersistentListenerMode", modeMembers);
    const ManagedType* state = defineEnum("OrvexEventCallState", stateMembers);

    using A = ArgumentCacheLayout;
    g_ArgumentCache = image.DefineClass<A>(kEventsNamespace, "ArgumentCache", GetCoreClass(kCoreObject),
                                           kInternalSerializable);
    AddStoredField(*g_ArgumentCache, serializeField, "m_ObjectArgument", &A::m_ObjectArgument, engineObject);
    AddStoredField(*g_ArgumentCache, serializeField, "m_ObjectArgumentAssemblyTypeName",
                   &A::m_ObjectArgumentAssemblyTypeName, string);
    AddStoredField(*g_ArgumentCache, serializeField, "m_IntArgument", &A::m_IntArgument,
                   GetCoreType(kCoreInt32));
    AddStoredField(*g_ArgumentCache, serializeField, "m_FloatArgument", &A::m_FloatArgument,
                   GetCoreType(kCoreSingle));
    AddStoredField(*g_ArgumentCache, serializeField, "m_StringArgument", &A::m_StringArgument, string);
    AddStoredField(*g_ArgumentCache, serializeField, "m_BoolArgument", &A::m_BoolArgument,
                   GetCoreType(kCoreBoolean));

    using P = PersistentCallLayout;
    g_PersistentCall = image.DefineClass<P>(kEventsNamespace, "PersistentCall", GetCoreClass(kCoreObject),
                                            kInternalSerializable);
    AddStoredField(*g_PersistentCall, serializeField, "m_Target", &P::m_Target, engineObject);
    AddStoredField(*g_PersistentCall, serializeField, "m_MethodName", &P::m_MethodName, string);
    AddStoredField(*g_PersistentCall, serializeField, "m_Mode", &P::m_Mode, mode);
    AddStoredField(*g_PersistentCall, serializeField, "m_Arguments", &P::m_Arguments,
                   g_ArgumentCache->GetType());
    AddStoredField(*g_PersistentCall, serializeField, "m_CallState", &P::m_CallState, state);
    DefineManagedMethod<&P::Construct>(*g_PersistentCall, ".ctor", kInternalConstructor, none, {});
    DefineManagedMethod<&P::IsValid>(*g_PersistentCall, "IsValid", kInternalMethod, GetCoreType(kCoreBoolean),
                                     {});

    g_PersistentCallList = GetCoreClass(kCoreList)->MakeGenericInstance(g_PersistentCall);
    g_PersistentCallGroup = image.DefineClass<PersistentCallGroupLayout>(
        kEventsNamespace, "PersistentCallGroup", GetCoreClass(kCoreObject), kInternalSerializable);
    AddStoredField(*g_PersistentCallGroup, serializeField, "m_Calls", &PersistentCallGroupLayout::m_Calls,
                   g_PersistentCallList->GetType());
    DefineManagedMethod<&PersistentCallGroupLayout::Construct>(*g_PersistentCallGroup, ".ctor",
                                                               kInternalConstructor, none, {});
}

void DefineEvents(ManagedImage& image, ManagedClass* serializeField) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* object = GetCoreType(kCoreObject);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* objects = GetCoreClass(kCoreObject)->GetArrayClass(1)->GetType();
    const ManagedType* methodInfo = g_MethodInfo->GetType();
    const ManagedType* baseCall = image.FindClass(kEventsNamespace, "BaseInvokableCall")->GetType();
    constexpr uint32_t kAbstractSerializable = kSerializableClass | kManagedTypeAbstract;
    constexpr uint32_t kProtectedAbstract =
        kManagedMethodFamily | kManagedMethodHideBySignature | kManagedMethodVirtual | kManagedMethodAbstract;
    constexpr uint32_t kInternalAbstract = kInternalVirtual | kManagedMethodAbstract;
    constexpr uint32_t kProtectedOverride =
        kManagedMethodFamily | kManagedMethodHideBySignature | kManagedMethodVirtual;
    constexpr uint32_t kPrivateOverride =
        kManagedMethodPrivate | kManagedMethodHideBySignature | kManagedMethodVirtual;

    using B = OrvexEventBaseLayout;
    g_OrvexEventBase = image.DefineClass<B>(kEventsNamespace, "OrvexEventBase", GetCoreClass(kCoreObject),
                                            kAbstractSerializable);
    ManagedClass* receiver = image.FindClass(kNamespace, "ISerializationCallbackReceiver");
    g_OrvexEventBase->AddInterface(receiver);
    g_OrvexEventBase->AddField("m_Calls", &B::m_Calls,
                               image.FindClass(kEventsNamespace, "InvokableCallList")->GetType(),
                               kRuntimeField);
    AddStoredField(*g_OrvexEventBase, serializeField, "m_PersistentCalls", &B::m_PersistentCalls,
                   g_PersistentCallGroup->GetType());
    AddStoredField(*g_OrvexEventBase, serializeField, "m_TypeName", &B::m_TypeName, string);
    g_OrvexEventBase->AddField("m_CallsDirty", &B::m_CallsDirty, GetCoreType(kCoreBoolean), kRuntimeField);
    DefineManagedMethod<&B::ConstructBase>(*g_OrvexEventBase, ".ctor", kProtectedConstructor, none, {});
    DefineManagedMethod<&B::OnBeforeSerialize>(*g_OrvexEventBase,
                                               "OrvexEngine.ISerializationCallbackReceiver.OnBeforeSerialize",
                                               kPrivateOverride, none, {})
        ->SetOverridden(receiver->FindMethod("OnBeforeSerialize", 0, 0));
    DefineManagedMethod<&B::OnAfterDeserialize>(
        *g_OrvexEventBase, "OrvexEngine.ISerializationCallbackReceiver.OnAfterDeserialize", kPrivateOverride,
        none, {})
        ->SetOverridden(receiver->FindMethod("OnAfterDeserialize", 0, 0));
    g_FindMethodImpl = g_OrvexEventBase->AddMethod("FindMethod_Impl", kProtectedAbstract, methodInfo, nullptr,
                                                   {string, object});
    g_GetDelegate = g_OrvexEventBase->AddMethod("GetDelegate", kInternalAbstract, baseCall, nullptr,
                                                {object, methodInfo});
    DefineManagedMethod<&B::AddCall>(*g_OrvexEventBase, "AddCall", kInternalMethod, none, {baseCall});
    DefineManagedMethod<&B::RemoveListener>(*g_OrvexEventBase, "RemoveListener",
                                            kManagedMethodFamily | kManagedMethodHideBySignature, none,
                                            {object, methodInfo});
    DefineManagedMethod<&B::Invoke>(*g_OrvexEventBase, "Invoke",
                                    kManagedMethodFamily | kManagedMethodHideBySignature, none, {objects});
    DefineManagedMethod<&B::ToString>(*g_OrvexEventBase, "ToString", kOverride, string, {})
        ->SetOverridden(GetCoreClass(kCoreObject)->FindMethod("ToString", 0, 0));
    DefineManagedMethod<&B::GetValidMethodInfo>(
        *g_OrvexEventBase, "GetValidMethodInfo", kStaticMethod, methodInfo,
        {object, string, GetCoreClass(kCoreType)->GetArrayClass(1)->GetType()});

    using E = OrvexEventLayout;
    g_OrvexEvent = image.DefineClass<E>(kEventsNamespace, "OrvexEvent", g_OrvexEventBase, kSerializableClass);
    g_OrvexEvent->AddField("m_InvokeArray", &E::m_InvokeArray, objects, kRuntimeField);
    const ManagedType* action = g_OrvexAction->GetType();
    DefineManagedMethod<&E::Construct>(*g_OrvexEvent, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&E::FindMethodImplVoid>(*g_OrvexEvent, "FindMethod_Impl", kProtectedOverride,
                                                methodInfo, {string, object})
        ->SetOverridden(g_FindMethodImpl);
    DefineManagedMethod<&E::GetDelegateVoid>(*g_OrvexEvent, "GetDelegate", kInternalVirtual, baseCall,
                                             {object, methodInfo})
        ->SetOverridden(g_GetDelegate);
    DefineManagedMethod<&E::AddListenerVoid>(*g_OrvexEvent, "AddListener", kPublicMethod, none, {action});
    DefineManagedMethod<&E::RemoveListenerVoid>(*g_OrvexEvent, "RemoveListener", kPublicMethod, none,
                                                {action});
    DefineManagedMethod<&E::InvokeVoid>(*g_OrvexEvent, "Invoke", kPublicMethod, none, {});

    g_GenericOrvexEvent =
        image.DefineClass<E>(kEventsNamespace, "OrvexEvent`1", g_OrvexEventBase, kAbstractSerializable);
    ManagedClass* t0 = g_GenericOrvexEvent->AddGenericParameter("T0");
    const ManagedType* typedAction = g_GenericOrvexAction->MakeGenericInstance(t0)->GetType();
    g_GenericOrvexEvent->AddField("m_InvokeArray", &E::m_InvokeArray, objects, kRuntimeField);
    DefineManagedMethod<&E::ConstructOne>(*g_GenericOrvexEvent, ".ctor", kProtectedConstructor, none, {});
    DefineManagedMethod<&E::FindMethodImplOne>(*g_GenericOrvexEvent, "FindMethod_Impl", kProtectedOverride,
                                               methodInfo, {string, object})
        ->SetOverridden(g_FindMethodImpl);
    DefineManagedMethod<&E::GetDelegateOne>(*g_GenericOrvexEvent, "GetDelegate", kInternalVirtual, baseCall,
                                            {object, methodInfo})
        ->SetOverridden(g_GetDelegate);
    DefineManagedMethod<&E::AddListenerOne>(*g_GenericOrvexEvent, "AddListener", kPublicMethod, none,
                                            {typedAction});
    DefineManagedMethod<&E::RemoveListenerOne>(*g_GenericOrvexEvent, "RemoveListener", kPublicMethod, none,
                                               {typedAction});
    g_GenericOrvexEvent->AddMethod("Invoke", kPublicMethod, none, &InvokeOneWithSlot, {t0->GetType()});
}

} // namespace

void DefineOrvexEventClasses(ManagedImage& image) {
    g_EngineObject = image.FindClass(kNamespace, "Object");
    g_MethodInfo = image.DefineClass<MethodInfoLayout>(
        "System.Reflection", "MethodInfo", GetCoreClass(kCoreObject), kPublicClass | kManagedTypeSealed);
    ManagedClass* serializeField = image.FindClass(kNamespace, "SerializeField");
    DefineActions(image);
    DefineInvokableCallClasses(image);
    DefinePersistentCalls(image, serializeField);
    DefineEvents(image, serializeField);
}

} // namespace Orvex
