// The drop level, written by the content builder and loaded back through the persistent manager as
// a level file, stepped by the physics manager: the box falls, rests on the floor, and its script
// prints the collision it enters. Headless, with the engine's classes and internal calls as program
// entry installs them.
#include "Tools/ContentBuilder/DemoData/DropLevel.h"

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

class DropLevelEnvironment : public testing::Environment {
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

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new DropLevelEnvironment);

// The level's objects, by path ID.
enum DropLevelPathID : int32_t {
    kReporterScript = 1,
    kFloorObject,
    kBoxObject = kFloorObject + 3,
    kBoxBody = kBoxObject + 3,
    kReporter,
    kLevelObjectCount = kReporter,
};

constexpr float kFixedStep = 0.02f;
constexpr int32_t kSteps = 100;

// The managers a playing level runs under: scripting over the engine and game assemblies, physics,
// time with 0.02 s fixed steps, and a persistent manager over a fresh folder.
class DropLevelTest : public testing::Test {
protected:
    DropLevelTest() {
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
    ~DropLevelTest() override {
        for (DropLevelPathID pathID : {kFloorObject, kBoxObject})
            DestroyObjectHighLevel(Find(pathID), true);
        DestroySingleObject(Find(kReporterScript));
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

    Object* Find(DropLevelPathID pathID) {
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

TEST_F(DropLevelTest, TheBoxFallsRestsOnTheFloorAndItsScriptPrintsTheCollisionOnce) {
    ASSERT_TRUE(WriteDropLevel(m_LevelPath));
    Load();
    auto* body = dynamic_cast<Rigidbody*>(Find(kBoxBody));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetPosition().y, kDropHeight);

    ConsoleCapture console;
    for (int32_t step = 0; step < kSteps; ++step)
        m_Physics.Simulate();
    EXPECT_NEAR(body->GetPosition().y, kDropRestHeight, 0.02f);
    EXPECT_EQ(console.GetText(), "DropReporter: OnCollisionEnter with Floor\n");
}

} // namespace
} // namespace Orvex
