// Runtime/Managed/Tests/ScriptBehaviourTestImage.cpp
// Starts the scripting runtime before the first test and registers the engine classes, the script
// component and the test images.
#include "Runtime/Managed/Tests/ScriptBehaviourTestImage.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Managed/Tests/ScriptingTestEnvironment.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <span>

namespace Orvex {
namespace {

constexpr uint32_t kPublicClass = kManagedTypePublic;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

ScriptBehaviourTestClasses g_Classes;
// Guards both g_Messages and g_ConsoleLines; the two hooks append under it, and the fixture copies
// and clears under it.
std::mutex g_MessagesMutex;
std::vector<LoggedMessage> g_Messages;
std::vector<std::string> g_ConsoleLines;

// Every script class's layout: the engine object's reference data, then nothing of its own.
struct TestScript : ManagedObject {
    int32_t m_InstanceID;
    Object* m_CachedPtr;

    // The cast is unchecked, so m_CachedPtr has to point at a live ScriptBehaviour; methods that
    // destroy the component therefore record first.
    ScriptBehaviour& Component() { return *static_cast<ScriptBehaviour*>(m_CachedPtr); }
    // Puts the component's name in front, so that calls from several scripts can be told apart in
    // one list: Update on a component named Lamp is stored as "Lamp:Update".
    void Record(const std::string& call) {
        ScriptCalls().push_back(std::string(Component().GetName()) + ":" + call);
    }

    void Awake() { Record("Awake"); }
    void OnEnable() { Record("OnEnable"); }
    void Main() { Record("Main"); }
    void Start() { Record("Start"); }
    void Update() { Record("Update"); }
    void FixedUpdate() { Record("FixedUpdate"); }
    void LateUpdate() { Record("LateUpdate"); }
    void OnDisable() { Record("OnDisable"); }
    void OnDestroy() { Record("OnDestroy"); }
    void Reset() { Record("Reset"); }
    // Recorded under the managed name Awake, before the disabling, so calls that SetEnabled sets
    // off come after it in the list.
    void DisableInAwake() {
        Record("Awake");
        Component().SetEnabled(false);
    }
    void ThrowInAwake() {
        Record("Awake");
        RaiseArgumentException("%s", "awake failed");
    }
    // Destroys its own component in the middle of its own callback; nothing touches the component
    // after that call.
    void DestroyInMain() {
        Record("Main");
        DestroyObjectHighLevel(&Component(), false);
    }
    // Registered as NoArguments, hence the recorded text; it destroys the whole game object, not
    // just this component, so the record has to come first.
    void DestroyGameObject() {
        Record("NoArguments");
        DestroyObjectHighLevel(Component().GetGameObject(), false);
    }
    void TakeInt(int32_t value) { Record("TakeInt " + std::to_string(value)); }
    // %g drops trailing zeros: 1.0f is recorded as "TakeFloat 1" and 0.5f as "TakeFloat 0.5".
    void TakeFloat(float value) { Record(Format("TakeFloat %g", static_cast<double>(value))); }
    void TakeDouble(double value) { Record(Format("TakeDouble %g", value)); }
    void TakeString(ManagedString*) { Record("TakeString"); }
    void TakeObject(ManagedObject* value) { Record(value != nullptr ? "TakeObject set" : "TakeObject null"); }
    void TakeTwo(int32_t, int32_t) { Record("TakeTwo"); }
    void NoArguments() { Record("NoArguments"); }
    void OnCollisionStay() { Record("OnCollisionStay"); }
    void OnLevelWasLoaded(int32_t level) { Record("OnLevelWasLoaded " + std::to_string(level)); }
    void OnPreRender() { Record("OnPreRender"); }
    void OnRenderObject() { Record("OnRenderObject"); }
    // Each resumption records one Step and then yields null; the loop has no exit, so the
    // coroutine runs until whoever resumes it stops.
    ManagedCoroutine StepEveryFrame() {
        for (;;) {
            Record("Step");
            co_yield nullptr;
        }
    }
    void OnGUI() { Record("OnGUI"); }
    void ThrowInOnGUI() {
        Record("OnGUI");
        RaiseArgumentException("%s", "gui failed");
    }
    // Doubles every sample it is handed.
    void OnAudioFilterRead(ManagedObject* samples, int32_t) {
        // The span covers the managed array itself, so the samples are changed in place: 0.25
        // becomes 0.5.
        for (float& value : Samples(samples))
            value *= 2.0f;
    }
    // Overwrites the input instead of scaling it, so the result is 0.25 even from silence, where
    // doubling would leave zeros.
    void GenerateAudio(ManagedObject* samples, int32_t) {
        for (float& value : Samples(samples))
            value = 0.25f;
    }
    // Views the array's elements as floats without copying; the span does not own them and is good
    // only while the array stays where it is.
    static std::span<float> Samples(ManagedObject* samples) {
        auto* array = reinterpret_cast<ManagedArray*>(samples);
        return {static_cast<float*>(ManagedArrayElementAddress(array, 0, sizeof(float))),
                size_t(ManagedArrayGetLength(array))};
    }
    // Records the type of the current event and then sets the depth that the test stored under
    // this component's name. A name without an entry gets depth 0, because operator[] inserts a
    // zero value.
    void LayeredOnGUI() {
        GUIState& gui = GetGUIState();
        Record("OnGUI " + std::to_string(gui.GetCurrentEvent().type));
        gui.m_Depth = GUIDepths()[Component().GetName()];
    }
};

// The reflection fallback of calls by name: records the name it was asked for.
struct SetupCoroutine : ManagedObject {
    // Converts the managed name to UTF-8 and records it on the target, which is cast unchecked and
    // so has to be an instance with the TestScript layout. The last argument is ignored and null
    // is returned.
    static ManagedObject* InvokeMember(ManagedObject* target, ManagedString* name, ManagedObject*) {
        std::string text;
        ScriptingStringToUTF8(text, reinterpret_cast<ScriptingString*>(name));
        static_cast<TestScript*>(target)->Record("InvokeMember " + text);
        return nullptr;
    }
};

// The GUI's managed entry points around OnGUI; EndGUIFromException accepts an exception when told to.
bool g_AcceptGUIExceptions = false;

struct GUIUtility : ManagedObject {
    // The middle argument is left out of the record: BeginGUI(1, 7, 2) gives "BeginGUI 1 2". These
    // entries have no component name in front, unlike those from Record.
    static void BeginGUI(int32_t skinMode, int32_t, int32_t layoutType) {
        ScriptCalls().push_back("BeginGUI " + std::to_string(skinMode) + " " + std::to_string(layoutType));
        SeeGUIState();
    }
    static void EndGUI(int32_t layoutType) {
        ScriptCalls().push_back("EndGUI " + std::to_string(layoutType));
        SeeGUIState();
    }
    // The result is what SetGUIExceptionsAccepted last stored. The fixture does not reset it, so a
    // test that turns it on has to turn it off again.
    static bool EndGUIFromException(ManagedObject*) {
        ScriptCalls().push_back("EndGUIFromException");
        SeeGUIState();
        return g_AcceptGUIExceptions;
    }
    // Takes one snapshot for each recorded GUI entry call, so the order in GUIStatesSeen follows
    // that of the BeginGUI, EndGUI and EndGUIFromException entries.
    static void SeeGUIState() {
        const GUIState& state = GetGUIState();
        GUIStatesSeen().push_back({state.GetLayoutCache(), state.GetSavedCount()});
    }
};

EngineBehaviourClasses g_Engine;

void DefineEngineImage(ManagedImage& image) {
    g_Engine = DefineEngineBehaviourClasses<TestScript>(image);
    ManagedClass* setup = image.DefineClass<SetupCoroutine>("OrvexEngine", "SetupCoroutine",
                                                            GetCoreClass(kCoreObject), kPublicClass);
    ManagedClass* gui =
        image.DefineClass<GUIUtility>("OrvexEngine", "GUIUtility", GetCoreClass(kCoreObject), kPublicClass);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    DefineManagedMethod<&GUIUtility::BeginGUI>(*gui, "BeginGUI", kPublicMethod, GetCoreType(kCoreVoid),
                                               {integer, integer, integer});
    DefineManagedMethod<&GUIUtility::EndGUI>(*gui, "EndGUI", kPublicMethod, GetCoreType(kCoreVoid),
                                             {integer});
    DefineManagedMethod<&GUIUtility::EndGUIFromException>(
        *gui, "EndGUIFromException", kPublicMethod, GetCoreType(kCoreBoolean), {GetCoreType(kCoreException)});
    DefineManagedMethod<&SetupCoroutine::InvokeMember>(
        *setup, "InvokeMember", kPublicMethod, GetCoreType(kCoreObject),
        {GetCoreType(kCoreObject), GetCoreType(kCoreString), GetCoreType(kCoreObject)});
}

ManagedClass* Script(ManagedImage& image, const char* name, ManagedClass* parent, uint32_t flags = 0) {
    return image.DefineClass<TestScript>("Game", name, parent, kPublicClass | flags);
}

// Binds a C++ function under a separately given managed name, so DisableInAwake can serve as
// Awake. The result type is fixed to void; a callback that returns something has to call
// DefineManagedMethod itself, as Stepper's Start does.
template <auto Function>
void Method(ManagedClass* klass, const char* name,
            std::initializer_list<const ManagedType*> parameters = {}) {
    DefineManagedMethod<Function>(*klass, name, kPublicMethod, GetCoreType(kCoreVoid), parameters);
}

ScriptingClass* AsScripting(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}

// Builds the scripts whose callbacks show the order of a component's life. A callback leaves a
// trace only if its class registers it, so the sets below decide what a test can observe.
void DefineLifecycleScripts(ManagedImage& image) {
    ManagedClass* mover = Script(image, "Mover", g_Engine.scriptBehaviour);
    Method<&TestScript::Update>(mover, "Update");
    // Has the same Update as Mover but is a class of its own, so it can have its own script asset
    // with another execution order.
    ManagedClass* early = Script(image, "EarlyMover", g_Engine.scriptBehaviour);
    Method<&TestScript::Update>(early, "Update");

    ManagedClass* lifecycle = Script(image, "Lifecycle", g_Engine.scriptBehaviour);
    Method<&TestScript::Awake>(lifecycle, "Awake");
    Method<&TestScript::OnEnable>(lifecycle, "OnEnable");
    Method<&TestScript::Main>(lifecycle, "Main");
    Method<&TestScript::Start>(lifecycle, "Start");
    Method<&TestScript::Update>(lifecycle, "Update");
    Method<&TestScript::FixedUpdate>(lifecycle, "FixedUpdate");
    Method<&TestScript::LateUpdate>(lifecycle, "LateUpdate");
    Method<&TestScript::OnDisable>(lifecycle, "OnDisable");
    Method<&TestScript::OnDestroy>(lifecycle, "OnDestroy");

    // OnEnable, Start and OnDisable are there to show which of them still run after Awake has
    // switched the component off.
    ManagedClass* disables = Script(image, "DisablesInAwake", g_Engine.scriptBehaviour);
    Method<&TestScript::DisableInAwake>(disables, "Awake");
    Method<&TestScript::OnEnable>(disables, "OnEnable");
    Method<&TestScript::Start>(disables, "Start");
    Method<&TestScript::OnDisable>(disables, "OnDisable");

    ManagedClass* throws = Script(image, "ThrowsInAwake", g_Engine.scriptBehaviour);
    Method<&TestScript::ThrowInAwake>(throws, "Awake");
    Method<&TestScript::OnEnable>(throws, "OnEnable");
    Method<&TestScript::Start>(throws, "Start");
    Method<&TestScript::OnDisable>(throws, "OnDisable");

    ManagedClass* destroys = Script(image, "DestroysInMain", g_Engine.scriptBehaviour);
    Method<&TestScript::DestroyInMain>(destroys, "Main");
    Method<&TestScript::Start>(destroys, "Start");
    Method<&TestScript::OnDestroy>(destroys, "OnDestroy");

    // Derives from the scriptable object class and not from the behaviour class, and is the one
    // class here with Reset.
    ManagedClass* settings = Script(image, "Settings", g_Engine.scriptableObject);
    Method<&TestScript::Reset>(settings, "Reset");
    Method<&TestScript::Awake>(settings, "Awake");
    Method<&TestScript::OnEnable>(settings, "OnEnable");
    Method<&TestScript::OnDisable>(settings, "OnDisable");
    Method<&TestScript::OnDestroy>(settings, "OnDestroy");

    g_Classes.mover = AsScripting(mover);
    g_Classes.earlyMover = AsScripting(early);
    g_Classes.lifecycle = AsScripting(lifecycle);
    g_Classes.disablesInAwake = AsScripting(disables);
    g_Classes.throwsInAwake = AsScripting(throws);
    g_Classes.destroysInMain = AsScripting(destroys);
    g_Classes.settings = AsScripting(settings);
}

void DefineScriptImage(ManagedImage& image) {
    DefineLifecycleScripts(image);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    ManagedClass* receiver = Script(image, "Receiver", g_Engine.scriptBehaviour);
    Method<&TestScript::TakeInt>(receiver, "TakeInt", {integer});
    Method<&TestScript::TakeFloat>(receiver, "TakeFloat", {GetCoreType(kCoreSingle)});
    Method<&TestScript::TakeDouble>(receiver, "TakeDouble", {GetCoreType(kCoreDouble)});
    Method<&TestScript::TakeString>(receiver, "TakeString", {GetCoreType(kCoreString)});
    Method<&TestScript::TakeObject>(receiver, "TakeObject", {GetCoreType(kCoreObject)});
    Method<&TestScript::TakeTwo>(receiver, "TakeTwo", {integer, integer});
    Method<&TestScript::NoArguments>(receiver, "NoArguments");
    Method<&TestScript::OnCollisionStay>(receiver, "OnCollisionStay");
    Method<&TestScript::OnLevelWasLoaded>(receiver, "OnLevelWasLoaded", {integer});
    Method<&TestScript::OnPreRender>(receiver, "OnPreRender");
    g_Classes.receiver = AsScripting(receiver);
    // Answers to the same method name as Receiver but destroys its game object, which puts
    // destruction inside the call.
    ManagedClass* destroyer = Script(image, "SelfDestroyer", g_Engine.scriptBehaviour);
    Method<&TestScript::DestroyGameObject>(destroyer, "NoArguments");
    g_Classes.selfDestroyer = AsScripting(destroyer);

    ManagedClass* drawer = Script(image, "Drawer", g_Engine.scriptBehaviour);
    Method<&TestScript::Start>(drawer, "Start");
    Method<&TestScript::OnRenderObject>(drawer, "OnRenderObject");
    Method<&TestScript::OnGUI>(drawer, "OnGUI");
    Method<&TestScript::OnAudioFilterRead>(drawer, "OnAudioFilterRead",
                                           {GetCoreClass(kCoreSingle)->GetArrayClass(1)->GetType(), integer});
    g_Classes.drawer = AsScripting(drawer);
    ManagedClass* generator = Script(image, "Generator", g_Engine.scriptBehaviour);
    Method<&TestScript::GenerateAudio>(generator, "OnAudioFilterRead",
                                       {GetCoreClass(kCoreSingle)->GetArrayClass(1)->GetType(), integer});
    g_Classes.generator = AsScripting(generator);
    ManagedClass* stepper = Script(image, "Stepper", g_Engine.scriptBehaviour);
    DefineManagedMethod<&TestScript::StepEveryFrame>(*stepper, "Start", kPublicMethod,
                                                     GetCoreType(kCoreEnumerator), {});
    g_Classes.stepper = AsScripting(stepper);
    ManagedClass* guiThrower = Script(image, "GUIThrower", g_Engine.scriptBehaviour);
    Method<&TestScript::ThrowInOnGUI>(guiThrower, "OnGUI");
    g_Classes.guiThrower = AsScripting(guiThrower);
    ManagedClass* layered = Script(image, "Layered", g_Engine.scriptBehaviour);
    Method<&TestScript::LayeredOnGUI>(layered, "OnGUI");
    g_Classes.layered = AsScripting(layered);

    // Has an Awake although it is abstract, so an Awake entry would show that an instance was made
    // after all.
    ManagedClass* abstractScript =
        Script(image, "AbstractScript", g_Engine.scriptBehaviour, kManagedTypeAbstract);
    Method<&TestScript::Awake>(abstractScript, "Awake");
    g_Classes.abstractScript = AsScripting(abstractScript);
    ManagedClass* plain = Script(image, "Plain", g_Engine.object);
    Method<&TestScript::Awake>(plain, "Awake");
    g_Classes.plain = AsScripting(plain);
}

void RecordMessage(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                   uint32_t mode, int32_t instanceID) {
    std::lock_guard<std::mutex> lock(g_MessagesMutex);
    g_Messages.push_back({message, mode, instanceID});
}

// The audio components a script filter plays beside.
void RegisterAudioClasses() {
    RegisterAudioClipClassCallbacks();
    RegisterAudioBehaviourClassCallbacks();
    RegisterAudioSourceClassCallbacks();
    RegisterAudioFilterClassCallbacks();
    RegisterAudioEchoFilterClassCallbacks();
}

// Keeps the console quiet; exceptions reach the log only as console text.
int RecordConsoleLine(ConsoleOutputKind, const char* format, va_list arguments) {
    std::lock_guard<std::mutex> lock(g_MessagesMutex);
    // The arguments are formatted at once, since a va_list is good only during the call.
    g_ConsoleLines.push_back(VFormat(format, arguments));
    return 0;
}

testing::Environment* const g_Environment = FileEnvironments::Add(
    new ScriptingTestEnvironment("Orvex script component tests", &DefineEngineImage, &DefineScriptImage,
                                 &RegisterAudioClasses),
    {"ScriptBehaviourPropertyBindingTests.cpp", "ScriptBehaviourTests.cpp", "ScriptMessagingTests.cpp"});

// Only what is still loaded is destroyed: a test may have destroyed it already.
template <class T>
void DestroyIfLoaded(int32_t instanceID) {
    // The lock covers the lookup alone and is released before the destruction. An ID without an
    // object, or with one of another type, gives null from the cast and is skipped.
    LockObjectIDMapMutex();
    T* object = dynamic_cast<T*>(FindObjectInIDMapLocked(instanceID));
    UnlockObjectIDMapMutex();
    if (object != nullptr)
        DestroyObjectHighLevel(object, true);
}

} // namespace

const ScriptBehaviourTestClasses& GetScriptBehaviourTestClasses() {
    return g_Classes;
}

void SetGUIExceptionsAccepted(bool accepted) {
    g_AcceptGUIExceptions = accepted;
}

// A function-local static is built on first use, so it exists whichever source file asks first.
// The fixture's constructor empties it, so a test sees its own calls.
std::vector<std::string>& ScriptCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// Not emptied by the fixture, so depths set by one test remain for the next unless that test
// clears them.
std::map<std::string, int32_t>& GUIDepths() {
    static std::map<std::string, int32_t> depths;
    return depths;
}

// Grows with each GUI entry call and is not emptied by the fixture, so a test has to clear it
// before counting.
std::vector<SeenGUIState>& GUIStatesSeen() {
    static std::vector<SeenGUIState> seen;
    return seen;
}

// Saves the three managers that it replaces, puts its own in their slots and then creates the
// behaviour managers. The console hook goes in first, so output from loading is caught, and the
// clearing near the end removes it.
ScriptBehaviourFixture::ScriptBehaviourFixture()
    : m_PreviousScripting(GetManagerPtrFromContext(kScriptingManagerSlot)),
      m_PreviousDelayed(GetManagerPtrFromContext(kDelayedCallManagerSlot)),
      m_PreviousTime(GetManagerPtrFromContext(kTimeManagerSlot)) {
    SetLogConsoleHook(&RecordConsoleLine);
    SetManagerInContext(kScriptingManagerSlot, &m_Manager);
    ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("TestOrvexEngine.dll");
    names.emplace_back("TestScripts.dll");
    m_Manager.SetAssemblyNames(names);
    m_Manager.OnLoaded(0);
    m_DelayedCalls = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, kCreateObjectDefault));
    SetManagerInContext(kDelayedCallManagerSlot, m_DelayedCalls);
    m_Time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, kCreateObjectDefault));
    SetManagerInContext(kTimeManagerSlot, m_Time);
    CreateBehaviourManagers();
    SetWorldPlaying(true);
    ScriptCalls().clear();
    ClearMessages();
    // Installed last, after the lists are emptied, so a test's messages do not include those of
    // the set-up.
    SetLogPreprocessHook(&RecordMessage);
}

// Hooks come off first, so teardown adds nothing to the message lists. Game objects go before the
// script assets that their components use, and both go while the managers are still in place.
ScriptBehaviourFixture::~ScriptBehaviourFixture() {
    SetLogPreprocessHook(nullptr);
    SetLogConsoleHook(nullptr);
    for (int32_t instanceID : m_GameObjects)
        DestroyIfLoaded<GameObject>(instanceID);
    for (ScriptAsset* script : m_Scripts)
        DestroySingleObject(script);
    SetWorldPlaying(false);
    DestroyBehaviourManagers();
    // The previous manager is put back before the fixture's own is destroyed, so the slot does not
    // hold a dead pointer; the time manager follows the same order.
    SetManagerInContext(kDelayedCallManagerSlot, m_PreviousDelayed);
    DestroySingleObject(m_DelayedCalls);
    SetManagerInContext(kTimeManagerSlot, m_PreviousTime);
    DestroySingleObject(m_Time);
    SetManagerInContext(kScriptingManagerSlot, m_PreviousScripting);
}

// m_Scripts and m_ScriptClasses grow together, so one index gives a script and its class;
// NewScript depends on that.
ScriptAsset* ScriptBehaviourFixture::NewScriptAsset(ScriptingClass* klass, int32_t executionOrder) {
    ScriptAsset* script = ScriptAsset::CreateForClass(klass);
    m_Scripts.push_back(script);
    m_ScriptClasses.push_back(klass);
    // The order is stored data only: written out, changed and read back. An empty name takes
    // four bytes, so the order follows at offset 4.
    script->SetName("");
    DynamicArray<uint8_t> bytes;
    EXPECT_TRUE(WriteObjectToVector(*script, bytes, 0));
    // Overwrites bytes 4 to 7: on a little-endian machine an order of 5 becomes 05 00 00 00.
    std::memcpy(bytes.data() + 4, &executionOrder, sizeof(executionOrder));
    EXPECT_TRUE(ReadObjectFromVector(*script, bytes, 0));
    return script;
}

GameObject* ScriptBehaviourFixture::NewGameObject(const char* name) {
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    m_GameObjects.push_back(gameObject->GetInstanceID());
    return gameObject;
}

ScriptBehaviour* ScriptBehaviourFixture::NewScript(ScriptingClass* klass, GameObject* gameObject) {
    // Reuses the first asset made for this class, so its execution order applies. To get an order
    // other than 0, NewScriptAsset has to be called before the first script of the class is made.
    for (size_t i = 0; i < m_ScriptClasses.size(); ++i) {
        if (m_ScriptClasses[i] == klass)
            return NewScript(*m_Scripts[i], gameObject);
    }
    return NewScript(*NewScriptAsset(klass, 0), gameObject);
}

ScriptBehaviour* ScriptBehaviourFixture::NewScript(ScriptAsset& script, GameObject* gameObject) {
    ScriptBehaviour* component = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The script is set before the component joins the game object, so it has its class by then.
    component->SetScript(PPtr<ScriptAsset>(script.GetInstanceID()), nullptr);
    // Without a game object the component is not tracked by the fixture, so the test has to
    // destroy it.
    if (gameObject != nullptr)
        gameObject->AttachComponent(*component);
    return component;
}

// Plays one frame in a fixed order: time, fixed step, update, late update, with delayed calls run
// after each of these stages. There is exactly one fixed step however much time has passed, and
// the after-update calls run twice, once after Update and once after LateUpdate.
void ScriptBehaviourFixture::RunFrame() {
    m_Time->Update();
    m_DelayedCalls->Update(DelayedCallManager::kRunStartOfFrame);
    GetFixedBehaviourManager()->Update();
    m_DelayedCalls->Update(DelayedCallManager::kRunFixedStep);
    GetBehaviourManager()->Update();
    m_DelayedCalls->Update(DelayedCallManager::kRunAfterUpdate);
    GetLateBehaviourManager()->Update();
    m_DelayedCalls->Update(DelayedCallManager::kRunAfterUpdate);
}

// Returns a copy made under the lock, so messages logged later do not disturb the caller.
std::vector<LoggedMessage> ScriptBehaviourFixture::Messages() const {
    std::lock_guard<std::mutex> lock(g_MessagesMutex);
    return g_Messages;
}

std::vector<std::string> ScriptBehaviourFixture::MessagesOfMode(uint32_t mode) const {
    std::vector<std::string> texts;
    // Goes through Messages, which takes the lock itself; holding g_MessagesMutex here as well
    // would deadlock, as std::mutex is not recursive.
    for (const LoggedMessage& message : Messages()) {
        if (message.mode == mode)
            texts.push_back(message.text);
    }
    return texts;
}

std::vector<std::string> ScriptBehaviourFixture::ConsoleLines() const {
    std::lock_guard<std::mutex> lock(g_MessagesMutex);
    return g_ConsoleLines;
}

void ScriptBehaviourFixture::ClearMessages() {
    std::lock_guard<std::mutex> lock(g_MessagesMutex);
    g_Messages.clear();
    g_ConsoleLines.clear();
}

} // namespace Orvex
