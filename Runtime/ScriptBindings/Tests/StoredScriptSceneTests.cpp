// Runtime/ScriptBindings/Tests/StoredScriptSceneTests.cpp
// A scene of game objects with script components, written by the content builder, loaded back
// through the persistent manager on a loading thread and run for a few frames through the update
// managers and delayed calls. The scripting runtime starts as program entry starts it, with the
// engine's internal-call registrations and none installed by hand.
#include "OrvexEngine/Interop/ScriptBehaviourCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptBehaviourPropertyBinding.h"
#include "Runtime/Managed/ScriptHostClassList.h"
#include "Runtime/Managed/ScriptingHandles.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"
#include "Runtime/Testing/FileEnvironments.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace StoredScriptSceneTests {
namespace {

constexpr uint32_t kPublicClass = kManagedTypePublic;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

// The calls of all scripts in the order they happen, each as the object's name, a colon and the
// call. The order across objects matters, since one test reads the execution order from it.
std::vector<std::string> g_Calls;
// Guards g_Errors, because messages can come from the loading thread as well as from the test's
// own.
std::mutex g_ErrorsMutex;
std::vector<std::string> g_Errors;

// Every script's layout begins with the engine object's reference data.
struct SceneScript : ManagedObject {
    // These two fields have to match the start of EngineObjectLayout, because Self() hands this
    // object to the internal calls under that type.
    int32_t m_InstanceID;
    Object* m_CachedPtr;

    // Goes from the script to its native component without a null check, so it may be used only
    // while the component lives. The scripts' bodies run as messages of that component.
    ScriptBehaviour& Component() { return *static_cast<ScriptBehaviour*>(m_CachedPtr); }
    void Record(const std::string& call) {
        g_Calls.push_back(std::string(Component().GetName()) + ":" + call);
    }

    // The engine library's wrappers, each calling through its binding as compiled managed code does.
    EngineObjectLayout* Self() { return reinterpret_cast<EngineObjectLayout*>(this); }
    // The binding is static, so it is made once and kept for later calls. Its text has to match
    // the registered signature letter by letter, parameter type included.
    ManagedObject* StartCoroutine_Auto(ManagedObject* routine) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)");
        return binding.Get<ScriptBehaviourCalls::StartCoroutine_Auto>()(Self(), routine);
    }
    // A managed boolean arrives as a byte, and the native call takes a C++ bool; the comparison
    // turns any non-zero byte into true.
    void set_useGUILayout(uint8_t value) {
        static ManagedInternalCallBinding binding("OrvexEngine.ScriptBehaviour::set_useGUILayout(System.Boolean)");
        binding.Get<ScriptBehaviourCalls::set_useGUILayout>()(Self(), value != 0);
    }

    void Awake() { Record("Awake"); }
    void OnEnable() { Record("OnEnable"); }
    void Start() { Record("Start"); }
    void Update() { Record("Update"); }
    // Registered under the name Start for the Stepper class. It records itself before it starts
    // the coroutine, whose first step runs within the call, so the log reads Start and then Step
    // 0.
    void StartStepping() {
        Record("Start");
        StartCoroutine_Auto(Steps().ToManagedObject());
    }
    // Each yield of null gives up the rest of the frame, so the three steps fall into three
    // frames. The body goes on using this script object between the steps.
    ManagedCoroutine Steps() {
        for (int32_t step = 0; step < 3; ++step) {
            Record("Step " + std::to_string(step));
            co_yield nullptr;
        }
    }
};

// Game.Stored : ScriptBehaviour, with public fields of several kinds. Booleans are bytes.
struct StoredFieldsScript : SceneScript {
    // Each member is registered as a managed field in DefineScriptImage with a type that has to
    // agree with the C++ one; the byte flag is a Boolean there, and the two pointers are
    // references.
    int32_t count;
    float speed;
    uint8_t flag;
    ManagedString* title;
    ManagedArray* waypoints;
};

// Filled while the images are defined. The base class comes from the engine image and is used as
// the parent in the game image, so the engine image has to be defined first.
struct SceneClasses {
    ManagedClass* scriptBehaviour;
    ManagedClass* stored;
    ManagedClass* stepper;
} g_Classes;

template <auto Function>
void Method(ManagedClass* klass, const char* name) {
    // Registers a method without parameters or result, the form that the messages Awake, OnEnable,
    // Start and Update have here.
    DefineManagedMethod<Function>(*klass, name, kPublicMethod, GetCoreType(kCoreVoid), {});
}

void DefineEngineImage(ManagedImage& image) {
    const EngineBehaviourClasses engine = DefineEngineBehaviourClasses<SceneScript>(image);
    AddEngineObjectFields<SceneScript>(*engine.object);
    g_Classes.scriptBehaviour = engine.scriptBehaviour;
    // The wrapper is added to the base class, so scripts inherit it and managed code can find it
    // by name; the setter test finds set_useGUILayout this way.
    DefineManagedMethod<&SceneScript::StartCoroutine_Auto>(*g_Classes.scriptBehaviour, "StartCoroutine_Auto",
                                                           kPublicMethod, GetCoreType(kCoreObject),
                                                           {GetCoreType(kCoreEnumerator)});
    DefineManagedMethod<&SceneScript::set_useGUILayout>(*g_Classes.scriptBehaviour, "set_useGUILayout",
                                                        kPublicMethod, GetCoreType(kCoreVoid),
                                                        {GetCoreType(kCoreBoolean)});
}

void DefineScriptImage(ManagedImage& image) {
    ManagedClass* stored =
        image.DefineClass<StoredFieldsScript>("Game", "Stored", g_Classes.scriptBehaviour, kPublicClass);
    using S = StoredFieldsScript;
    // The five fields are public, and a test reads them back after storing and loading. A member
    // left out here would not be known to the managed class at all.
    stored->AddField("count", &S::count, GetCoreType(kCoreInt32), kManagedFieldPublic);
    stored->AddField("speed", &S::speed, GetCoreType(kCoreSingle), kManagedFieldPublic);
    stored->AddField("flag", &S::flag, GetCoreType(kCoreBoolean), kManagedFieldPublic);
    stored->AddField("title", &S::title, GetCoreType(kCoreString), kManagedFieldPublic);
    // The field's type is the one-dimensional array class of Int32, made from the element class,
    // since there is no core type to name it directly.
    stored->AddField("waypoints", &S::waypoints, GetCoreClass(kCoreInt32)->GetArrayClass(1)->GetType(),
                     kManagedFieldPublic);
    Method<&SceneScript::Awake>(stored, "Awake");
    Method<&SceneScript::OnEnable>(stored, "OnEnable");
    Method<&SceneScript::Start>(stored, "Start");
    Method<&SceneScript::Update>(stored, "Update");
    g_Classes.stored = stored;

    ManagedClass* stepper =
        image.DefineClass<SceneScript>("Game", "Stepper", g_Classes.scriptBehaviour, kPublicClass);
    Method<&SceneScript::Awake>(stepper, "Awake");
    Method<&SceneScript::OnEnable>(stepper, "OnEnable");
    // The managed name is Start, whatever the C++ function is called. This one line makes Stepper
    // differ from Stored in behaviour.
    Method<&SceneScript::StartStepping>(stepper, "Start");
    Method<&SceneScript::Update>(stepper, "Update");
    g_Classes.stepper = stepper;
}

// Sees log messages before they are handled further and keeps only errors and warnings. It leaves
// the text as it is, so the log goes on unchanged.
void RecordErrors(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                  uint32_t mode, int32_t) {
    if ((mode & (kLogError | kLogWarning)) == 0)
        return;
    std::lock_guard<std::mutex> lock(g_ErrorsMutex);
    g_Errors.push_back(message);
}

// Swallows a console line. It is installed just around the loading of the assemblies, so later
// messages still reach the console.
int DropConsoleLine(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

class StoredSceneEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Comes before the runtime starts, in the order of a program's entry. One test checks that
        // these registrations alone put the calls into the table.
        InstallEngineInternalCalls();
        StartScriptingRuntime();
        ManagedDomain& domain = *ManagedRuntime::GetDomain();
        // The engine image is registered ahead of the game image, whose classes derive from the
        // engine's ScriptBehaviour.
        domain.RegisterImage("OrvexEngine", "OrvexEngine.dll", &DefineEngineImage);
        domain.RegisterImage("Game", "Game.dll", &DefineScriptImage);
        RegisterScriptHostClasses();
        Object::InitializeAllClasses();
        // Created only when there are none yet, so lists that already exist are kept.
        if (GetActiveGameObjectLists() == nullptr)
            CreateActiveGameObjectLists();
        // The message table is set up before the class callbacks run and finalized after them, so
        // that handlers added by the callbacks are part of the finished table.
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    }
    void TearDown() override {
        ReleaseMessageHandlerTable();
        RemoveScriptingRuntimeHooks();
    }
};

testing::Environment* const g_Environment =
    FileEnvironments::Add(new StoredSceneEnvironment, {"StoredScriptSceneTests.cpp"});

// The engine's name for the same managed class; the pointer is passed on unchanged.
ScriptingClass* AsScriptingClass(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}

// The length is counted in UTF-16 units up to the terminator: the title with its accented letter
// has six.
ManagedString* NewString(const char16_t* text) {
    const std::u16string units(text);
    return ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(units.data()),
                                  static_cast<int32_t>(units.size()));
}

// The scripts are stored in the shared assets, the game objects in the level, which refers to
// them. The script with the later execution order is stored and loaded first.
enum SharedPathID : int32_t {
    // Path IDs inside the shared file. The level file refers to the scripts by these numbers.
    kStoredScript = 1,
    kStepperScript,
};

// Each game object takes three IDs in a row: itself, its transform and its script component.
// WriteScene adds 1 and 2 to the object's ID, and m_LevelIDs is indexed by the ID minus 1, so the
// numbering must start at 1 and have no gaps. The count equals the last ID, 6.
enum LevelPathID : int32_t {
    kStoredObject = 1,
    kStoredTransform,
    kStoredComponent,
    kStepperObject,
    kStepperTransform,
    kStepperComponent,
    kLevelObjectCount = kStepperComponent,
};

constexpr int32_t kStoredCount = 42;
// A value that a float holds exactly, so it can be compared for equality after the round trip.
constexpr float kStoredSpeed = 2.5f;
const std::vector<int32_t> kStoredWaypoints = {3, -1, 7};

// The managers the scripts run under: scripting in slot 5, time in slot 7, delayed calls in slot
// 8, the update managers and a persistent manager of the test's own over a fresh folder.
class StoredScriptScene : public testing::Test {
protected:
    // Remembers the scripting manager found in the slot, so that the destructor can put it back
    // for other tests of the program.
    StoredScriptScene() : m_PreviousScripting(GetManagerPtrFromContext(kScriptingManagerSlot)) {
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back("Game.dll");
        m_Manager.SetAssemblyNames(names);
        // The test's engine library lacks most of the classes the manager looks up, and says so.
        SetLogConsoleHook(&DropConsoleLine);
        m_Manager.OnLoaded(0);
        SetLogConsoleHook(nullptr);
        CreateBehaviourManagers();
        SetWorldPlaying(true);
        m_SharedPath = m_Folder.Path("sharedassets0.assets");
        m_LevelPath = m_Folder.Path("level0");
        // Cleared and hooked only after the assemblies are loaded: the loading is known to
        // complain, and TearDown fails on anything recorded.
        g_Errors.clear();
        SetLogPreprocessHook(&RecordErrors);
    }

    ~StoredScriptScene() override {
        // From here on messages of the clean-up are no longer recorded; TearDown has already run.
        SetLogPreprocessHook(nullptr);
        // Game objects first, then the scripts that their components refer to. This has to happen
        // while the persistent manager is still installed, since FindSharedObject depends on it. A
        // test that loaded nothing finds no game objects here.
        for (LevelPathID pathID : {kStoredObject, kStepperObject}) {
            if (Object* gameObject = FindLevelObject(pathID))
                DestroyObjectHighLevel(gameObject, true);
        }
        for (SharedPathID pathID : {kStoredScript, kStepperScript})
            DestroySingleObject(FindSharedObject(pathID));
        // Uninstalled before the member it points to is destroyed.
        SetPersistentManager(nullptr);
        SetWorldPlaying(false);
        DestroyBehaviourManagers();
        SetManagerInContext(kScriptingManagerSlot, m_PreviousScripting);
    }

    // Nothing that a test does warns or fails.
    void TearDown() override {
        std::lock_guard<std::mutex> lock(g_ErrorsMutex);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(g_Errors.empty()) << g_Errors.front();
    }

    bool WriteScene();
    // As a level load does: on a loading thread attached to the runtime, the shared assets whole,
    // then the level's objects under fresh IDs; then this thread integrates them, which awakes them.
    void LoadScene();

    // Answers null unless LoadScene has installed this fixture's persistent manager; until then
    // the path has not been given any instance IDs by it.
    Object* FindSharedObject(SharedPathID pathID) {
        if (GetPersistentManagerPtr() != &m_Persistent)
            return nullptr;
        return FindLoaded(m_Persistent.GetInstanceIDFromPathAndPathID(m_SharedPath, pathID));
    }
    Object* FindLevelObject(LevelPathID pathID) { return FindLoaded(m_LevelIDs[pathID - 1]); }
    // Null both when the object is gone and when it is no script component, so tests check the
    // result before they use it.
    ScriptBehaviour* LevelComponent(LevelPathID pathID) {
        return dynamic_cast<ScriptBehaviour*>(FindLevelObject(pathID));
    }

    // One frame in a fixed order: time, start-of-frame calls, the fixed managers and their calls,
    // Update, Late Update. The after-update calls run twice, behind Update and behind Late Update.
    // The expected logs depend on this order, because a waiting coroutine goes on only after the
    // frame's Update calls.
    void RunFrame() {
        DelayedCallManager& delayedCalls = m_Frame.GetDelayedCalls();
        m_Frame.GetTime().Update();
        delayedCalls.Update(DelayedCallManager::kRunStartOfFrame);
        GetFixedBehaviourManager()->Update();
        delayedCalls.Update(DelayedCallManager::kRunFixedStep);
        GetBehaviourManager()->Update();
        delayedCalls.Update(DelayedCallManager::kRunAfterUpdate);
        GetLateBehaviourManager()->Update();
        delayedCalls.Update(DelayedCallManager::kRunAfterUpdate);
    }

    // The calls of one game object's scripts, without its name.
    static std::vector<std::string> CallsOf(const std::string& name) {
        std::vector<std::string> calls;
        for (const std::string& call : g_Calls) {
            // The colon is part of the prefix, so a name that merely begins like another does not
            // match.
            if (call.rfind(name + ":", 0) == 0)
                calls.push_back(call.substr(name.size() + 1));
        }
        return calls;
    }

    TemporaryFolder m_Folder;
    std::string m_SharedPath;
    std::string m_LevelPath;
    PathNamePersistentManager m_Persistent;
    // The level's objects get instance IDs of their own, as a level load gives them.
    int32_t m_LevelIDs[kLevelObjectCount] = {};

private:
    // The ID map is shared with the loading threads, so the lookup is done under its lock.
    static Object* FindLoaded(int32_t instanceID) {
        LockObjectIDMapMutex();
        Object* object = FindObjectInIDMapLocked(instanceID);
        UnlockObjectIDMapMutex();
        return object;
    }
    ScriptAsset* NewScriptAsset(ManagedClass* klass, int32_t executionOrder);
    static bool WriteFile(SerializedFileWriter& writer,
                          const std::vector<std::pair<int32_t, Object*>>& objects, const std::string& path);

    // Declared before m_Manager and read in the constructor's initializer list, ahead of the line
    // that overwrites the slot.
    Object* m_PreviousScripting;
    ScriptAssemblyManager m_Manager{kMemManager, kCreateObjectDefault};
    FrameManagers m_Frame;
};

// Makes a script asset for a class with a given execution order. A failed write or read fails the
// test, but the asset is still returned, and the caller has to destroy it.
ScriptAsset* StoredScriptScene::NewScriptAsset(ManagedClass* klass, int32_t executionOrder) {
    ScriptAsset* script = ScriptAsset::CreateForClass(AsScriptingClass(klass));
    // The order has no setter: it is written out, changed and read back. An empty name takes four
    // bytes, so the order follows at offset 4.
    script->SetName("");
    DynamicArray<uint8_t> bytes;
    EXPECT_TRUE(WriteObjectToVector(*script, bytes, 0));
    // Overwrites bytes 4 to 7 of the stored form. This holds only while the name is empty, since a
    // longer name would push the order further back.
    std::memcpy(bytes.data() + 4, &executionOrder, sizeof(executionOrder));
    EXPECT_TRUE(ReadObjectFromVector(*script, bytes, 0));
    return script;
}

bool StoredScriptScene::WriteFile(SerializedFileWriter& writer,
                                  const std::vector<std::pair<int32_t, Object*>>& objects,
                                  const std::string& path) {
    bool added = true;
    // AddObject stands first in the condition, so the remaining objects are still added after a
    // failure. The file is written only if all were added.
    for (const auto& [pathID, object] : objects)
        added = writer.AddObject(*object, pathID) && added;
    return added && writer.WriteToFile(path);
}

// Builds the two objects in memory, stores them in two files and destroys the originals, so what a
// test finds after LoadScene can only have come from the files. Answers whether both files were
// written.
bool StoredScriptScene::WriteScene() {
    ScriptAsset* storedScript = NewScriptAsset(g_Classes.stored, 0);
    // The negative order makes Stepper run before Stored, although it has the higher path ID and
    // is loaded second.
    ScriptAsset* stepperScript = NewScriptAsset(g_Classes.stepper, -100);
    std::vector<std::pair<int32_t, Object*>> level;
    // Makes a game object with a transform and a script component and lists the three for the
    // level file under consecutive path IDs.
    const auto makeObject = [&](LevelPathID objectID, const char* name, ScriptAsset& script) {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        auto* transform = static_cast<Component*>(
            Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        auto* component = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Gives the component its script, and with it the managed instance whose fields are filled
        // in below.
        component->SetScript(PPtr<ScriptAsset>(script.GetInstanceID()), nullptr);
        gameObject->AttachComponent(*transform);
        gameObject->AttachComponent(*component);
        gameObject->SetActive(true);
        level.insert(level.end(),
                     {{objectID, gameObject}, {objectID + 1, transform}, {objectID + 2, component}});
        return component;
    };
    ScriptBehaviour* stored = makeObject(kStoredObject, "Stored", *storedScript);
    makeObject(kStepperObject, "Stepper", *stepperScript);

    // The cast relies on the component running Game.Stored, which is the class registered with
    // this layout.
    auto* fields = static_cast<StoredFieldsScript*>(AsManaged(stored->GetInstance()));
    fields->count = kStoredCount;
    fields->speed = kStoredSpeed;
    fields->flag = 1;
    // Contains one letter outside ASCII: a single UTF-16 unit that becomes the two bytes C3 A9 in
    // UTF-8, so the read-back also checks the text conversion.
    fields->title = NewString(u"Gate \u00e9");
    // The length has to equal the number of waypoints, because the copy below is sized by the
    // vector: 3 values of 4 bytes, 12 bytes in all.
    fields->waypoints = ManagedHeap::NewArray(GetCoreClass(kCoreInt32), 3);
    std::memcpy(ManagedArrayElementAddress(fields->waypoints, 0, sizeof(int32_t)), kStoredWaypoints.data(),
                kStoredWaypoints.size() * sizeof(int32_t));

    SerializedFileWriter sharedWriter;
    const bool sharedWritten = WriteFile(
        sharedWriter, {{kStoredScript, storedScript}, {kStepperScript, stepperScript}}, m_SharedPath);
    SerializedFileWriter levelWriter;
    // The level names the shared file by the same path under which LoadScene loads it, so that its
    // references lead to those loaded scripts.
    const int32_t sharedFile = levelWriter.AddExternalFile(ExternalReference{m_SharedPath.c_str(), 0, {}});
    // Ties the scripts' instance IDs to their places in the shared file. This has to come before
    // the level's components are written, as they refer to their scripts by instance ID.
    const bool externalsAdded =
        levelWriter.AddExternalObject(storedScript->GetInstanceID(), sharedFile, kStoredScript) &&
        levelWriter.AddExternalObject(stepperScript->GetInstanceID(), sharedFile, kStepperScript);
    const bool levelWritten = externalsAdded && WriteFile(levelWriter, level, m_LevelPath);

    // Only the two game objects are destroyed directly; their components are skipped, since they
    // go with them. The script assets follow when nothing refers to them any more.
    for (const auto& [pathID, object] : level) {
        if (pathID == kStoredObject || pathID == kStepperObject)
            DestroyObjectHighLevel(object, true);
    }
    DestroySingleObject(storedScript);
    DestroySingleObject(stepperScript);
    // Building the scene may already have run script messages; a test should see only those of the
    // loaded scene.
    g_Calls.clear();
    return sharedWritten && levelWritten;
}

// The fatal checks in here leave just this function, not the test that called it. That is why the
// tests check the objects they look up before using them.
void StoredScriptScene::LoadScene() {
    SetPersistentManager(&m_Persistent);
    // Starts at a value other than the expected 0, so a load that did not run counts as failed.
    int32_t sharedResult = -1;
    int32_t levelResult = -1;
    std::thread loader([&] {
        // A thread has to be attached to the runtime while it creates script instances, and it
        // detaches itself before it ends.
        AttachCurrentThreadToScripting();
        // The shared scripts are loaded first, so they are there when the level's components refer
        // to them.
        sharedResult = m_Persistent.LoadObjectsOfFile(m_SharedPath, nullptr, nullptr,
                                                      PersistentManager::kAllObjectsOfFile, false, nullptr);
        // The same numbers as LevelPathID, in order. The instance ID of the entry at position i is
        // written to m_LevelIDs[i], which is what FindLevelObject counts on.
        const int32_t pathIDs[kLevelObjectCount] = {1, 2, 3, 4, 5, 6};
        levelResult = m_Persistent.LoadObjectsOfFile(m_LevelPath, pathIDs, m_LevelIDs, kLevelObjectCount,
                                                     true, nullptr);
        DetachCurrentThreadFromScripting();
    });
    // The results and m_LevelIDs are written by the loading thread, so they are read only after
    // the join.
    loader.join();
    ASSERT_EQ(sharedResult, 0);
    ASSERT_EQ(levelResult, 0);
    m_Persistent.IntegrateAllLoadedObjects();
}

TEST_F(StoredScriptScene, LoadedScriptsWakeStartAndUpdateInExecutionOrder) {
    ASSERT_TRUE(WriteScene());
    LoadScene();
    ScriptBehaviour* stored = LevelComponent(kStoredComponent);
    ScriptBehaviour* stepper = LevelComponent(kStepperComponent);
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(stepper, nullptr);
    // Integration has woken and enabled the scripts, but Start must wait for the first frame.
    EXPECT_EQ(CallsOf("Stored"), (std::vector<std::string>{"Awake", "OnEnable"}));
    EXPECT_EQ(CallsOf("Stepper"), (std::vector<std::string>{"Awake", "OnEnable"}));

    for (int32_t frame = 0; frame < 3; ++frame)
        RunFrame();
    // Start comes once and in the same frame as the first Update; three frames give three updates.
    EXPECT_EQ(CallsOf("Stored"),
              (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update", "Update"}));
    // The coroutine's first step runs inside Start; after each null it goes on after the next
    // frame's Update.
    EXPECT_EQ(CallsOf("Stepper"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Step 0", "Update",
                                                            "Update", "Step 1", "Update", "Step 2"}));

    // Every frame's updates: the -100 script first, although it was loaded second.
    std::vector<std::string> updates;
    // Filters one kind of call out of the common log and so keeps the order between the two
    // objects, which CallsOf loses.
    for (const std::string& call : g_Calls) {
        if (call.ends_with(":Update"))
            updates.push_back(call);
    }
    EXPECT_EQ(updates, (std::vector<std::string>{"Stepper:Update", "Stored:Update", "Stepper:Update",
                                                 "Stored:Update", "Stepper:Update", "Stored:Update"}));
}

TEST_F(StoredScriptScene, LoadedComponentsResolveTheirScriptsAndReadTheirFieldsBack) {
    ASSERT_TRUE(WriteScene());
    LoadScene();
    ScriptBehaviour* stored = LevelComponent(kStoredComponent);
    ASSERT_NE(stored, nullptr);
    // Follows the component's stored reference to a live object, which must be the very asset
    // loaded from the shared file and not a copy of it.
    const ScriptAsset* script = PPtr<ScriptAsset>::Resolve(stored->GetScript().GetInstanceID());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script, FindSharedObject(kStoredScript));
    EXPECT_EQ(script->GetScriptClass(), AsScriptingClass(g_Classes.stored));
    EXPECT_EQ(stored->GetClass(), AsScriptingClass(g_Classes.stored));
    EXPECT_EQ(stored->GetGameObject(), FindLevelObject(kStoredObject));
    ScriptBehaviour* stepper = LevelComponent(kStepperComponent);
    ASSERT_NE(stepper, nullptr);
    const ScriptAsset* stepperScript = PPtr<ScriptAsset>::Resolve(stepper->GetScript().GetInstanceID());
    ASSERT_NE(stepperScript, nullptr);
    // The order that was patched into the asset's bytes has survived the trip through the file.
    EXPECT_EQ(stepperScript->GetExecutionOrder(), -100);

    // Read straight from the loaded script object's memory, so this checks both the stored values
    // and the places they were written to.
    const auto* fields = static_cast<const StoredFieldsScript*>(AsManaged(stored->GetInstance()));
    EXPECT_EQ(fields->count, kStoredCount);
    EXPECT_EQ(fields->speed, kStoredSpeed);
    EXPECT_EQ(fields->flag, 1);
    std::string title;
    ScriptingStringToUTF8(title, reinterpret_cast<ScriptingString*>(fields->title));
    EXPECT_EQ(title, "Gate \xc3\xa9");
    ASSERT_NE(fields->waypoints, nullptr);
    // Fatal, because the copy below takes three elements whatever the array's real length is.
    ASSERT_EQ(ManagedArrayGetLength(fields->waypoints), 3);
    std::vector<int32_t> waypoints(3);
    std::memcpy(waypoints.data(), ManagedArrayElementAddress(fields->waypoints, 0, sizeof(int32_t)),
                3 * sizeof(int32_t));
    EXPECT_EQ(waypoints, kStoredWaypoints);
}

// Uses no scene: the table was filled by the environment. Two of the calls have no managed wrapper
// in these tests, so a missing registration for them would show up nowhere else here.
TEST(ScriptHostInternalCalls, ProgramEntryRegistersTheScriptBehaviourAndCoroutineCalls) {
    const char* const signatures[] = {
        "OrvexEngine.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)",
        "OrvexEngine.ScriptBehaviour::StopAllCoroutines()",
        "OrvexEngine.ScriptBehaviour::set_useGUILayout(System.Boolean)",
        "OrvexEngine.Coroutine::ReleaseCoroutine()",
    };
    for (const char* signature : signatures)
        EXPECT_NE(GetManagedInternalCallTable().Lookup(signature), nullptr) << signature;
}

TEST_F(StoredScriptScene, ManagedUseGUILayoutSetterReachesTheComponent) {
    ASSERT_TRUE(WriteScene());
    LoadScene();
    ScriptBehaviour* stored = LevelComponent(kStoredComponent);
    ASSERT_NE(stored, nullptr);
    // The component starts with the setting on, so the first round, which turns it off, already
    // has to change something.
    ASSERT_TRUE(stored->GetUseGUILayout());
    const ManagedMethod* setter = g_Classes.scriptBehaviour->FindMethod("set_useGUILayout", 1, 0);
    ASSERT_NE(setter, nullptr);
    // Fetched while the component lives, since it is needed again after the component is
    // destroyed.
    ManagedObject* instance = AsManaged(stored->GetInstance());
    // Goes off, on and off again, so that both directions are seen to reach the native component.
    for (uint8_t value : {0, 1, 0}) {
        void* arguments[] = {&value};
        ManagedObject* exception = nullptr;
        setter->Invoke(instance, arguments, &exception);
        EXPECT_EQ(exception, nullptr);
        EXPECT_EQ(stored->GetUseGUILayout(), value != 0);
    }
    // Only the native component goes; the managed object is still there. A call on it must raise a
    // null reference exception instead of reaching the freed component.
    DestroyObjectHighLevel(stored, true);
    uint8_t value = 1;
    void* arguments[] = {&value};
    ManagedObject* exception = nullptr;
    setter->Invoke(instance, arguments, &exception);
    ASSERT_NE(exception, nullptr);
    // The exact class is compared, so a derived or more general exception would not pass.
    EXPECT_EQ(exception->m_Class, GetCoreClass(kCoreNullReferenceException));
}

// Checks the registration that the environment's class initialization made, then undoes it. The
// clean-up acts on the whole class and is not reverted.
TEST(ScriptBehaviourAnimationBinding, ClassStartUpRegistersItAndCleanUpForgetsIt) {
    IAnimationBinding* binding = GetGenericAnimationBindingCache().GetIAnimationBinding(114, 24);
    // A dynamic cast of null gives null, so this one check covers both a missing binding and one
    // of another type.
    EXPECT_NE(dynamic_cast<ScriptBehaviourPropertyBinding*>(binding), nullptr);
    // The same first number with another second one finds nothing, so the registration covers that
    // pair alone and not the whole class.
    EXPECT_EQ(GetGenericAnimationBindingCache().GetIAnimationBinding(114, 23), nullptr);
    // No other test uses the binding, so it stays freed.
    ScriptBehaviour::CleanupClass();
    EXPECT_EQ(GetGenericAnimationBindingCache().GetIAnimationBinding(114, 24), nullptr);
}

} // namespace
} // namespace StoredScriptSceneTests
} // namespace Orvex
