/*
 * Replaces devices, services and managers with fakes that note their calls in one shared list, so
 * that tests can compare the order of events. The constructor of PlayerTestEnvironment saves the
 * manager context, the loop hooks and the current directory and then installs the fakes; the
 * destructor undoes this. Files exist only in memory: listing a file and loading an object read
 * the same entries in FakePersistentManager. Tests set the fakes' fields beforehand to choose
 * failures, idle rounds or ownership. As the replaced state is global, two environments must not
 * be alive at once.
 */
#include "Runtime/PlayerLoop/Tests/PlayerTestEnvironment.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Loading/GlobalManagers.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"

namespace Orvex {

namespace {

// Read during the unload, to note which objects are protected at that moment.
constexpr uint32_t kKeptAcrossLoadFlag = 0x20000;

// A hook is a plain function pointer and cannot carry its slot number, so each slot gets its own
// function: RecordHook<3> records "hook 3".
template <int Slot>
void RecordHook() {
    RecordStep("hook " + std::to_string(Slot));
}

// The pack expands in order, so the first hook in the struct gets number 0, the next 1 and so on.
template <int... Slots>
PlayerLoopHooks MakeRecordingHooks(std::integer_sequence<int, Slots...>) {
    return PlayerLoopHooks{&RecordHook<Slots>...};
}

// This state is global. Without the reset, IDs of destroyed objects and old level names would
// reach the next test.
void ResetLoadedLevelState() {
    LoadedLevelState& state = GetLoadedLevelState();
    state.levelIndex = -1;
    state.keepAcrossLoads.clear();
    state.loadedByName = false;
    state.loadedLevelName.clear();
    state.pendingLevelName.clear();
}

// The engine's own current directory, kept across a test that sets the data folder.
std::string g_SavedDirectory;

// Installs the fakes of the given environment, or removes them all when it is null. Both
// directions share one list, so a service added here is also taken out again.
void InstallServices(PlayerTestEnvironment* environment) {
    SetGfxDevice(environment ? &environment->m_Device : nullptr);
    InstallModuleInterface<TextureServices>(environment ? &environment->m_Textures : nullptr);
    InstallModuleInterface<RenderLoopServices>(environment ? &environment->m_RenderLoop : nullptr);
    InstallModuleInterface<RendererServices>(environment ? &environment->m_Renderers : nullptr);
    InstallModuleInterface<ShaderServices>(environment ? &environment->m_Shaders : nullptr);
    InstallModuleInterface<GUIServices>(environment ? &environment->m_GUI : nullptr);
    InstallModuleInterface<ParticleServices>(environment ? &environment->m_Particles : nullptr);
    SetIAudio(environment ? &environment->m_Audio : nullptr);
    SetScreenManager(environment ? &environment->m_Screen : nullptr);
    InstallModuleInterface<PlatformServices>(environment ? &environment->m_Platform : nullptr);
    // The platform fake implements two interfaces and is therefore installed twice.
    InstallModuleInterface<HardwareReportServices>(environment ? &environment->m_Platform : nullptr);
    InstallModuleInterface<ScriptHostServices>(environment ? &environment->m_ScriptHost : nullptr);
    SetSceneBroadcaster(environment ? &environment->m_Broadcaster : nullptr);
    SetBehaviourManager(kBehaviourManager, environment ? &environment->m_UpdatePass : nullptr);
    SetBehaviourManager(kFixedBehaviourManager, environment ? &environment->m_FixedUpdatePass : nullptr);
    SetBehaviourManager(kLateBehaviourManager, environment ? &environment->m_LateUpdatePass : nullptr);
    SetBehaviourManager(kUpdateManager, environment ? &environment->m_UpdateManagerPass : nullptr);
    SetPersistentManager(environment ? &environment->m_Persistent : nullptr);
    InstallModuleInterface<LoadingServices>(environment ? &environment->m_Loading : nullptr);
}

} // namespace

void FakeGfxDevice::BeginFrame() {
    GfxDeviceNull::BeginFrame();
    RecordStep("begin frame");
}

void FakeGfxDevice::EndFrame() {
    GfxDeviceNull::EndFrame();
    RecordStep("end frame");
}

bool FakeGfxDevice::HandleInvalidState() {
    RecordStep("restore device");
    // The outcome also becomes the device's state: after a failed restore it stays invalid.
    m_Valid = m_RestoreSucceeds;
    return m_RestoreSucceeds;
}

void FakeGfxDevice::PresentFrame() {
    RecordStep("present");
    // Stores a copy, because the shared timings change again in later frames.
    m_PresentedTimings.push_back(*GetPlayerLoopTimings());
}

void FakeScreen::SetCursorInsideWindow(bool inside) {
    ScreenManager::SetCursorInsideWindow(inside);
    RecordStep(std::string("cursor inside ") + (inside ? "1" : "0"));
}

bool FakeScreen::ApplyPendingRequests() {
    RecordStep("screen changes");
    return false;
}

// Writes the message name, the class of the parameter and its value, for example "send
// OnLevelWasLoaded 100000 3" for level 3.
void FakeBroadcaster::SendMessageToEveryActiveGameObject(MessageRecord message, MessagePayload payload) {
    RecordStep(std::string("send ") + message.GetName() + " " + std::to_string(payload.parameterClass) + " " +
               std::to_string(payload.value));
}

// Searches all files and returns the first match, so an ID should occur only once. The pointer
// leads into m_Files and holds only until that file's entries change.
const FakeFileObject* FakePersistentManager::FindObject(int32_t instanceID) const {
    for (const auto& [name, objects] : m_Files) {
        for (const FakeFileObject& object : objects) {
            if (object.instanceID == instanceID)
                return &object;
        }
    }
    return nullptr;
}

Object* FakePersistentManager::LoadObjectImmediately(int32_t instanceID) {
    const FakeFileObject* stored = FindObject(instanceID);
    // An unknown ID returns before anything is recorded, so a "load object" line always stands for
    // an object that was found.
    if (stored == nullptr)
        return nullptr;
    RecordStep("load object " + std::to_string(instanceID));
    // Uses the produced class, which may differ from the listed one, and keeps the ID from the
    // file.
    return Object::Produce(stored->producedClassID, instanceID, kMemManager, kCreateObjectDefault);
}

bool FakeLoadingServices::InitializeEngineNoGraphics() {
    // Recorded before the result is returned, so a failed start shows up in the list too.
    RecordStep("engine start without graphics");
    return m_EngineStartSucceeds;
}

bool FakeLoadingServices::InitializeEngineGraphics() {
    RecordStep("engine graphics start");
    return m_GraphicsStartSucceeds;
}

void FakeLoadingServices::SetPathRemap(const char* pathName, const char* filePath) {
    RecordStep(std::string("remap ") + pathName + " -> " + filePath);
}

void FakeLoadingServices::CollectObjectsInFile(const char* fileName,
                                               DynamicArray<SerializedObjectInfo>& out) {
    RecordStep(std::string("list ") + fileName);
    // Looks the name up with find, since operator[] would add an empty file for an unknown name.
    const auto file = m_Persistent.m_Files.find(fileName);
    if (file == m_Persistent.m_Files.end())
        return;
    for (const FakeFileObject& object : file->second)
        out.push_back(SerializedObjectInfo{object.listedClassID, object.instanceID});
}

bool FakeLoadingServices::IsKnownFile(const char* fileName) {
    // Notes the question even when the answer is no, which lets tests prove that a name was never
    // looked up.
    RecordStep(std::string("known file ") + fileName);
    return m_KnownFiles.count(fileName) != 0;
}

bool FakeLoadingServices::HadObjectsToIntegrate() {
    // Compares with the counter that UpdatePreloadingOnMainThread has already raised: an idle
    // round of 1 answers false while the counter is 1.
    return m_IdleRounds.count(m_Round) == 0;
}

void FakeLoadingServices::UpdatePreloadingOnMainThread() {
    RecordStep("preload round");
    ++m_Round;
    // Each round uses up one pending round, so a caller that waits for them comes to an end.
    --m_PendingRounds;
}

AsyncOperation* FakeLoadingServices::LoadLevel(const char* levelFile, const char* assetFile,
                                               int32_t buildIndex, int32_t loadMode, bool loadInNextFrame) {
    RecordStep(std::string("load level ") + levelFile + " " + assetFile + " " + std::to_string(buildIndex) +
               " " + std::to_string(loadMode) + " " + (loadInNextFrame ? "1" : "0"));
    // The operation is a member of the fake, so its address stays valid as long as the environment
    // lives.
    return &m_Operation;
}

void FakeLoadingServices::CollectHierarchy(Object& object, std::set<int32_t>& instanceIDs) {
    // The base version collects first, then the IDs listed in m_Owned are added; the set absorbs
    // duplicates.
    LoadingServices::CollectHierarchy(object, instanceIDs);
    for (int32_t owned : m_Owned[object.GetInstanceID()])
        instanceIDs.insert(owned);
}

void FakeLoadingServices::UnloadCurrentLevel() {
    RecordStep("unload current level");
    for (int32_t instanceID : m_WatchedDuringUnload) {
        const Object* object = ResolvePPtr(instanceID);
        // A destroyed object resolves to null and is noted as not protected instead of being read.
        const bool kept = object != nullptr && (object->GetFlagsWord() & kKeptAcrossLoadFlag) != 0;
        RecordStep(std::to_string(instanceID) + (kept ? " protected" : " not protected"));
    }
}

void FakeLoadingServices::IntegrateLevel(const char* levelPath, AwakeFromLoadQueue& awakeQueue) {
    RecordStep(std::string("integrate level ") + levelPath);
    // Rebuilds the context through the real function, so the awake steps follow the integration
    // step.
    RebuildManagerContext(awakeQueue);
}

PlayerTestEnvironment::PlayerTestEnvironment() {
    EnsurePlayerTestClassesRegistered();
    // Empties each slot and exchanges its class for the test class, so that lookups find test
    // managers. The saved copy has to be taken before this.
    ManagerContext& context = GetManagerContext();
    m_SavedContext = context;
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot) {
        context.m_Managers[slot] = nullptr;
        context.m_ManagerClassIDs[slot] = kTestManagerClassIDs[slot];
    }
    g_SavedDirectory = GetCurrentDirectory();
    InstallServices(this);
    m_SavedHooks = GetPlayerLoopHooks();
    GetPlayerLoopHooks() = PlayerLoopHooks{};
    *GetPlayerLoopTimings() = PlayerLoopTimings{};
    // Comes last, so that nothing recorded during set-up reaches the test.
    RecordedSteps().clear();
}

PlayerTestEnvironment::~PlayerTestEnvironment() {
    // The managers go while the fakes and the test context are still in place; the saved context
    // returns only afterwards.
    DestroyAllManagers();
    ResetLoadedLevelState();
    GetManagerContext() = m_SavedContext;
    // A test may have switched a factory off, and the next one expects them all to work.
    for (int32_t classID : kTestManagerClassIDs)
        SetTestManagerFactoryEnabled(classID, true);
    // The fakes are members of this object and die right after this body, so no global pointer to
    // them may remain.
    InstallServices(nullptr);
    GetPlayerLoopHooks() = m_SavedHooks;
    SetPlayerLoopTickSource(nullptr);
    // Cleanup leaves the player paused, which would otherwise carry over into the next test.
    StorePlayerPauseState(kPlayerRunning);
    // An empty saved path means that no directory was set before, so it is cleared rather than
    // set.
    if (g_SavedDirectory.empty())
        ClearCurrentDirectory();
    else
        SetCurrentDirectory(g_SavedDirectory);
    RecordedSteps().clear();
}

void PlayerTestEnvironment::InstallRecordingHooks() {
    // Numbers 22 hooks from 0 to 21. The count has to follow the number of hooks in
    // PlayerLoopHooks, as a larger one does not compile.
    GetPlayerLoopHooks() = MakeRecordingHooks(std::make_integer_sequence<int, 22>());
}

} // namespace Orvex
