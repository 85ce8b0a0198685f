// Classes/DemoScene.cpp
#include "Classes/DemoScene.h"

#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptBehaviourServices.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"

namespace Orvex {
namespace {

// Two small script classes are written natively, described to the managed runtime and run on a
// game object each. RegisterGameScripts hands the class definitions to the domain, and
// BuildDemoScene then finds the classes by name, so registration comes first. While frames run,
// the scripts add to the counters below. ReportAndDestroyDemoScene tears the scene down and prints
// those totals.
constexpr const char* kGameNamespace = "Pipkar";
// Due at the next delayed-call point: destroyed a frame later, never during its own step.
constexpr float kCountdownDestroyDelay = 0.0f;

// The three counters are shared by all script instances and nothing here resets them, so a second
// scene in the same process counts on from the first.
int32_t g_SpinnerUpdates = 0;
int32_t g_CountdownSteps = 0;
int32_t g_Destroyed = 0;

// The cast is unchecked, so the script's native object has to be a ScriptBehaviour. A null pointer
// comes back as null, which the caller tests.
ScriptBehaviour* NativeComponent(EngineObjectLayout& script) {
    return static_cast<ScriptBehaviour*>(script.m_CachedPtr);
}

// Counts its updates; its life-cycle messages are printed as they come.
struct Spinner : ScriptBehaviourLayout {
    void Awake() { PrintfConsole("Spinner: Awake\n"); }
    void OnEnable() { PrintfConsole("Spinner: OnEnable\n"); }
    void Start() { PrintfConsole("Spinner: Start\n"); }
    void Update() { ++g_SpinnerUpdates; }
    void OnDestroy() {
        ++g_Destroyed;
        PrintfConsole("Spinner: OnDestroy after %d updates\n", g_SpinnerUpdates);
    }
};

// Counts down one step a frame in a coroutine, then has its game object destroyed after a delay.
struct Countdown : ScriptBehaviourLayout {
    int32_t steps;

    // With steps at 3 it prints 3, 2 and 1, yielding after each, and adds 3 to g_CountdownSteps.
    // With steps at zero or below the loop is skipped and the wait comes first.
    ManagedCoroutine Start() {
        for (int32_t left = steps; left > 0; --left) {
            ++g_CountdownSteps;
            PrintfConsole("Countdown: %d\n", left);
            co_yield nullptr;
        }
        auto* wait = static_cast<WaitForSecondsLayout*>(ManagedHeap::NewObject(
            reinterpret_cast<ManagedClass*>(ScriptingGetEngineClass("WaitForSeconds", false))));
        wait->m_Seconds = 0.0f;
        co_yield wait;
        PrintfConsole("Countdown: done\n");
        // The component is looked up only now, after the last yield, because it may have gone
        // while the coroutine was suspended. The whole game object is destroyed, not just this
        // component.
        if (ScriptBehaviour* component = NativeComponent(*this))
            DestroyObjectDelayed(component->GetGameObject(), kCountdownDestroyDelay);
    }
    void OnDestroy() {
        ++g_Destroyed;
        PrintfConsole("Countdown: OnDestroy\n");
    }
};

void DefineGameScripts(ManagedImage& image) {
    ManagedClass* base = image.FindClass("OrvexEngine", "ScriptBehaviour");
    // The assignment inside the condition keeps the first match and ends the search; base stays
    // null if no image has the class.
    if (base == nullptr) {
        for (const ManagedImage* other : ManagedRuntime::GetDomain()->GetImages()) {
            if ((base = other->FindClass("OrvexEngine", "ScriptBehaviour")) != nullptr)
                break;
        }
    }
    constexpr uint32_t kMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
    const ManagedType* none = GetCoreClass(kCoreVoid)->GetType();
    ManagedClass* spinner = image.DefineClass<Spinner>(kGameNamespace, "Spinner", base, kManagedTypePublic);
    DefineManagedMethod<&Spinner::Awake>(*spinner, "Awake", kMethod, none, {});
    DefineManagedMethod<&Spinner::OnEnable>(*spinner, "OnEnable", kMethod, none, {});
    DefineManagedMethod<&Spinner::Start>(*spinner, "Start", kMethod, none, {});
    DefineManagedMethod<&Spinner::Update>(*spinner, "Update", kMethod, none, {});
    DefineManagedMethod<&Spinner::OnDestroy>(*spinner, "OnDestroy", kMethod, none, {});

    ManagedClass* countdown =
        image.DefineClass<Countdown>(kGameNamespace, "Countdown", base, kManagedTypePublic);
    // The managed type given here has to match the C++ member, Int32 for int32_t.
    countdown->AddField("steps", &Countdown::steps, GetCoreClass(kCoreInt32)->GetType(), kManagedFieldPublic);
    // Declared as returning an enumerator, unlike Spinner's void Start, because this Start is a
    // coroutine.
    DefineManagedMethod<&Countdown::Start>(*countdown, "Start", kMethod,
                                           GetCoreClass(kCoreEnumerator)->GetType(), {});
    DefineManagedMethod<&Countdown::OnDestroy>(*countdown, "OnDestroy", kMethod, none, {});
}

ScriptAssemblyManager* g_Manager = nullptr;
// Instance IDs are kept rather than pointers because Countdown has its own object destroyed while
// the scene runs. Slot 0 is Spinner, slot 1 Countdown, and 0 means the object was not made.
int32_t g_GameObjects[2] = {};
int32_t g_Scripts[2] = {};

// The assembly names and the context slot are both set before OnLoaded runs. "Assembly-Game.dll"
// has to stay the same here, in RegisterGameScripts and in the class lookup.
ScriptAssemblyManager* CreateScriptingManager() {
    auto* manager = static_cast<ScriptAssemblyManager*>(
        Object::Produce(ScriptAssemblyManager::kClassID, 0, kMemManager, kCreateObjectDefault));
    if (manager == nullptr)
        return nullptr;
    ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("OrvexEngine.dll");
    names.emplace_back("Assembly-Game.dll");
    manager->SetAssemblyNames(names);
    SetManagerInContext(kScriptingManagerSlot, manager);
    manager->OnLoaded(kCreateObjectDefault);
    return manager;
}

// A game object holding one script component of the class; its instance ID, 0 when the class is
// missing.
int32_t AddScriptedGameObject(const char* className, int32_t& scriptInstanceID) {
    ScriptingClass* klass = g_Manager->FindClass("Assembly-Game.dll", kGameNamespace, className);
    if (klass == nullptr) {
        PrintfConsole("The game script %s.%s is missing\n", kGameNamespace, className);
        return 0;
    }
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(className);
    std::string error;
    gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
    auto* component = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ScriptAsset* script = ScriptAsset::CreateForClass(klass);
    scriptInstanceID = script->GetInstanceID();
    component->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
    gameObject->AttachComponent(*component);
    // The name test guards the cast: only a Countdown instance has a steps field to write. The
    // value goes in before Activate, so it is in place whenever Start runs.
    if (auto* countdown = reinterpret_cast<Countdown*>(component->GetInstance());
        countdown != nullptr && std::string(className) == "Countdown")
        countdown->steps = 3;
    gameObject->Activate();
    return gameObject->GetInstanceID();
}

} // namespace

void RegisterGameScripts() {
    ManagedRuntime::GetDomain()->RegisterImage("Assembly-Game", "Assembly-Game.dll", &DefineGameScripts);
}

// One missing class does not stop the other object from being built; the result is true only when
// both exist.
bool BuildDemoScene() {
    SetWorldPlaying(true);
    g_Manager = CreateScriptingManager();
    if (g_Manager == nullptr)
        return false;
    g_GameObjects[0] = AddScriptedGameObject("Spinner", g_Scripts[0]);
    g_GameObjects[1] = AddScriptedGameObject("Countdown", g_Scripts[1]);
    return g_GameObjects[0] != 0 && g_GameObjects[1] != 0;
}

// The objects go before the report so that their OnDestroy messages are in the total. If Countdown
// has already destroyed itself, its ID finds nothing and is skipped, and Spinner's destruction
// brings a first scene's count to 2.
void ReportAndDestroyDemoScene() {
    for (int32_t instanceID : g_GameObjects) {
        if (Object* object = InstanceIDToObjectThreadSafe(instanceID))
            DestroyObjectHighLevel(object, true);
    }
    PrintfConsole("Scripts: spinner updates: %d, countdown steps: %d, destroyed: %d\n", g_SpinnerUpdates,
                  g_CountdownSteps, g_Destroyed);
    for (int32_t instanceID : g_Scripts)
        DestroySingleObject(InstanceIDToObjectThreadSafe(instanceID));
    // The slot is emptied first so that the context never points to a destroyed manager.
    SetManagerInContext(kScriptingManagerSlot, nullptr);
    DestroySingleObject(g_Manager);
    g_Manager = nullptr;
    SetWorldPlaying(false);
}

} // namespace Orvex
