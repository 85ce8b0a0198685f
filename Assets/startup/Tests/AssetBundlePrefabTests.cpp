// Assets/startup/Tests/AssetBundlePrefabTests.cpp
// Prefab loading on the real engine: the resource manager's built-in resources, the engine's
// Resources.Load and a result callback of a probe's delegate class.
#include "Assets/startup/AssetBundleManager.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedCoroutineEnumerator.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <gtest/gtest.h>

#include <functional>

namespace Orvex {
namespace {

// Runs the prefab-loading coroutine inside a managed method call and checks what its callback
// receives. The environment registers and opens the probe image, and the fixture then installs the
// scripting and resource managers for each test. FirstStep stores a lambda in g_Step and invokes
// Run, which calls it; the stepped coroutine reports through a delegate to Record, which writes
// g_Received for the assertions. These globals are shared by the tests, so g_Probe must be filled
// before FirstStep or ResultCallback is used, and g_Received is cleared for each test.
struct Received {
    int calls = 0;
    ManagedObject* prefab = nullptr;
} g_Received;

// Run takes no arguments, so the work reaches it through this variable. FirstStep sets it just for
// the call; Run with it empty would throw std::bad_function_call.
std::function<void()> g_Step;

// The probe: a static Run that steps the coroutine in a script frame, and Record, the target of
// the result callbacks.
struct PrefabProbe : ManagedObject {
    static void Run() { g_Step(); }
    static void Record(ManagedObject* prefab) {
        ++g_Received.calls;
        g_Received.prefab = prefab;
    }
};

// Filled by DefineProbeImage; FirstStep finds Run through probe, and ResultCallback builds its
// delegate from result and record.
struct ProbeClasses {
    ManagedClass* probe = nullptr;
    ManagedClass* result = nullptr;
    const ManagedMethod* record = nullptr;
} g_Probe;

void DefineProbeImage(ManagedImage& image) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* object = GetCoreType(kCoreObject);
    g_Probe.probe = image.DefineClass<PrefabProbe>("Probe", "PrefabProbe", GetCoreClass(kCoreObject), kManagedTypePublic);
    DefineManagedMethod<&PrefabProbe::Run>(*g_Probe.probe, "Run", kManagedMethodPublic | kManagedMethodStatic, none, {});
    g_Probe.record = DefineManagedMethod<&PrefabProbe::Record>(
        *g_Probe.probe, "Record", kManagedMethodPublic | kManagedMethodStatic, none, {object});
    g_Probe.result = image.DefineClass<ManagedDelegate>("Probe", "PrefabResult", GetCoreClass(kCoreMulticastDelegate),
                                                        kManagedTypePublic | kManagedTypeSealed);
    // Takes one object and returns nothing, the same signature as Record, so that Record can be
    // the delegate's target.
    g_Probe.result->AddMethod("Invoke", kManagedMethodPublic | kManagedMethodVirtual, none, nullptr, {object});
}

class PrefabEnvironment : public EngineSceneEnvironment {
public:
    void SetUp() override {
        // The base set-up goes first because the lines below already use the managed domain.
        EngineSceneEnvironment::SetUp();
        ManagedRuntime::GetDomain()->RegisterImage("PrefabProbe", "PrefabProbe.dll", &DefineProbeImage);
        ManagedRuntime::GetDomain()->OpenAssembly("PrefabProbe.dll");
    }
};

// Added during static initialisation, so it is in place before the tests run; GoogleTest owns and
// deletes the environment.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new PrefabEnvironment);

class AssetBundleManagerTest : public testing::Test {
protected:
    AssetBundleManagerTest() {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        // The manager has its assembly names and its place in the context before OnLoaded runs.
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        SetManagerInContext(kResourceManagerSlot, &m_Resources);
        // The record is global, so counts from an earlier test would otherwise carry over.
        g_Received = {};
    }
    ~AssetBundleManagerTest() override {
        // The prefab is destroyed while both managers are still in the context. The slots are
        // emptied next, before the members themselves are destroyed, so the context never points
        // at a dead manager.
        if (m_Prefab != nullptr)
            DestroyObjectHighLevel(m_Prefab, true);
        SetManagerInContext(kResourceManagerSlot, nullptr);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // Steps the coroutine once in a script frame; whether it goes on.
    static bool FirstStep(ManagedCoroutine routine) {
        auto* steps = static_cast<ManagedCoroutineEnumerator*>(routine.ToManagedObject());
        // Stays true if Run fails before the lambda assigns it, so a test that expects the
        // coroutine to be finished fails as well.
        bool more = true;
        // The lambda refers to locals of this call, which is why g_Step is emptied right after Run
        // returns.
        g_Step = [&] { more = steps->MoveNext(); };
        const ScriptResult run = CallMember(*g_Probe.probe, nullptr, "Run", {});
        g_Step = nullptr;
        EXPECT_EQ(run.exception, nullptr) << run.ExceptionClass();
        return more;
    }
    // Record is static, so the delegate has no target object.
    static ManagedDelegate* ResultCallback() { return ManagedDelegate::New(g_Probe.result, nullptr, g_Probe.record); }

    ScriptAssemblyManager m_Scripting{kMemManager, kCreateObjectDefault};
    ResourceManager m_Resources{kMemManager, kCreateObjectDefault};
    GameObject* m_Prefab = nullptr;
};

TEST_F(AssetBundleManagerTest, LoadsFromTheBundlesFolderInItsFirstStep) {
    const char* const components[] = {"Transform", nullptr};
    m_Prefab = CreateGameObjectWithComponents("MainTimeLine", components);
    // Registered in lower case, while the load below asks for "UIMain" and "MainTimeLine"; finding
    // it depends on a lookup that ignores case.
    m_Resources.AddResource("prefabs/uimain/maintimeline", PPtr<Object>(m_Prefab->GetInstanceID()));

    // False means that the coroutine ended in this one step, with no frame in between.
    EXPECT_FALSE(FirstStep(Game::AssetBundleManager::LoadPrefab<GameObjectLayout>(
        ManagedStringFromUTF8("UIMain"), ManagedStringFromUTF8("MainTimeLine"), ResultCallback())));
    EXPECT_EQ(g_Received.calls, 1);
    // Compares identity: the callback must get the scripting object that belongs to this very game
    // object.
    EXPECT_EQ(g_Received.prefab, reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(m_Prefab)));

    EXPECT_FALSE(FirstStep(Game::AssetBundleManager::LoadPrefab<GameObjectLayout>(
        ManagedStringFromUTF8("UIMain"), ManagedStringFromUTF8("Missing"), ResultCallback())));
    // The record is not cleared between the two loads, so a count of 2 proves a second call, and
    // the null must have replaced the first prefab.
    EXPECT_EQ(g_Received.calls, 2);
    EXPECT_EQ(g_Received.prefab, nullptr) << "a missing prefab reaches the callback as null";
}

TEST_F(AssetBundleManagerTest, PathNamesTheBundlesFolder) {
    EXPECT_EQ(ManagedStringToUTF8(Game::AssetBundleManager::PrefabPath(ManagedStringFromUTF8("UIMain"),
                                                                       ManagedStringFromUTF8("MainTimeLine"))),
              "prefabs/UIMain/MainTimeLine");
    // A null folder counts as empty text and its separator remains, hence the two slashes.
    EXPECT_EQ(ManagedStringToUTF8(Game::AssetBundleManager::PrefabPath(nullptr, ManagedStringFromUTF8("A"))),
              "prefabs//A");
}

} // namespace
} // namespace Orvex
