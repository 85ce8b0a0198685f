/*
 * Sets up the engine once for the whole test program, then gives each test its own managers,
 * folder and level. A test writes a file to the level path, calls Load to read it on a second
 * thread and integrate it on this one, then looks objects up by path ID and steps the physics. The
 * list of level IDs links these: Load fills it and Find reads it. The managers are members
 * published through global slots, so a derived test must destroy its level objects before the base
 * destructor clears them.
 */
#include "Tools/ContentBuilder/EngineDemo/Tests/PlayedLevelTest.h"

#include "Game/DemoScripts.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"

#include <thread>

// The collector finds managed objects held in locals by scanning thread stacks; fake stacks would
// move those locals where it does not look.
extern "C" const char* __asan_default_options() {
    // AddressSanitizer's runtime looks this function up by name at start-up, hence the C linkage.
    return "detect_stack_use_after_return=0";
}

namespace Orvex {

namespace {

class PlayedLevelEnvironment : public testing::Environment {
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
        // The class callbacks run between creating the handler table and finalising it, so the
        // table exists for them and is closed only once they are done.
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    }
    void TearDown() override {
        ReleaseMessageHandlerTable();
        RemoveScriptingRuntimeHooks();
    }
};

// Registered during static initialisation, before the tests run. The test framework owns the
// environment and deletes it.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new PlayedLevelEnvironment);

} // namespace

// The folder is declared before the path, so it exists when the path is built from it. The ID list
// gets its full size here, one zero for each object.
PlayedLevelTest::PlayedLevelTest(int32_t objectCount)
    : m_LevelPath(m_Folder.Path("level1")), m_LevelIDs(static_cast<size_t>(objectCount), 0) {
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
}

// The members are destroyed after this body, so the global pointers to them are cleared first.
PlayedLevelTest::~PlayedLevelTest() {
    SetPersistentManager(nullptr);
    SetWorldPlaying(false);
    SetManagerInContext(kPhysicsManagerSlot, nullptr);
    SetManagerInContext(kTimeManagerSlot, nullptr);
    SetManagerInContext(kScriptingManagerSlot, nullptr);
}

void PlayedLevelTest::Load() {
    SetPersistentManager(&m_Persistent);
    const auto count = static_cast<int32_t>(m_LevelIDs.size());
    int32_t result = -1;
    std::thread loader([&] {
        AttachCurrentThreadToScripting();
        std::vector<int32_t> pathIDs(m_LevelIDs.size());
        // Path IDs count from 1 and the list from 0: index 0 asks for path ID 1. Find reverses
        // this with pathID - 1.
        for (int32_t index = 0; index < count; ++index)
            pathIDs[static_cast<size_t>(index)] = index + 1;
        result = m_Persistent.LoadObjectsOfFile(m_LevelPath, pathIDs.data(), m_LevelIDs.data(), count, true,
                                                nullptr);
        DetachCurrentThreadFromScripting();
    });
    // Joining makes the loader's writes to result and the ID list visible here, so neither needs a
    // lock.
    loader.join();
    ASSERT_EQ(result, 0);
    m_Persistent.IntegrateAllLoadedObjects();
}

// The path ID must lie between 1 and the object count, as the index is not checked. The ID map is
// read under its mutex.
Object* PlayedLevelTest::Find(int32_t pathID) {
    LockObjectIDMapMutex();
    Object* object = FindObjectInIDMapLocked(m_LevelIDs[static_cast<size_t>(pathID - 1)]);
    UnlockObjectIDMapMutex();
    return object;
}

// Steps physics only: scripts' and components' FixedUpdate is not called, so a test that needs it
// calls it before each step. The 2D world is stepped after the 3D one, and skipped if it has no
// manager.
void PlayedLevelTest::Step(int32_t steps) {
    for (int32_t step = 0; step < steps; ++step) {
        m_Physics.Simulate();
        if (Physics2DManager* manager = GetPhysics2DManager())
            manager->Step();
    }
}

} // namespace Orvex
