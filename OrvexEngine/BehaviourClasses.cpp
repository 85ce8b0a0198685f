// OrvexEngine/BehaviourClasses.cpp
#include "OrvexEngine/BehaviourClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ScriptBehaviourCalls.h"
#include "OrvexEngine/Interop/WaitForSecondsMembers.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace BehaviourDefinition {

using namespace EngineAssemblyDefinition;

constexpr uint32_t kPrivateConstructor =
    kPrivateMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;

// Set while the assembly is defined; print finds Debug.Log in it when it first runs, as the
// logging classes may be defined after this group.
const ManagedImage* g_Image = nullptr;

const ManagedMethod* FindDebugLog() {
    const ManagedClass* debug = g_Image != nullptr ? g_Image->FindClass(kNamespace, "Debug") : nullptr;
    return debug != nullptr ? debug->FindMethod("Log", 1, kMethodSearchStaticOnly) : nullptr;
}

// The constructors of the behaviour and of the yield instructions run only the root's.
struct Constructors : ManagedObject {
    void Construct() {}
};

// The root finalizer runs after the release, also when the release throws.
struct RootFinalizer {
    ManagedObject* self;
    ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
};

void DefineWaits(ManagedImage& image, ManagedClass* yieldInstruction) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&Constructors::Construct>(*yieldInstruction, ".ctor", kConstructor, none, {});
    ManagedClass* seconds = DefineClass<WaitForSecondsLayout>(image, "WaitForSeconds", yieldInstruction);
    seconds->AddField("m_Seconds", &WaitForSecondsLayout::m_Seconds, GetCoreType(kCoreSingle),
                      kManagedFieldPrivate);
    DefineManagedMethod<&WaitForSecondsMembers::Construct>(*seconds, ".ctor", kConstructor, none,
                                                           {GetCoreType(kCoreSingle)});
    for (const char* name : {"WaitForFixedUpdate", "WaitForEndOfFrame"})
        DefineManagedMethod<&Constructors::Construct>(*DefineClass(image, name, yieldInstruction), ".ctor",
                                                      kConstructor, none, {});
}

ManagedClass* DefineNativePointerClass(ManagedImage& image, const char* name, ManagedClass* parent) {
    ManagedClass* klass = DefineClass<NativePointerLayout>(image, name, parent);
    klass->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    return klass;
}

ManagedClass* DefineCoroutine(ManagedImage& image, ManagedClass* yieldInstruction) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* coroutine = DefineNativePointerClass(image, "Coroutine", yieldInstruction);
    DefineManagedMethod<&Constructors::Construct>(*coroutine, ".ctor", kPrivateConstructor, none, {});
    DefineManagedMethod<&CoroutineLayout::ReleaseCoroutine>(*coroutine, "ReleaseCoroutine", kPrivateMethod,
                                                            none, {});
    DefineManagedMethod<&CoroutineLayout::Finalize>(*coroutine, "Finalize", kFinalizer, none, {})
        ->SetOverridden(GetCoreObjectFinalize());
    return coroutine;
}

void DefineDelayedCalls(ManagedClass& behaviour) {
    using B = ScriptBehaviourLayout;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* single = GetCoreType(kCoreSingle);
    DefineManagedMethod<&Constructors::Construct>(behaviour, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&B::Invoke>(behaviour, "Invoke", kPublicMethod, none, {string, single});
    DefineManagedMethod<&B::InvokeRepeating>(behaviour, "InvokeRepeating", kPublicMethod, none,
                                             {string, single, single});
    DefineManagedMethod<&B::CancelInvoke>(behaviour, "CancelInvoke", kPublicMethod, none, {string});
    DefineManagedMethod<&B::print>(behaviour, "print", kStaticMethod, none, {GetCoreType(kCoreObject)});
    DefineManagedMethod<&B::SetUseGUILayout>(behaviour, "set_useGUILayout", kProperty, none,
                                             {GetCoreType(kCoreBoolean)});
}

void DefineCoroutineMembers(ManagedClass& behaviour, const ManagedType* coroutine) {
    using B = ScriptBehaviourLayout;
    using ByEnumerator = CoroutineLayout* (B::*)(ManagedObject*);
    using ByName = CoroutineLayout* (B::*)(ManagedString*, ManagedObject*);
    using ByNameOnly = CoroutineLayout* (B::*)(ManagedString*);
    using StopByName = void (B::*)(ManagedString*);
    using StopByEnumerator = void (B::*)(ManagedObject*);
    using StopByHandle = void (B::*)(CoroutineLayout*);
    const ManagedType* enumerator = GetCoreType(kCoreEnumerator);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<static_cast<ByEnumerator>(&B::StartCoroutine)>(
        behaviour, "StartCoroutine", kPublicMethod, coroutine, {enumerator});
    DefineManagedMethod<&B::StartCoroutine_Auto>(behaviour, "StartCoroutine_Auto", kPublicMethod, coroutine,
                                                 {enumerator});
    DefineManagedMethod<static_cast<ByName>(&B::StartCoroutine)>(
        behaviour, "StartCoroutine", kPublicMethod, coroutine, {string, GetCoreType(kCoreObject)});
    DefineManagedMethod<static_cast<ByNameOnly>(&B::StartCoroutine)>(behaviour, "StartCoroutine",
                                                                     kPublicMethod, coroutine, {string});
    DefineManagedMethod<static_cast<StopByName>(&B::StopCoroutine)>(behaviour, "StopCoroutine", kPublicMethod,
                                                                    none, {string});
    DefineManagedMethod<static_cast<StopByEnumerator>(&B::StopCoroutine)>(behaviour, "StopCoroutine",
                                                                          kPublicMethod, none, {enumerator});
    DefineManagedMethod<static_cast<StopByHandle>(&B::StopCoroutine)>(behaviour, "StopCoroutine",
                                                                      kPublicMethod, none, {coroutine});
    DefineManagedMethod<&B::StopCoroutineViaEnumerator_Auto>(behaviour, "StopCoroutineViaEnumerator_Auto",
                                                             kInternalMethod, none, {enumerator});
    DefineManagedMethod<&B::StopCoroutine_Auto>(behaviour, "StopCoroutine_Auto", kInternalMethod, none,
                                                {coroutine});
    DefineManagedMethod<&B::StopAllCoroutines>(behaviour, "StopAllCoroutines", kPublicMethod, none, {});
}

} // namespace BehaviourDefinition
} // namespace

void CoroutineLayout::ReleaseCoroutine() {
    static ManagedInternalCallBinding binding("OrvexEngine.Coroutine::ReleaseCoroutine()");
    binding.Get<CoroutineCalls::ReleaseCoroutine>()(this);
}

void CoroutineLayout::Finalize() {
    using namespace BehaviourDefinition;
    const RootFinalizer root{this};
    ReleaseCoroutine();
}

void ScriptBehaviourLayout::Invoke(ManagedString* methodName, float time) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::Invoke(System.String,System.Single)");
    binding.Get<ScriptBehaviourCalls::Invoke>()(this, methodName, time);
}

void ScriptBehaviourLayout::InvokeRepeating(ManagedString* methodName, float time, float repeatRate) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::InvokeRepeating(System.String,System.Single,System.Single)");
    binding.Get<ScriptBehaviourCalls::InvokeRepeating>()(this, methodName, time, repeatRate);
}

void ScriptBehaviourLayout::CancelInvoke(ManagedString* methodName) {
    static ManagedInternalCallBinding binding("OrvexEngine.ScriptBehaviour::CancelInvoke(System.String)");
    binding.Get<ScriptBehaviourCalls::CancelInvoke>()(this, methodName);
}

CoroutineLayout* ScriptBehaviourLayout::StartCoroutine(ManagedObject* routine) {
    return StartCoroutine_Auto(routine);
}

CoroutineLayout* ScriptBehaviourLayout::StartCoroutine_Auto(ManagedObject* routine) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)");
    return static_cast<CoroutineLayout*>(
        binding.Get<ScriptBehaviourCalls::StartCoroutine_Auto>()(this, routine));
}

CoroutineLayout* ScriptBehaviourLayout::StartCoroutine(ManagedString* methodName, ManagedObject* value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StartCoroutine(System.String,System.Object)");
    return static_cast<CoroutineLayout*>(
        binding.Get<ScriptBehaviourCalls::StartCoroutine>()(this, methodName, value));
}

CoroutineLayout* ScriptBehaviourLayout::StartCoroutine(ManagedString* methodName) {
    return StartCoroutine(methodName, nullptr);
}

void ScriptBehaviourLayout::StopCoroutine(ManagedString* methodName) {
    static ManagedInternalCallBinding binding("OrvexEngine.ScriptBehaviour::StopCoroutine(System.String)");
    binding.Get<ScriptBehaviourCalls::StopCoroutine>()(this, methodName);
}

void ScriptBehaviourLayout::StopCoroutine(ManagedObject* routine) {
    StopCoroutineViaEnumerator_Auto(routine);
}

void ScriptBehaviourLayout::StopCoroutine(CoroutineLayout* routine) {
    StopCoroutine_Auto(routine);
}

void ScriptBehaviourLayout::StopCoroutineViaEnumerator_Auto(ManagedObject* routine) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)");
    binding.Get<ScriptBehaviourCalls::StopCoroutineViaEnumerator_Auto>()(this, routine);
}

void ScriptBehaviourLayout::StopCoroutine_Auto(CoroutineLayout* routine) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StopCoroutine_Auto(OrvexEngine.Coroutine)");
    binding.Get<ScriptBehaviourCalls::StopCoroutine_Auto>()(this, routine);
}

void ScriptBehaviourLayout::StopAllCoroutines() {
    static ManagedInternalCallBinding binding("OrvexEngine.ScriptBehaviour::StopAllCoroutines()");
    binding.Get<ScriptBehaviourCalls::StopAllCoroutines>()(this);
}

void ScriptBehaviourLayout::SetUseGUILayout(bool value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::set_useGUILayout(System.Boolean)");
    binding.Get<ScriptBehaviourCalls::set_useGUILayout>()(this, value);
}

void ScriptBehaviourLayout::print(ManagedObject* message) {
    using namespace BehaviourDefinition;
    static const ManagedMethod* const log = FindDebugLog();
    if (log == nullptr)
        RaiseManagedException(
            ManagedException::NewCore(kCoreMissingMethodException, "OrvexEngine.Debug::Log"));
    void* arguments[] = {message};
    ManagedObject* exception = nullptr;
    log->Invoke(nullptr, arguments, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

void DefineBehaviourClasses(ManagedImage& image) {
    using namespace BehaviourDefinition;
    g_Image = &image;
    ManagedClass* yieldInstruction = DefineClass(image, "YieldInstruction", GetCoreClass(kCoreObject));
    DefineWaits(image, yieldInstruction);
    const ManagedType* coroutine = DefineCoroutine(image, yieldInstruction)->GetType();
    DefineNativePointerClass(image, "AsyncOperation", yieldInstruction);
    ManagedClass& behaviour = *image.FindClass(kNamespace, "ScriptBehaviour");
    DefineDelayedCalls(behaviour);
    DefineCoroutineMembers(behaviour, coroutine);
}

} // namespace Orvex
