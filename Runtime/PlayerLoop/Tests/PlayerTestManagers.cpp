/*
 * Keeps the list of recorded steps and provides the manager classes that tests place in the
 * manager context. Registration comes first, once per program; after that CreateTestManager takes
 * a slot's class ID from the current context, produces the object through the factory registered
 * here and stores it in the slot. The step list and the set of switched-off factories are globals
 * without a lock, and they carry over from one test to the next unless a caller resets them.
 */
#include "Runtime/PlayerLoop/Tests/PlayerTestManagers.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"

#include <mutex>
#include <set>

namespace Orvex {

namespace {

std::vector<std::string> g_Steps;
// Looked up at each production, so switching a factory off or on takes effect without registering
// the class again.
std::set<int32_t> g_ClassesWithoutFactory;

template <class T>
Object* ProduceTestManager(MemLabelId label, ObjectCreationMode mode) {
    if (g_ClassesWithoutFactory.count(T::kClassID) != 0)
        return nullptr;
    return ProduceObject<T>(label, mode);
}

template <class T>
void RegisterTestManager(const char* name, int32_t baseClassID) {
    Object::RegisterClass(T::kClassID, baseClassID, name, sizeof(T), &ProduceTestManager<T>, false);
}

// A manager that needs no behaviour beyond recording takes just an ID: 202 and 203 become two
// distinct classes, each with its own kClassID.
template <int32_t ID>
using TestGlobalManager = TestManager<ID, GlobalGameManager>;
template <int32_t ID>
using TestLevelManager = TestManager<ID, LevelGameManager>;

void RegisterPlayerTestClasses() {
    // The engine's own wrappers first, so the test classes' core class list leaves those classes to them.
    RegisterEngineClasses();
    EnsureTestClassesRegistered();
    constexpr int32_t global = GlobalGameManager::kClassID;
    constexpr int32_t level = LevelGameManager::kClassID;
    RegisterTestManager<TestGlobalManager<200>>("TestPlayerSettings", global);
    // The registered parent is GlobalGameManager although the C++ class derives from InputManager,
    // so the registry's chain does not pass through the engine's class.
    RegisterTestManager<TestInputManager>("TestInputManager", global);
    RegisterTestManager<TestGlobalManager<202>>("TestTagManager", global);
    RegisterTestManager<TestGlobalManager<203>>("TestScriptMapper", global);
    RegisterTestManager<TestGlobalManager<204>>("TestScriptingManager", global);
    RegisterTestManager<TestGlobalManager<209>>("TestGraphicsSettings", global);
    RegisterTestManager<TestTimeManager>("TestTimeManager", global);
    RegisterTestManager<TestDelayedCallManager>("TestDelayedCallManager", global);
    RegisterTestManager<TestGlobalManager<214>>("TestPhysicsManager", global);
    RegisterTestManager<TestBuildSettings>("TestBuildSettings", global);
    RegisterTestManager<TestGlobalManager<216>>("TestQualitySettings", global);
    RegisterTestManager<TestGlobalManager<217>>("TestResourceManager", global);
    RegisterTestManager<TestNetworkManager<218>>("TestNetworkManager", global);
    RegisterTestManager<TestNetworkManager<219>>("TestMasterServerInterface", global);
    RegisterTestManager<TestGlobalManager<226>>("TestNavMeshLayers", global);
    RegisterTestManager<TestGlobalManager<227>>("TestPhysics2DSettings", global);
    RegisterTestManager<TestLevelManager<228>>("TestSceneSettings", level);
    RegisterTestManager<TestLevelManager<172>>("TestRenderSettings", level);
    RegisterTestManager<TestLevelManager<173>>("TestHaloManager", level);
    RegisterTestManager<TestLevelManager<174>>("TestLightmapSettings", level);
    RegisterTestManager<TestLevelManager<175>>("TestNavMeshSettings", level);
    // The derived-class matrix is built again, now with the test managers.
    Object::InitializeAllClasses();
}

} // namespace

// Indexed by slot, so the order is the meaning: slot 3 is the -1 and slot 7 is TestTimeManager.
// Dropping an entry shifts the later ones and leaves a 0 at the end, which CreateAllTestManagers
// would not skip.
const int32_t kTestManagerClassIDs[kManagerContextSlotCount] = {
    200,
    TestInputManager::kClassID,
    202,
    -1,
    203,
    204,
    209,
    TestTimeManager::kClassID,
    TestDelayedCallManager::kClassID,
    214,
    TestBuildSettings::kClassID,
    216,
    217,
    218,
    219,
    226,
    227,
    228,
    172,
    173,
    174,
    175,
};

std::vector<std::string>& RecordedSteps() {
    return g_Steps;
}

void RecordStep(const std::string& step) {
    g_Steps.push_back(step);
}

std::vector<std::string> StepsSince(size_t count) {
    // The count must not exceed the current size. With 5 steps recorded, 3 returns the last two
    // and 5 returns an empty list.
    return std::vector<std::string>(g_Steps.begin() + static_cast<std::ptrdiff_t>(count), g_Steps.end());
}

void TestBuildSettings::Load(const std::vector<std::string>& levels, const char* version) {
    m_Levels.clear();
    for (const std::string& level : levels)
        m_Levels.emplace_back(level.c_str());
    m_Version = version;
    // Runs after levels and version are stored, because it derives from them. Naming BuildSettings
    // bypasses TestManager::OnLoaded, so no "awake" step is recorded.
    BuildSettings::OnLoaded(0);
}

void EnsurePlayerTestClassesRegistered() {
    static std::once_flag once;
    std::call_once(once, RegisterPlayerTestClasses);
}

void SetTestManagerFactoryEnabled(int32_t classID, bool enabled) {
    if (enabled)
        g_ClassesWithoutFactory.erase(classID);
    else
        g_ClassesWithoutFactory.insert(classID);
}

Object* CreateTestManager(int32_t slot) {
    Object* manager =
        Object::Produce(GetManagerContext().m_ManagerClassIDs[slot], 0, kMemManager, kCreateObjectDefault);
    SetManagerInContext(slot, manager);
    return manager;
}

void CreateAllTestManagers() {
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot) {
        if (GetManagerContext().m_ManagerClassIDs[slot] != -1)
            CreateTestManager(slot);
    }
}

void DestroyAllManagers() {
    DynamicArray<Object*> managers(kMemManager);
    // The list is complete before the first manager is destroyed, so destruction cannot disturb
    // the search.
    Object::FindAllObjectsOfType(GameManager::kClassID, &managers, false);
    for (Object* manager : managers)
        DestroySingleObject(manager);
}

} // namespace Orvex
