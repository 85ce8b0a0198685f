// The level steps over an engine started without files: scenes are made in memory and the loaded
// objects are handed to the steps in an awake queue, as a level operation would.
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Loading/EngineLoadingServices.h"
#include "Runtime/Loading/LevelActivation.h"
#include "Runtime/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleServices.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// A single bit of the hide flags, so it is combined with the others by OR.
constexpr uint32_t kDontSave = 4;
constexpr int32_t kLightmapSettingsClassID = 157;
constexpr int32_t kMeshRendererClassID = 23;
// Marks a renderer without a lightmap. Such an index must not be shifted: with an offset of 3 it
// would turn into 2, a valid looking lightmap.
constexpr int32_t kNoLightmap = -1;

// A LightmapSettings standing in for the render loop's: a mode and a number of lightmaps.
class TestLightmapSettings : public LevelGameManager {
public:
    using LevelGameManager::LevelGameManager;
    // Reports the id that the engine's class list gives to LightmapSettings, so the level steps
    // can take this object for one.
    int32_t GetClassID() const override { return kLightmapSettingsClassID; }

    int32_t m_Mode = 0;
    int32_t m_Count = 0;
};

// A renderer standing in for the meshes': only its lightmap index.
class TestRenderer : public Component {
public:
    using Component::Component;
    int32_t GetClassID() const override { return kMeshRendererClassID; }

    int32_t m_LightmapIndex = kNoLightmap;
};

// Lets the level steps reach the test types without knowing them. The entries are matched by
// position: mode, count, append, has a lightmap, shift. The casts are unchecked, so only the two
// types above may be passed in with their class ids.
const LevelLightmapAccess kTestLightmaps{
    [](Object& settings) { return static_cast<TestLightmapSettings&>(settings).m_Mode; },
    [](Object& settings) { return static_cast<TestLightmapSettings&>(settings).m_Count; },
    [](Object& current, Object& loaded) {
        // Appending only adds the counts: 3 current and 2 loaded lightmaps make 5. The current
        // mode stays as it is.
        static_cast<TestLightmapSettings&>(current).m_Count +=
            static_cast<TestLightmapSettings&>(loaded).m_Count;
    },
    [](Object& renderer) { return static_cast<TestRenderer&>(renderer).m_LightmapIndex != kNoLightmap; },
    [](Object& renderer, int32_t offset) { static_cast<TestRenderer&>(renderer).m_LightmapIndex += offset; },
};

// Starts one engine for the tests of this file and ends it after them. The tests share its
// managers and callbacks, so each has to undo what it installs.
class EngineEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The services and the persistent manager must be in place before the engine starts on top
        // of them.
        InstallModuleInterface<LoadingServices>(&m_Services);
        m_Services.CreatePersistentManager();
        // Swallows what the engine start-up prints, and ends with this function.
        ConsoleCapture quiet;
        m_Services.InitializeEngineNoGraphics();
        m_Services.InitializeEngineGraphics();
        SetLevelLightmapAccess(kTestLightmaps);
    }
    void TearDown() override {
        // Goes backwards through SetUp: the lightmap access first, then the engine, then its
        // manager. The interface pointer is cleared last, before the m_Services it points to is
        // gone.
        SetLevelLightmapAccess(LevelLightmapAccess());
        m_Services.CleanupEngine();
        m_Services.DeletePersistentManager();
        InstallModuleInterface<LoadingServices>(nullptr);
    }

private:
    EngineLoadingServices m_Services;
};

// The initializer runs at program start, ahead of the tests, and hands over the environment
// together with this file's name.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineEnvironment, {"LevelActivationTests.cpp"});

int32_t g_SceneDestroyedEvents = 0;

void CountSceneDestroyed() {
    ++g_SceneDestroyedEvents;
}

std::vector<std::string> g_Reports;

// Stores each log message behind its mode number, so that one string comparison checks both. A
// message with mode 512 is kept as "512 The loaded level has ...".
void RecordReport(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                  uint32_t mode, int32_t) {
    g_Reports.push_back(std::to_string(mode) + " " + message);
}

// One "UnloadTime: %f ms" line: a number with six decimals.
bool IsUnloadTimeLine(const std::string& text) {
    float milliseconds = -1.0f;
    // Set by %n to the number of characters read, and left at 0 if the match stops earlier. %n
    // does not count in sscanf's result, which is therefore 1.
    int end = 0;
    const size_t point = text.find('.');
    // %f would accept any number of decimals, so the end is compared by position. In "UnloadTime:
    // 0.123456 ms\n" the point is at 13, the six digits fill 14 to 19, and " ms\n" must start at
    // 13 + 7 = 20. Comparing the length read with the size rules out text after the line.
    return std::sscanf(text.c_str(), "UnloadTime: %f ms\n%n", &milliseconds, &end) == 1 &&
           static_cast<size_t>(end) == text.size() && milliseconds >= 0.0f && point != std::string::npos &&
           text.compare(point + 7, std::string::npos, " ms\n") == 0;
}

template <class T>
T* MakeObject() {
    T* object = static_cast<T*>(ProduceObject<T>(kMemBaseObject, kCreateObjectDefault));
    // Gives the object its instance id. MakeTracked and IsAlive depend on it, as they identify
    // objects by id alone.
    Object::AllocateNextInstanceID(object);
    return object;
}

// Gives each test fresh counters and reports, and destroys the objects made through its helpers.
// Objects made in another way would stay alive for the next test, where UnloadCurrentScene or
// CollectSceneGameObjects could meet them.
class LevelActivationTest : public testing::Test {
protected:
    LevelActivationTest() {
        g_SceneDestroyedEvents = 0;
        g_Reports.clear();
        GetGlobalCallbacks().sceneObjectsDestroyed.Register(&CountSceneDestroyed);
        SetLogPreprocessHook(&RecordReport);
    }
    ~LevelActivationTest() override {
        SetLogPreprocessHook(nullptr);
        GetGlobalCallbacks().sceneObjectsDestroyed.Unregister(&CountSceneDestroyed);
        // Empties the slot before the settings object in it is destroyed below, so the context
        // does not keep a dangling pointer.
        SetManagerInContext(kLightmapSettingsSlot, nullptr);
        for (int32_t instanceID : m_Made)
            DestroySingleObject(FindObjectInIDMapLocked(instanceID));
    }

    GameObject* MakeGameObject(const char* name, uint32_t hideFlags = 0) {
        // The component names end with a null pointer, which marks the end of the list. The
        // Transform is needed by Parent.
        static const char* const kComponents[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObjectWithHideFlags(name, true, hideFlags, kComponents);
        m_Made.push_back(gameObject->GetInstanceID());
        return gameObject;
    }

    template <class T>
    T* MakeTracked() {
        T* object = MakeObject<T>();
        // Remembers the id and not the pointer, because many tests have the object destroyed by
        // the step under test. The id can still be looked up afterwards, a dangling pointer could
        // not be used.
        m_Made.push_back(object->GetInstanceID());
        return object;
    }

    static void Parent(GameObject& child, GameObject& parent) {
        // An ASSERT needs a function returning void, and on failure it leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(child.GetTransformComponent()->SetParent(parent.GetTransformComponent()));
    }

    static bool IsAlive(int32_t instanceID) { return FindObjectInIDMapLocked(instanceID) != nullptr; }

    // Puts settings into the slot where the merge looks for the current level's. A second call
    // replaces the pointer, while the earlier object stays tracked and is destroyed with the
    // fixture.
    TestLightmapSettings* InstallCurrentLightmaps(int32_t mode, int32_t count) {
        auto* current = MakeTracked<TestLightmapSettings>();
        current->m_Mode = mode;
        current->m_Count = count;
        SetManagerInContext(kLightmapSettingsSlot, current);
        return current;
    }

    std::vector<int32_t> m_Made;
};

TEST_F(LevelActivationTest, TheSceneListLeavesOutPersistentAndDontSaveGameObjects) {
    GameObject* scene = MakeGameObject("Scene");
    MakeGameObject("Kept", kDontSave);
    GameObject* persistent = MakeGameObject("Prefab");
    persistent->SetIsPersistent(true);
    DynamicArray<int32_t> listed(kMemTempAlloc);
    CollectSceneGameObjects(listed);
    // Copied into a vector so that the whole list is compared: one id too many fails as surely as
    // a missing one.
    const std::vector<int32_t> ids(listed.begin(), listed.end());
    EXPECT_EQ(ids, std::vector<int32_t>{scene->GetInstanceID()});
    // Taken back before the fixture's destructor destroys the object, so it leaves as an ordinary
    // scene object.
    persistent->SetIsPersistent(false);
}

TEST_F(LevelActivationTest, UnloadingDestroysTheSceneButSparesDontSaveRootsAndPrintsItsTime) {
    GameObject* root = MakeGameObject("Root");
    GameObject* child = MakeGameObject("Child");
    GameObject* kept = MakeGameObject("Kept", kDontSave);
    GameObject* keptChild = MakeGameObject("KeptChild");
    Parent(*child, *root);
    Parent(*keptChild, *kept);
    auto* levelManager = MakeTracked<TestLightmapSettings>();
    SetManagerInContext(kLightmapSettingsSlot, levelManager);
    // The ids are read before the unload, since these pointers are no longer valid after it. The
    // pointer kept can be used further on because its object survives.
    const int32_t levelManagerID = levelManager->GetInstanceID();
    const int32_t rootID = root->GetInstanceID();
    const int32_t childID = child->GetInstanceID();
    const int32_t keptChildID = keptChild->GetInstanceID();

    ConsoleCapture console;
    UnloadCurrentScene();
    EXPECT_FALSE(IsAlive(rootID));
    EXPECT_FALSE(IsAlive(childID));
    // The child of a DontSave parent is not a root: the second pass takes it alone.
    EXPECT_FALSE(IsAlive(keptChildID));
    EXPECT_TRUE(IsAlive(kept->GetInstanceID()));
    // The destroyed child must also be gone from its surviving parent's list, or the transform
    // would point to a dead object.
    EXPECT_EQ(kept->GetTransformComponent()->GetChildrenCount(), 0u);
    EXPECT_FALSE(IsAlive(levelManagerID));
    // Exactly one event for the whole unload, although roots and remaining objects go in separate
    // passes.
    EXPECT_EQ(g_SceneDestroyedEvents, 1);
    EXPECT_TRUE(IsUnloadTimeLine(console.GetText())) << console.GetText();
}

// What a kept object protects across a load: its game object's whole subtree, from the object or
// from one of its components, and nothing beside it.
TEST_F(LevelActivationTest, AKeptGameObjectsHierarchySurvivesTheUnloadWithItsChildren) {
    GameObject* kept = MakeGameObject("Kept");
    GameObject* child = MakeGameObject("Child");
    GameObject* grandChild = MakeGameObject("GrandChild");
    const int32_t otherID = MakeGameObject("Other")->GetInstanceID();
    Parent(*child, *kept);
    Parent(*grandChild, *child);
    EngineLoadingServices services;
    std::set<int32_t> fromObject;
    std::set<int32_t> fromComponent;
    services.CollectHierarchy(*kept, fromObject);
    // Starting from a component means starting from its own game object: Child brings in
    // GrandChild but not its parent Kept.
    services.CollectHierarchy(*child->GetTransformComponent(), fromComponent);
    const std::set<int32_t> subtree = {kept->GetInstanceID(), child->GetInstanceID(), grandChild->GetInstanceID()};
    for (const int32_t id : subtree)
        EXPECT_EQ(fromObject.count(id), 1u) << id;
    EXPECT_EQ(fromObject.count(otherID), 0u);
    EXPECT_EQ(fromComponent.count(grandChild->GetInstanceID()), 1u);
    EXPECT_EQ(fromComponent.count(kept->GetInstanceID()), 0u);

    // The load flags what was collected as DontSave for the unload.
    for (const int32_t id : fromObject)
        if (Object* object = FindObjectInIDMapLocked(id))
            object->SetHideFlags(object->GetHideFlags() | kDontSave);
    // Now the children carry the flag themselves, so they survive, unlike the unflagged KeptChild
    // of the test above that had only a flagged parent.
    UnloadCurrentScene();
    for (const int32_t id : subtree)
        EXPECT_TRUE(IsAlive(id)) << id;
    EXPECT_FALSE(IsAlive(otherID));
    // The surviving hierarchy must also keep its links, not just its objects.
    EXPECT_EQ(kept->GetTransformComponent()->GetChildrenCount(), 1u);
}

TEST_F(LevelActivationTest, UnloadingAnEmptySceneStillDestroysLevelManagersAndReports) {
    auto* levelManager = MakeTracked<TestLightmapSettings>();
    SetManagerInContext(kLightmapSettingsSlot, levelManager);
    const int32_t levelManagerID = levelManager->GetInstanceID();
    ConsoleCapture console;
    UnloadCurrentScene();
    EXPECT_FALSE(IsAlive(levelManagerID));
    EXPECT_EQ(g_SceneDestroyedEvents, 1);
    EXPECT_TRUE(IsUnloadTimeLine(console.GetText())) << console.GetText();
}

// The additive level's lightmaps follow the current ones: indices shift by the current count.
TEST_F(LevelActivationTest, MergingLoadedLightmapsShiftsTheLoadedRenderersAndAppends) {
    struct Case {
        int32_t currentMode, currentCount, loadedMode, loadedCount;
        int32_t expectedLit, expectedUnlit, expectedCount;
        const char* warning;
    };
    // The lit renderer starts at index 1. With 3 current and 2 loaded lightmaps it moves to 1 + 3
    // = 4 and the count becomes 5. With 0 current ones it stays at 1. With 0 loaded ones it also
    // stays at 1 in spite of the 3 current, as there is nothing to append. The last two rows
    // differ in mode: the merge still happens, the current mode wins, and a mode such as 7 is
    // reported as Unknown.
    const Case cases[] = {
        {0, 3, 0, 2, 4, kNoLightmap, 5, nullptr},
        {1, 0, 1, 2, 1, kNoLightmap, 2, nullptr},
        {0, 3, 0, 0, 1, kNoLightmap, 3, nullptr},
        {2, 1, 3, 4, 2, kNoLightmap, 5,
         "512 The loaded level has a different lightmaps mode than the current one. Current: Directional "
         "Lightmaps. Loaded: RNM. Will use: Directional Lightmaps."},
        {1, 2, 7, 1, 3, kNoLightmap, 3,
         "512 The loaded level has a different lightmaps mode than the current one. Current: Dual Lightmaps. "
         "Loaded: Unknown. Will use: Dual Lightmaps."},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so a warning of the case before would otherwise count for
        // this one.
        g_Reports.clear();
        TestLightmapSettings* current = InstallCurrentLightmaps(c.currentMode, c.currentCount);
        auto* loaded = MakeTracked<TestLightmapSettings>();
        loaded->m_Mode = c.loadedMode;
        loaded->m_Count = c.loadedCount;
        auto* lit = MakeTracked<TestRenderer>();
        lit->m_LightmapIndex = 1;
        auto* unlit = MakeTracked<TestRenderer>();
        AwakeFromLoadQueue queue(kMemTempAlloc);
        // The settings stand between the two renderers, so the merge must also shift a renderer
        // that is queued ahead of them.
        queue.Add(*lit);
        queue.Add(*loaded);
        queue.Add(*unlit);
        const int32_t loadedID = loaded->GetInstanceID();

        MergeLoadedLightmapSettings(queue);
        EXPECT_EQ(lit->m_LightmapIndex, c.expectedLit) << c.currentCount << " " << c.loadedCount;
        EXPECT_EQ(unlit->m_LightmapIndex, c.expectedUnlit);
        EXPECT_EQ(current->m_Count, c.expectedCount);
        // The loaded settings are used up by the merge, leaving the current ones as the only
        // settings.
        EXPECT_FALSE(IsAlive(loadedID));
        // Cases with equal modes must log nothing at all, which the empty vector demands.
        EXPECT_EQ(g_Reports,
                  c.warning != nullptr ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
}

TEST_F(LevelActivationTest, AnAdditiveLevelWithoutLightmapSettingsChangesNoIndex) {
    // The 3 current lightmaps would move the index from 0 to 3 if the merge shifted without
    // finding loaded settings.
    InstallCurrentLightmaps(0, 3);
    auto* lit = MakeTracked<TestRenderer>();
    lit->m_LightmapIndex = 0;
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*lit);
    MergeLoadedLightmapSettings(queue);
    EXPECT_EQ(lit->m_LightmapIndex, 0);
}

// One list for all the recorders below, so that it shows the order of calls across the device, the
// particles and the renderers.
std::vector<std::string> g_Steps;

void RecordCollection() {
    g_Steps.push_back("collect unused assets");
}

// Overrides just the one call of interest and inherits the rest from the null device.
struct RecordingDevice : GfxDeviceNull {
    void ResetStateCache() override { g_Steps.push_back("reset state cache"); }
};
struct RecordingParticles : ParticleServices {
    void BeginUpdateAll() override { g_Steps.push_back("particles begin"); }
    void EndUpdateAll() override { g_Steps.push_back("particles end"); }
    void UpdateAllEmitters() override { g_Steps.push_back("legacy particles"); }
};
struct RecordingRenderLoop : RenderLoopServices {
    void UpdateAllRenderers() override { g_Steps.push_back("update renderers"); }
};

TEST_F(LevelActivationTest, ALevelChangeCollectsAssetsThenGivesNewObjectsBoundsBeforeTheFirstFrame) {
    // The recorders live on the stack while global pointers refer to them, so they must be
    // uninstalled before the test returns.
    RecordingDevice device;
    RecordingParticles particles;
    RecordingRenderLoop renderLoop;
    SetGfxDevice(&device);
    InstallModuleInterface<ParticleServices>(&particles);
    InstallModuleInterface<RenderLoopServices>(&renderLoop);
    UnloadUnusedAssetsOperation::SetCollectionFunction(&RecordCollection);
    // Cleared after the installation, so that calls made while installing do not count as steps.
    g_Steps.clear();

    // Assets are collected first, and the renderers are updated last, after both particle systems
    // have been.
    CleanupAfterLevelChange();
    const std::vector<std::string> expected = {
        "collect unused assets", "reset state cache", "particles begin",
        "particles end",         "legacy particles",  "update renderers",
    };
    EXPECT_EQ(g_Steps, expected);

    // Taken out in the reverse order of the installation, before the recorders go out of scope.
    UnloadUnusedAssetsOperation::SetCollectionFunction(nullptr);
    InstallModuleInterface<RenderLoopServices>(nullptr);
    InstallModuleInterface<ParticleServices>(nullptr);
    SetGfxDevice(nullptr);
}

} // namespace
} // namespace Orvex
