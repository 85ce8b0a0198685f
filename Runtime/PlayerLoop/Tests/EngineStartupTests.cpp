// A headless engine over real files written by the content builder and the real loading thread:
// both start-up phases, the first level, a replacing and an additive level, and the shutdown.
#include "Platform/PhysicsKit/KitShape.h"
#include "Platform/PhysicsKit/KitTriangleMesh.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Loading/AssetBundleCacheWorker.h"
#include "Runtime/Loading/EngineLoadingServices.h"
#include "Runtime/Loading/LevelActivation.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/PlayerLoop/PlayerStartup.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/FileEnvironments.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kLightmapSettingsClassID = 157;
constexpr int32_t kHaloManagerClassID = 127;
constexpr auto kWaitLimit = std::chrono::seconds(30);

// Level loading sees lightmap settings only through their access record: this stand-in of the class
// stores just a mode and a lightmap count, registered before the engine's own.
class StoredLightmapSettings : public LevelGameManager {
public:
    using LevelGameManager::LevelGameManager;
    int32_t GetClassID() const override { return kLightmapSettingsClassID; }
    void TransferRead(BinaryTransferReader& transfer) override {
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Count, "m_Count");
    }
    void TransferWrite(BinaryTransferWriter& transfer) override {
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Count, "m_Count");
    }

    int32_t m_Mode = 0;
    int32_t m_Count = 0;
};

// Written into a level as another level manager; its class has no factory, so it is never read.
class StoredHaloManager : public LevelGameManager {
public:
    using LevelGameManager::LevelGameManager;
    int32_t GetClassID() const override { return kHaloManagerClassID; }
};

StoredLightmapSettings& AsLightmaps(Object& settings) {
    return static_cast<StoredLightmapSettings&>(settings);
}

const LevelLightmapAccess kStoredLightmaps{
    [](Object& settings) { return AsLightmaps(settings).m_Mode; },
    [](Object& settings) { return AsLightmaps(settings).m_Count; },
    [](Object& current, Object& loaded) { AsLightmaps(current).m_Count += AsLightmaps(loaded).m_Count; },
    nullptr,
    nullptr,
};

// Its bases first, as the class list registers them, so that the engine's own record of the class
// finds it registered and the stored one can be read.
void RegisterStoredLightmapSettings() {
    static std::once_flag once;
    std::call_once(once, [] {
        Object::RegisterClass(Object::kObjectClassID, -1, "Object", sizeof(Object), nullptr, true);
        Object::RegisterClass(GameManager::kClassID, Object::kObjectClassID, "GameManager",
                              sizeof(GameManager), nullptr, true);
        Object::RegisterClass(LevelGameManager::kClassID, GameManager::kClassID, "LevelGameManager",
                              sizeof(LevelGameManager), nullptr, true);
        Object::RegisterClass(kLightmapSettingsClassID, LevelGameManager::kClassID, "LightmapSettings",
                              sizeof(StoredLightmapSettings), &ProduceObject<StoredLightmapSettings>, false);
    });
}

// The program entry's part: the managed runtime is up before the engine starts.
class ScriptingRuntimeEnvironment : public testing::Environment {
public:
    void SetUp() override { StartScriptingRuntime(); }
    void TearDown() override { RemoveScriptingRuntimeHooks(); }
};

testing::Environment* const g_ScriptingRuntime =
    FileEnvironments::Add(new ScriptingRuntimeEnvironment, {"EngineStartupTests.cpp"});

size_t LiveObjectCount(int32_t classID) {
    return static_cast<size_t>(Object::FindAllObjectIDsOfType(classID, nullptr, false));
}

// The levels' game objects: the engine's own unsaved ones (the renderers' placeholder) are left out.
std::vector<std::string> LiveGameObjectNames() {
    DynamicArray<Object*> gameObjects(kMemTempAlloc);
    Object::FindAllObjectsOfType(GameObject::kClassID, &gameObjects, false);
    std::vector<std::string> names;
    for (Object* gameObject : gameObjects) {
        if (!gameObject->IsDontSave())
            names.push_back(gameObject->GetName());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Stands in for the asset-bundle cache's worker: it takes the ID-map lock for every step, so a
// shutdown that joined it under that lock would never see it end. It notes how many objects were
// alive when it was told to stop.
class CacheWorker : public AssetBundleCacheWorker {
public:
    CacheWorker() : m_Thread([this] { Run(); }) { InstallModuleInterface<AssetBundleCacheWorker>(this); }
    ~CacheWorker() override {
        InstallModuleInterface<AssetBundleCacheWorker>(nullptr);
        // A worker that did not end in time ends once the lock is free again.
        m_StopRequested = true;
        if (m_Thread.joinable())
            m_Thread.join();
    }

    bool m_EndedInTime = false;
    size_t m_ObjectsAliveAtStop = 0;

private:
    void Run() {
        for (;;) {
            LockObjectIDMapMutex();
            const bool stop = m_StopRequested.load();
            UnlockObjectIDMapMutex();
            if (stop)
                break;
            Thread::Sleep(0.001);
        }
        m_Ended.set_value();
    }

    void Stop() override {
        m_ObjectsAliveAtStop = LiveObjectCount(Object::kObjectClassID);
        m_StopRequested = true;
        m_EndedInTime = m_Ended.get_future().wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (m_EndedInTime)
            m_Thread.join();
    }

    std::atomic<bool> m_StopRequested{false};
    std::promise<void> m_Ended;
    std::thread m_Thread;
};

int32_t g_EngineInitializedEvents = 0;

void CountEngineInitialized() {
    ++g_EngineInitializedEvents;
}

class EngineStartupTest : public testing::Test {
protected:
    EngineStartupTest() : m_SavedDirectory(GetCurrentDirectory()) {
        RegisterStoredLightmapSettings();
        SetCurrentDirectory(m_Folder.Path());
        InstallModuleInterface<LoadingServices>(&m_Services);
        m_Services.CreatePersistentManager();
        SetLevelLightmapAccess(kStoredLightmaps);
        g_EngineInitializedEvents = 0;
        GetGlobalCallbacks().engineInitialized.Register(&CountEngineInitialized);
    }
    ~EngineStartupTest() override {
        GetGlobalCallbacks().engineInitialized.Unregister(&CountEngineInitialized);
        SetLevelLightmapAccess(LevelLightmapAccess());
        m_Services.DeletePersistentManager();
        InstallModuleInterface<LoadingServices>(nullptr);
        SetCurrentDirectory(m_SavedDirectory);
    }

    void StartEngine() {
        ASSERT_TRUE(m_Services.InitializeEngineNoGraphics());
        ASSERT_TRUE(m_Services.InitializeEngineGraphics());
    }

    void StopEngine() {
        m_Services.WakeLoadingThread();
        m_Services.DeletePreloadManager();
        m_Services.CleanupEngine();
    }

    // Game objects with a transform each, then the other objects, in path ID order from 1.
    bool WriteLevel(const std::string& name, const std::vector<const char*>& gameObjects,
                    const std::vector<Object*>& others) {
        std::vector<Object*> objects;
        std::vector<GameObject*> made;
        for (const char* gameObjectName : gameObjects) {
            auto* gameObject = static_cast<GameObject*>(
                Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            gameObject->SetName(gameObjectName);
            auto* transform = static_cast<Component*>(
                Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            gameObject->AttachComponent(*transform);
            gameObject->SetActive(true);
            objects.insert(objects.end(), {gameObject, transform});
            made.push_back(gameObject);
        }
        objects.insert(objects.end(), others.begin(), others.end());
        SerializedFileWriter writer;
        bool added = true;
        for (size_t index = 0; index < objects.size(); ++index)
            added = writer.AddObject(*objects[index], static_cast<int32_t>(index + 1)) && added;
        const bool written = added && writer.WriteToFile(m_Folder.Path(name));
        for (GameObject* gameObject : made)
            DestroyObjectHighLevel(gameObject, true);
        for (Object* other : others)
            DestroySingleObject(other);
        return written;
    }

    template <class T>
    static T* MakeStored() {
        T* object = static_cast<T*>(ProduceObject<T>(kMemBaseObject, kCreateObjectDefault));
        Object::AllocateNextInstanceID(object);
        return object;
    }

    static StoredLightmapSettings* MakeLightmaps(int32_t mode, int32_t count) {
        auto* settings = MakeStored<StoredLightmapSettings>();
        settings->m_Mode = mode;
        settings->m_Count = count;
        return settings;
    }

    // Frames of the player loop's loading step until the operation is done.
    bool RunLevelOperation(AsyncOperation* operation) {
        if (operation == nullptr)
            return false;
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (!operation->IsDone() && std::chrono::steady_clock::now() < deadline) {
            m_Services.UpdatePreloading();
            Thread::Sleep(0.001);
        }
        const bool done = operation->IsDone();
        operation->Release();
        return done;
    }

    static StoredLightmapSettings* CurrentLightmaps() {
        Object* settings = GetManagerPtrFromContext(kLightmapSettingsSlot);
        return settings != nullptr && settings->GetClassID() == kLightmapSettingsClassID
                   ? &AsLightmaps(*settings)
                   : nullptr;
    }

    TemporaryFolder m_Folder;
    std::string m_SavedDirectory;
    EngineLoadingServices m_Services;
};

TEST_F(EngineStartupTest, AHeadlessEngineLoadsReplacesAndAddsLevelsAndDestroysEverythingAtShutdown) {
    {
        ConsoleCapture console;
        ASSERT_TRUE(m_Services.InitializeEngineNoGraphics());
        ASSERT_TRUE(m_Services.InitializeEngineGraphics());
        EXPECT_TRUE(m_Services.InitializeEngineGraphics());
        // This program has no built-in resources, so the sprites' default material is reported
        // missing after the version line.
        EXPECT_EQ(console.GetText().rfind("Initialize engine version: 4.6.5f1 (orvex)\nThe resource Sprites-Default.mat "
                                          "could not be loaded from the resource file!",
                                          0),
                  0u)
            << console.GetText();
        EXPECT_EQ(g_EngineInitializedEvents, 1);
        EXPECT_TRUE(Thread::IsMainThread());
    }
    ASSERT_TRUE(WriteLevel("mainData", {"First"}, {MakeLightmaps(0, 1)}));
    ASSERT_TRUE(WriteLevel("level1", {"Second", "SecondToo"}, {MakeLightmaps(0, 3)}));
    ASSERT_TRUE(WriteLevel("level2", {"Third"}, {MakeStored<StoredHaloManager>(), MakeLightmaps(0, 2)}));
    ASSERT_EQ(LiveGameObjectNames(), std::vector<std::string>{});

    PlayerStartFirstScene();
    EXPECT_EQ(LiveGameObjectNames(), std::vector<std::string>{"First"});
    ASSERT_NE(CurrentLightmaps(), nullptr);
    // The first scene's LightmapSettings replaced the one made from code before it loaded.
    EXPECT_EQ(CurrentLightmaps()->m_Count, 1);
    EXPECT_EQ(LiveObjectCount(kLightmapSettingsClassID), 1u);
    EXPECT_EQ(GetLoadedLevelState().levelIndex, 0);

    {
        ConsoleCapture console;
        ASSERT_TRUE(RunLevelOperation(m_Services.LoadLevel("level1", "", 1, 0, false)));
        EXPECT_EQ(console.GetText().rfind("UnloadTime: ", 0), 0u) << console.GetText();
    }
    EXPECT_EQ(LiveGameObjectNames(), (std::vector<std::string>{"Second", "SecondToo"}));
    ASSERT_NE(CurrentLightmaps(), nullptr);
    EXPECT_EQ(CurrentLightmaps()->m_Count, 3);
    EXPECT_EQ(LiveObjectCount(kLightmapSettingsClassID), 1u);
    EXPECT_EQ(GetLoadedLevelState().levelIndex, 1);

    const size_t haloManagers = LiveObjectCount(kHaloManagerClassID);
    ASSERT_TRUE(RunLevelOperation(m_Services.LoadLevel("level2", "", 2, 1, false)));
    EXPECT_EQ(LiveGameObjectNames(), (std::vector<std::string>{"Second", "SecondToo", "Third"}));
    // The additive level's own halo manager is gone too.
    EXPECT_EQ(LiveObjectCount(kHaloManagerClassID), haloManagers);
    // The additive level's lightmaps joined the current settings, and its own settings are gone.
    EXPECT_EQ(LiveObjectCount(kLightmapSettingsClassID), 1u);
    ASSERT_NE(CurrentLightmaps(), nullptr);
    EXPECT_EQ(CurrentLightmaps()->m_Count, 5);
    EXPECT_EQ(GetLoadedLevelState().levelIndex, 1);

    StopEngine();
    EXPECT_EQ(LiveObjectCount(Object::kObjectClassID), 0u);
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot)
        EXPECT_FALSE(HasManagerInContext(slot)) << slot;
}

TEST_F(EngineStartupTest, ShutdownEndsTheBundleCacheWorkerBeforeItDestroysAnyObject) {
    StartEngine();
    static const char* const kComponents[] = {"Transform", nullptr};
    ASSERT_NE(CreateGameObjectWithHideFlags("Scene", true, 0, kComponents), nullptr);
    const size_t alive = LiveObjectCount(Object::kObjectClassID);
    CacheWorker worker;
    StopEngine();
    EXPECT_TRUE(worker.m_EndedInTime);
    EXPECT_EQ(worker.m_ObjectsAliveAtStop, alive);
    EXPECT_EQ(LiveObjectCount(Object::kObjectClassID), 0u);
}

// The loading thread reads a level holding the persistent manager's lock and takes the ID-map lock
// under it; the shutdown makes a manager loaded from a file unpersistent under the ID-map lock. The
// race checker reports the two orders as a possible deadlock unless both take the locks alike.
TEST_F(EngineStartupTest, ShutdownUnpersistsALoadedManagerInTheLoadingThreadsLockOrder) {
    StartEngine();
    ASSERT_TRUE(WriteLevel("globals", {}, {MakeLightmaps(0, 1)}));
    ASSERT_TRUE(WriteLevel("level1", {"Second"}, {MakeLightmaps(0, 3)}));
    ASSERT_TRUE(RunLevelOperation(m_Services.LoadLevel("level1", "", 1, 0, false)));
    PersistentManager& persistent = GetPersistentManager();
    const int32_t instanceID = persistent.GetInstanceIDFromPathAndPathID("globals", 1);
    Object* loaded = ResolvePPtr(instanceID);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsPersistent());
    SetManagerInContext(kLightmapSettingsSlot, loaded);
    ASSERT_TRUE(persistent.IsObjectAvailable(instanceID));

    StopEngine();
    EXPECT_FALSE(persistent.IsObjectAvailable(instanceID));
    EXPECT_EQ(LiveObjectCount(Object::kObjectClassID), 0u);
}

// A box 2 x 4 x 1 whose centre is 3 above the object's origin.
Mesh& MakeRaisedBoxMesh() {
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    std::vector<Vector3f> corners;
    for (int corner = 0; corner < 8; ++corner)
        corners.emplace_back(corner & 1 ? 1 : -1, corner & 2 ? 5 : 1, corner & 4 ? 0.5f : -0.5f);
    mesh->SetVertices(corners);
    EXPECT_TRUE(mesh->SetIndices(0, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                     2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3},
                                 kPrimitiveTriangles));
    return *mesh;
}

// An active object whose mesh renderer shows the mesh through its mesh filter.
GameObject* ShowMesh(const Mesh& mesh) {
    static const char* const kComponents[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
    GameObject* shown = CreateGameObjectWithHideFlags("Shown", true, 0, kComponents);
    if (shown != nullptr)
        static_cast<MeshFilter*>(shown->QueryComponentDerivedFrom(MeshFilter::kClassID))
            ->SetSharedMesh(PPtr<Mesh>(mesh.GetInstanceID()));
    return shown;
}

// Physics cannot see renderers or meshes: the engine's start-up hands it their bounds.
TEST_F(EngineStartupTest, ABoxColliderAddedBesideAMeshRendererTakesItsMeshsBounds) {
    StartEngine();
    GameObject* shown = ShowMesh(MakeRaisedBoxMesh());
    ASSERT_NE(shown, nullptr);
    std::string error;
    auto* box = static_cast<BoxCollider*>(AddComponentByName(*shown, "BoxCollider", error));
    ASSERT_NE(box, nullptr) << error;
    EXPECT_EQ(box->GetSize(), Vector3f(2, 4, 1));
    EXPECT_EQ(box->GetCenter(), Vector3f(0, 3, 0));
    StopEngine();
}

// Nor mesh filters: the start-up hands it the filter's mesh, which the collider cooks.
TEST_F(EngineStartupTest, AMeshColliderAddedBesideAMeshFilterCollidesWithItsMesh) {
    StartEngine();
    Mesh& mesh = MakeRaisedBoxMesh();
    GameObject* shown = ShowMesh(mesh);
    ASSERT_NE(shown, nullptr);
    std::string error;
    auto* collider = static_cast<MeshCollider*>(AddComponentByName(*shown, "MeshCollider", error));
    ASSERT_NE(collider, nullptr) << error;
    EXPECT_EQ(collider->GetSharedMesh().GetInstanceID(), mesh.GetInstanceID());
    ASSERT_NE(collider->GetShape(), nullptr);
    const Kit::TriangleMesh* cooked = collider->GetShape()->getTriangleMesh();
    ASSERT_NE(cooked, nullptr);
    EXPECT_EQ(cooked, mesh.GetSharedTriangleCollisionMesh());
    EXPECT_EQ(cooked->getNbTriangles(), 12u);
    EXPECT_FLOAT_EQ(cooked->getBounds().max.y, 5);
    StopEngine();
}

} // namespace
} // namespace Orvex
