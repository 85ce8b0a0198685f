#include "Game/DemoScripts.h"

#include "OrvexEngine/EngineAssembly.h"
#include "OrvexEngine/Interop/ObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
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

// The engine assembly's class of that name, wherever the domain opened it; the image being defined
// is searched first.
ManagedClass* FindEngineClass(const char* name, const ManagedImage* own = nullptr) {
    if (own != nullptr) {
        if (ManagedClass* klass = own->FindClass("OrvexEngine", name))
            return klass;
    }
    for (const ManagedImage* other : ManagedRuntime::GetDomain()->GetImages()) {
        if (ManagedClass* klass = other->FindClass("OrvexEngine", name))
            return klass;
    }
    return nullptr;
}

const ManagedType* EngineType(const char* name) {
    const ManagedClass* klass = FindEngineClass(name);
    return klass != nullptr ? klass->GetType() : nullptr;
}

const ManagedType* CoreType(ManagedCoreClass core) {
    return GetCoreClass(core)->GetType();
}

bool TakesParameters(const ManagedMethod& method, std::initializer_list<const ManagedType*> parameters) {
    if (method.GetParamCount() != static_cast<int32_t>(parameters.size()))
        return false;
    int32_t index = 0;
    for (const ManagedType* type : parameters) {
        if (method.GetParamType(index++) != type)
            return false;
    }
    return true;
}

// The engine member a compiled call binds: by class, name and parameter types, bases searched. A
// missing one is reported and answers null, which the call then skips.
const ManagedMethod* BindEngineMember(const char* className, const char* name,
                                      std::initializer_list<const ManagedType*> parameters) {
    for (const ManagedClass* klass = FindEngineClass(className); klass != nullptr;
         klass = klass->GetParent()) {
        for (const ManagedMethod* method : klass->GetMethods()) {
            if (std::strcmp(method->GetName(), name) == 0 && TakesParameters(*method, parameters))
                return method;
        }
    }
    ReportErrorFormat(0, "The game's scripts call OrvexEngine.%s.%s, which is missing", className, name);
    return nullptr;
}

// The engine API the turner and the session script against.
struct EngineMembers {
    const ManagedMethod* findGameObject = BindEngineMember("GameObject", "Find", {CoreType(kCoreString)});
    const ManagedMethod* getTransform = BindEngineMember("GameObject", "get_transform", {});
    const ManagedMethod* rotate = BindEngineMember("Transform", "Rotate", {EngineType("Vector3")});
    const ManagedMethod* getDeltaTime = BindEngineMember("Time", "get_deltaTime", {});
    const ManagedMethod* getTime = BindEngineMember("Time", "get_time", {});
    const ManagedMethod* getInt = BindEngineMember("PlayerPrefs", "GetInt", {CoreType(kCoreString)});
    const ManagedMethod* setInt =
        BindEngineMember("PlayerPrefs", "SetInt", {CoreType(kCoreString), CoreType(kCoreInt32)});
    const ManagedMethod* save = BindEngineMember("PlayerPrefs", "Save", {});
    const ManagedMethod* log = BindEngineMember("Debug", "Log", {CoreType(kCoreObject)});
    const ManagedMethod* quit = BindEngineMember("Application", "Quit", {});
    const ManagedMethod* newWaitForSeconds =
        BindEngineMember("WaitForSeconds", ".ctor", {CoreType(kCoreSingle)});
    const ManagedMethod* collisionGameObject = BindEngineMember("Collision", "get_gameObject", {});
};

// Bound on the first call, once the engine assembly is open.
const EngineMembers& Engine() {
    static const EngineMembers members;
    return members;
}

// Calls the member as a script's call does: its exception goes on up through the calling script.
ManagedObject* Call(const ManagedMethod* member, void* target, std::initializer_list<void*> arguments) {
    if (member == nullptr)
        return nullptr;
    std::array<void*, 4> values{};
    std::copy(arguments.begin(), arguments.end(), values.begin());
    ManagedObject* exception = nullptr;
    ManagedObject* result = member->Invoke(target, values.data(), &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
    return result;
}

template <typename Value>
Value CallFor(const ManagedMethod* member, void* target, std::initializer_list<void*> arguments) {
    ManagedObject* boxed = Call(member, target, arguments);
    Value value{};
    if (boxed != nullptr)
        std::memcpy(&value, ManagedObjectGetData(boxed), sizeof(value));
    return value;
}

// String.Format of one argument, then Debug.Log.
void Log(const char* format, ManagedObject* argument) {
    ManagedObject* const arguments[] = {argument};
    Call(Engine().log, nullptr, {ManagedStringFormat(ManagedStringFromUTF8(format), arguments)});
}

template <typename Value>
ManagedObject* Box(ManagedCoreClass core, Value value) {
    return ManagedHeap::Box(GetCoreClass(core), &value);
}

constexpr const char* kFlagPath = "/Track/Flag";
constexpr float kDegreesPerSecond = 36.0f;

// Finds the flag by its path in the scene and turns it about its up axis by the frame's share of
// its speed.
struct Turner : ScriptBehaviourLayout {
    ManagedObject* target;
    float turned;

    void Start() {
        ManagedObject* flag = Call(Engine().findGameObject, nullptr, {ManagedStringFromUTF8(kFlagPath)});
        target = flag != nullptr ? Call(Engine().getTransform, flag, {}) : nullptr;
        Log(target != nullptr ? "Turner: found {0}" : "Turner: nothing at {0}",
            ManagedStringFromUTF8(kFlagPath));
    }
    void Update() {
        if (target == nullptr)
            return;
        const float step = kDegreesPerSecond * CallFor<float>(Engine().getDeltaTime, nullptr, {});
        Vector3Layout angles{0.0f, step, 0.0f};
        Call(Engine().rotate, target, {&angles});
        turned += step;
    }
    void OnDestroy() { Log("Turner: turned the flag by {0:F1} degrees", Box(kCoreSingle, turned)); }
};

constexpr const char* kRunsKey = "runs";

// Counts the game's runs in the preferences, waits its seconds and ends the game.
struct Session : ScriptBehaviourLayout {
    int32_t seconds;

    ManagedCoroutine Start() {
        ManagedObject* key = ManagedStringFromUTF8(kRunsKey);
        int32_t runs = CallFor<int32_t>(Engine().getInt, nullptr, {key}) + 1;
        Call(Engine().setInt, nullptr, {key, &runs});
        Call(Engine().save, nullptr, {});
        Log("Session: run {0}", Box(kCoreInt32, runs));
        ManagedObject* wait = ManagedHeap::NewObject(FindEngineClass("WaitForSeconds"));
        float wanted = static_cast<float>(seconds);
        Call(Engine().newWaitForSeconds, wait, {&wanted});
        co_yield wait;
        Log("Session: quitting after {0:F1} s",
            Box(kCoreSingle, CallFor<float>(Engine().getTime, nullptr, {})));
        Call(Engine().quit, nullptr, {});
    }
};

// Prints the name of the game object each collision it enters is with: Collision.gameObject, then
// its name.
struct DropReporter : ScriptBehaviourLayout {
    void OnCollisionEnter(ManagedObject* collision) {
        auto* other =
            reinterpret_cast<EngineObjectLayout*>(Call(Engine().collisionGameObject, collision, {}));
        if (other != nullptr)
            PrintfConsole("DropReporter: OnCollisionEnter with %s\n", GetName(*other).c_str());
    }
};

void DefineGameScripts(ManagedImage& image) {
    ManagedClass* base = FindEngineClass("ScriptBehaviour", &image);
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

    ManagedClass* turner = image.DefineClass<Turner>(kGameNamespace, "Turner", base, kManagedTypePublic);
    turner->AddField("target", &Turner::target, FindEngineClass("Transform", &image)->GetType(),
                     kManagedFieldPrivate);
    turner->AddField("turned", &Turner::turned, CoreType(kCoreSingle), kManagedFieldPrivate);
    DefineManagedMethod<&Turner::Start>(*turner, "Start", kMethod, none, {});
    DefineManagedMethod<&Turner::Update>(*turner, "Update", kMethod, none, {});
    DefineManagedMethod<&Turner::OnDestroy>(*turner, "OnDestroy", kMethod, none, {});

    ManagedClass* session = image.DefineClass<Session>(kGameNamespace, "Session", base, kManagedTypePublic);
    session->AddField("seconds", &Session::seconds, int32, kManagedFieldPublic);
    DefineManagedMethod<&Session::Start>(*session, "Start", kMethod, CoreType(kCoreEnumerator), {});

    ManagedClass* reporter =
        image.DefineClass<DropReporter>(kGameNamespace, kDropReporterName, base, kManagedTypePublic);
    DefineManagedMethod<&DropReporter::OnCollisionEnter>(*reporter, "OnCollisionEnter", kMethod, none,
                                                         {EngineType("Collision")});
}

} // namespace

void RegisterGameScripts() {
    ManagedRuntime::GetDomain()->RegisterImage("Assembly-Game", kGameAssemblyName, &DefineGameScripts);
}

} // namespace Orvex
