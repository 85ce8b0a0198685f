#include "Game/DemoScripts.h"

#include "OrvexEngine/EngineAssembly.h"
#include "OrvexEngine/Interop/ObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace Orvex {
namespace {

// Due at the next delayed-call point: destroyed a frame later, never during its own step.
constexpr float kCountdownDestroyDelay = 0.0f;

ScriptBehaviour* NativeComponent(EngineObjectLayout& script) {
    return static_cast<ScriptBehaviour*>(script.m_OrvexRuntimeReferenceData.cachedPtr);
}

constexpr const char* kSpinnerName = "Spinning Top";

// A component's name is its game object's: the script sets and reads it as any script does, by
// the internal calls of OrvexEngine.Object.
void SetName(EngineObjectLayout& script, const char* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Object::set_name(System.String)");
    binding.Get<ObjectCalls::set_name>()(&script, ManagedStringFromUTF8(name, std::strlen(name)));
}

std::string GetName(EngineObjectLayout& script) {
    static ManagedInternalCallBinding binding("OrvexEngine.Object::get_name()");
    return ManagedStringToUTF8(binding.Get<ObjectCalls::get_name>()(&script));
}

// Counts its updates and renames its game object as it starts; its life-cycle messages are
// printed as they come.
struct Spinner : ScriptBehaviourLayout {
    int32_t updates;

    void Awake() { PrintfConsole("Spinner: Awake\n"); }
    void OnEnable() { PrintfConsole("Spinner: OnEnable\n"); }
    void Start() {
        PrintfConsole("Spinner: Start\n");
        SetName(*this, kSpinnerName);
        PrintfConsole("Spinner: renamed its game object to %s\n", GetName(*this).c_str());
    }
    void Update() { ++updates; }
    void OnDestroy() { PrintfConsole("Spinner: OnDestroy after %d updates\n", updates); }
};

// Counts down one step a frame in a coroutine, then has its game object destroyed after a delay.
struct Countdown : ScriptBehaviourLayout {
    int32_t steps;

    ManagedCoroutine Start() {
        for (int32_t left = steps; left > 0; --left) {
            PrintfConsole("Countdown: %d\n", left);
            co_yield nullptr;
        }
        auto* wait = static_cast<WaitForSecondsLayout*>(ManagedHeap::NewObject(
            reinterpret_cast<ManagedClass*>(ScriptingGetEngineClass("WaitForSeconds", false))));
        wait->m_Seconds = 0.0f;
        co_yield wait;
        PrintfConsole("Countdown: done\n");
        if (ScriptBehaviour* component = NativeComponent(*this))
            DestroyObjectDelayed(component->GetGameObject(), kCountdownDestroyDelay);
    }
    void OnDestroy() { PrintfConsole("Countdown: OnDestroy\n"); }
};

ManagedClass* FindScriptBehaviourClass(ManagedImage& image) {
    if (ManagedClass* base = image.FindClass("OrvexEngine", "ScriptBehaviour"))
        return base;
    for (const ManagedImage* other : ManagedRuntime::GetDomain()->GetImages()) {
        if (ManagedClass* base = other->FindClass("OrvexEngine", "ScriptBehaviour"))
            return base;
    }
    return nullptr;
}

void DefineGameScripts(ManagedImage& image) {
    ManagedClass* base = FindScriptBehaviourClass(image);
    constexpr uint32_t kMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
    const ManagedType* none = GetCoreClass(kCoreVoid)->GetType();
    const ManagedType* int32 = GetCoreClass(kCoreInt32)->GetType();

    ManagedClass* spinner = image.DefineClass<Spinner>(kGameNamespace, "Spinner", base, kManagedTypePublic);
    spinner->AddField("updates", &Spinner::updates, int32, kManagedFieldPublic);
    DefineManagedMethod<&Spinner::Awake>(*spinner, "Awake", kMethod, none, {});
    DefineManagedMethod<&Spinner::OnEnable>(*spinner, "OnEnable", kMethod, none, {});
    DefineManagedMethod<&Spinner::Start>(*spinner, "Start", kMethod, none, {});
    DefineManagedMethod<&Spinner::Update>(*spinner, "Update", kMethod, none, {});
    DefineManagedMethod<&Spinner::OnDestroy>(*spinner, "OnDestroy", kMethod, none, {});

    ManagedClass* countdown =
        image.DefineClass<Countdown>(kGameNamespace, "Countdown", base, kManagedTypePublic);
    countdown->AddField("steps", &Countdown::steps, int32, kManagedFieldPublic);
    DefineManagedMethod<&Countdown::Start>(*countdown, "Start", kMethod,
                                           GetCoreClass(kCoreEnumerator)->GetType(), {});
    DefineManagedMethod<&Countdown::OnDestroy>(*countdown, "OnDestroy", kMethod, none, {});
}

} // namespace

void RegisterGameScripts() {
    ManagedRuntime::GetDomain()->RegisterImage("Assembly-Game", kGameAssemblyName, &DefineGameScripts);
}

} // namespace Orvex
