// The ramp level, written by the content builder and loaded back through the persistent manager as
// a level file, stepped by the physics manager: the car falls onto the ramp's triangle mesh on the
// convex hull of its "CarCollider" and settles there, its script printing the one collision it
// enters. Headless, with the engine's classes and
// internal calls as program entry installs them.
#include "Tools/ContentBuilder/DemoData/RampLevel.h"

#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Meshes/Mesh.h"

#include "Game/DemoScripts.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptBehaviourServices.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

// The collector finds managed objects held in locals by scanning thread stacks; fake stacks would
// move those locals where it does not look.
extern "C" const char* __asan_default_options() {
    return "detect_stack_use_after_return=0";
}

namespace Orvex {
namespace {

class RampLevelEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Thread::SetMainThreadID();
        InstallEngineInternalCalls();
        StartScriptingRuntime();
        RegisterEngineAssembly();
        RegisterGameScripts();
        RegisterEngineClasses();
        Object::InitializeAllClasses();
        if (GetActiveGameObjectLists() == nullptr)
            CreateActiveGameObjectLists();
        CreateMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    }
    void TearDown() override {
        ReleaseMessageHandlerTable();
        RemoveScriptingRuntimeHooks();
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new RampLevelEnvironment);

// The level's objects, by path ID.
enum RampLevelPathID : int32_t {
    kReporterScript = 1,
    kRampMesh,
    kCarMesh,
    kRampObject,
    kCarObject = kRampObject + 2,
    kCarColliderObject = kCarObject + 2,
    kRampCollider = kCarColliderObject + 2,
    kCarBody,
    kCarReporter,
    kCarCollider,
    kLevelObjectCount = kCarCollider,
};

constexpr float kFixedStep = 0.02f;
constexpr int32_t kSteps = 250;

// The managers a playing level runs under: scripting over the engine and game assemblies, physics,
// time with 0.02 s fixed steps, and a persistent manager over a fresh folder.
class RampLevelTest : public testing::Test {
protected:
    RampLevelTest() {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back(kGameAssemblyName);
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        m_Time.SetFixedDeltaTime(kFixedStep);
        SetManagerInContext(kTimeManagerSlot, &m_Time);
        SetManagerInContext(kPhysicsManagerSlot, &m_Physics);
        SetWorldPlaying(true);
        m_LevelPath = m_Folder.Path("level1");
    }
    ~RampLevelTest() override {
        for (RampLevelPathID pathID : {kRampObject, kCarObject})
            DestroyObjectHighLevel(Find(pathID), true);
        for (RampLevelPathID pathID : {kRampMesh, kCarMesh, kReporterScript})
            DestroySingleObject(Find(pathID));
        SetPersistentManager(nullptr);
        SetWorldPlaying(false);
        SetManagerInContext(kPhysicsManagerSlot, nullptr);
        SetManagerInContext(kTimeManagerSlot, nullptr);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // As a level load does: on a loading thread attached to the runtime, the level's objects under
    // fresh IDs; then this thread integrates them, which awakes them.
    void Load() {
        SetPersistentManager(&m_Persistent);
        int32_t result = -1;
        std::thread loader([&] {
            AttachCurrentThreadToScripting();
            int32_t pathIDs[kLevelObjectCount];
            for (int32_t index = 0; index < kLevelObjectCount; ++index)
                pathIDs[index] = index + 1;
            result = m_Persistent.LoadObjectsOfFile(m_LevelPath, pathIDs, m_LevelIDs, kLevelObjectCount, true,
                                                    nullptr);
            DetachCurrentThreadFromScripting();
        });
        loader.join();
        ASSERT_EQ(result, 0);
        m_Persistent.IntegrateAllLoadedObjects();
    }

    Object* Find(RampLevelPathID pathID) {
        LockObjectIDMapMutex();
        Object* object = FindObjectInIDMapLocked(m_LevelIDs[pathID - 1]);
        UnlockObjectIDMapMutex();
        return object;
    }

    TemporaryFolder m_Folder;
    std::string m_LevelPath;
    ScriptAssemblyManager m_Scripting{kMemManager, kCreateObjectDefault};
    TimeManager m_Time{kMemManager, kCreateObjectDefault};
    PhysicsManager m_Physics{kMemManager, kCreateObjectDefault};
    PathNamePersistentManager m_Persistent;
    int32_t m_LevelIDs[kLevelObjectCount] = {};
};

TEST_F(RampLevelTest, TheCarFallsOntoTheMeshRampOnItsConvexColliderAndSettles) {
    ASSERT_TRUE(WriteRampLevel(m_LevelPath));
    Load();
    auto* body = dynamic_cast<Rigidbody*>(Find(kCarBody));
    auto* car = dynamic_cast<MeshCollider*>(Find(kCarCollider));
    auto* ramp = dynamic_cast<MeshCollider*>(Find(kRampCollider));
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(car != nullptr && ramp != nullptr);
    ASSERT_NE(car->GetShape(), nullptr);
    ASSERT_NE(ramp->GetShape(), nullptr);
    EXPECT_EQ(car->GetShape()->getType(), Kit::kShapeConvex);
    EXPECT_EQ(ramp->GetShape()->getType(), Kit::kShapeMesh);
    EXPECT_EQ(car->GetAttachedRigidbody(), body);
    // Cooked on the loading thread as the meshes' usage flags ask, and shared by the colliders.
    EXPECT_TRUE(car->UsesSharedKitMesh() && ramp->UsesSharedKitMesh());
    auto* rampMesh = dynamic_cast<Mesh*>(Find(kRampMesh));
    ASSERT_NE(rampMesh, nullptr);
    EXPECT_FALSE(rampMesh->GetCollisionData().HasPendingStreams());
    EXPECT_EQ(ramp->GetShape()->getTriangleMesh(), rampMesh->GetSharedTriangleCollisionMesh());

    ConsoleCapture console;
    for (int32_t step = 0; step < kSteps; ++step)
        m_Physics.Simulate();
    EXPECT_EQ(console.GetText(), "DropReporter: OnCollisionEnter with Ramp\n");
    // Resting on the ramp's middle: the hull's half height above the ramp, tilted by its slope.
    const Vector3f position = body->GetPosition();
    EXPECT_NEAR(position.y, kRampCentreHeight + kCarHalfHeight, 0.1f);
    EXPECT_NEAR(position.z, 0, 0.3f);
    EXPECT_NEAR(position.x, kRampOffsetX, 0.3f);
    EXPECT_LT(Magnitude(body->GetVelocity()), 0.05f);
}

} // namespace
} // namespace Orvex
