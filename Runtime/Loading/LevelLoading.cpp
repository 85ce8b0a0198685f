/*
 * Resolves a level name or index to its files and carries a finished level load through on the
 * main thread, with g_LoadedLevel as the state shared between those steps. ResolveLevelToLoad runs
 * first and, for a level found by name in its own file, leaves the name pending; CompleteLevelLoad
 * later turns it into the loaded level's name. Completion keeps a strict order: kept objects are
 * protected, the old scene is unloaded, the protection is lifted, the new level is recorded and
 * integrated, and then the scene is told. PlayerLoadFirstLevel starts from reset state and blocks
 * until the loading services have no operations left.
 */
#include "Runtime/Loading/LevelLoading.h"

#include "Runtime/Audio/IAudio.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"
#include "Runtime/ObjectModel/Serialize/LoadingServices.h"
#include "Runtime/Platform/Device/PlatformServices.h"

#include <cstring>
#include <set>

namespace Orvex {

namespace {

// Objects with this flag survive the unloading of the scene; it is one of the hide flags.
constexpr uint32_t kKeepAcrossLoadFlag = 0x20000;
// The flags word holds the hide flags 15 bits up, so 0x20000 there is 0x4 in the value that
// GetHideFlags and SetHideFlags use.
constexpr uint32_t kKeepAcrossLoadHideFlag = kKeepAcrossLoadFlag >> 15;
constexpr int32_t kFirstLevelLoadMode = 2;
constexpr double kPreloadIdleSleepSeconds = 0.02;

LoadedLevelState g_LoadedLevel;

void ResetTime() {
    if (TimeManager* time = GetTimeManager())
        time->ResetTime();
}

// A level name becomes part of a file name; one that could leave the data folder never does.
bool IsSafeFileNamePart(const char* name) {
    return std::strchr(name, '/') == nullptr && std::strstr(name, "..") == nullptr;
}

// Unknown IDs leave the list; the last entry takes their place.
void DropVanishedKeptObjects(DynamicArray<int32_t>& kept) {
    // The index stays put after a removal, because the former last entry now sits there unchecked:
    // with 5 gone, [5, 7, 9] becomes [9, 7] and 9 is looked at next. The order of the list is not
    // kept.
    for (size_t i = 0; i < kept.size();) {
        if (ResolvePPtr(kept[i]) != nullptr) {
            ++i;
            continue;
        }
        kept[i] = kept.back();
        kept.erase(&kept.back());
    }
}

// Protects the kept objects and their hierarchies from the unloading; the IDs of those that were
// not protected already are returned, to lift the protection again afterwards.
std::set<int32_t> ProtectKeptObjects() {
    DropVanishedKeptObjects(g_LoadedLevel.keepAcrossLoads);
    std::set<int32_t> collected;
    for (int32_t instanceID : g_LoadedLevel.keepAcrossLoads) {
        if (Object* object = ResolvePPtr(instanceID))
            GetModuleInterface<LoadingServices>().CollectHierarchy(*object, collected);
    }
    std::set<int32_t> protectedNow;
    for (int32_t instanceID : collected) {
        Object* object = ResolvePPtr(instanceID);
        // Objects that carried the flag before are left out of the result, otherwise
        // UnprotectObjects would strip a protection this load did not give.
        if (object == nullptr || (object->GetFlagsWord() & kKeepAcrossLoadFlag) != 0)
            continue;
        object->SetHideFlags(object->GetHideFlags() | kKeepAcrossLoadHideFlag);
        protectedNow.insert(instanceID);
    }
    return protectedNow;
}

void UnprotectObjects(const std::set<int32_t>& instanceIDs) {
    // The IDs are resolved again because the unloading has run since they were collected, and an
    // object may have gone meanwhile.
    for (int32_t instanceID : instanceIDs) {
        if (Object* object = ResolvePPtr(instanceID))
            object->SetHideFlags(object->GetHideFlags() & ~kKeepAcrossLoadHideFlag);
    }
}

// A negative index means the level came from a file found by name, so the pending name moves over
// and is cleared. An index of 0 or more leaves loadedLevelName alone; GetLoadedLevelName does not
// read it then.
void RecordLoadedLevel(int32_t levelIndex) {
    g_LoadedLevel.levelIndex = levelIndex;
    g_LoadedLevel.loadedByName = levelIndex < 0;
    if (g_LoadedLevel.loadedByName) {
        g_LoadedLevel.loadedLevelName = g_LoadedLevel.pendingLevelName;
        g_LoadedLevel.pendingLevelName.clear();
    }
}

void ResetLoadedLevelState() {
    g_LoadedLevel.levelIndex = 0;
    g_LoadedLevel.keepAcrossLoads.clear();
    g_LoadedLevel.loadedByName = false;
    g_LoadedLevel.loadedLevelName.clear();
    g_LoadedLevel.pendingLevelName.clear();
}

} // namespace

LoadedLevelState& GetLoadedLevelState() {
    return g_LoadedLevel;
}

// Only the instance ID is stored, so the entry doesn't keep the object alive; a stale ID is
// dropped at the next load. Adding an object twice is harmless, since the hierarchies are gathered
// into a set.
void DontDestroyOnLoad(Object* object) {
    if (object != nullptr)
        g_LoadedLevel.keepAcrossLoads.push_back(object->GetInstanceID());
}

bool ResolveLevelToLoad(const char* levelName, int32_t levelIndex, EngineString& levelPathOut,
                        EngineString& assetPathOut, int32_t& indexOut) {
    levelPathOut.clear();
    assetPathOut.clear();
    indexOut = -1;
    BuildSettings* build = GetBuildSettingsPtr();
    EngineString levelPath;
    // Only -1 selects by name. A matching "BuildPlayer-" file wins over the build settings, and
    // indexOut then stays -1, which RecordLoadedLevel reads as a load by name.
    if (levelIndex == -1) {
        const std::string playerFile = Format("BuildPlayer-%s", levelName);
        if (IsSafeFileNamePart(levelName) &&
            GetModuleInterface<LoadingServices>().IsKnownFile(playerFile.c_str())) {
            levelPathOut = playerFile.c_str();
            assetPathOut = Format("BuildPlayer-%s.sharedAssets", levelName).c_str();
            g_LoadedLevel.pendingLevelName = levelName;
            return true;
        }
        levelIndex = build != nullptr ? build->GetLevelIndexByName(levelName) : -1;
    }
    if (build != nullptr)
        levelPath = build->GetLevelPathName(levelIndex);

    // Being listed in the build is not enough, the level file must also exist on disk. Index 3
    // then pairs the level with "sharedassets3.assets".
    if (!levelPath.empty() && IsRegularFile(levelPath.c_str())) {
        levelPathOut = levelPath;
        indexOut = levelIndex;
        assetPathOut = Format("sharedassets%d.assets", levelIndex).c_str();
        return true;
    }
    ReportErrorFormat(276,
                      "Level '%s' (%d) couldn't be loaded because it has not been added to the build "
                      "settings.\nTo add a level to the build settings use the menu File->Build Settings...",
                      levelName, levelIndex);
    return false;
}

void CompleteLevelLoad(int32_t levelIndex, const char* levelPath, AwakeFromLoadQueue& awakeQueue) {
    GetModuleInterface<PlatformServices>().NotifyLevelIntegration();
    const std::set<int32_t> protectedObjects = ProtectKeptObjects();
    if (IAudio* audio = GetIAudio())
        audio->PauseVideoTextures();
    LoadingServices& loading = GetModuleInterface<LoadingServices>();
    loading.UnloadCurrentLevel();
    UnprotectObjects(protectedObjects);
    // The record is updated before integration and the broadcast, so code run by either already
    // gets the new level from GetLoadedLevelName.
    RecordLoadedLevel(levelIndex);
    loading.IntegrateLevel(levelPath, awakeQueue);
    GetSceneBroadcaster().SendMessageToEveryActiveGameObject(kOnLevelWasLoaded,
                                                             MessagePayload::Int(levelIndex));
    GetGlobalCallbacks().levelLoaded.Invoke();
    if (TimeManager* time = GetTimeManager())
        time->OnLevelLoaded();
}

void GetLoadedLevelName(EngineString& nameOut) {
    BuildSettings* build = GetBuildSettingsPtr();
    if (g_LoadedLevel.levelIndex >= 0)
        nameOut = build != nullptr ? build->GetLevelName(g_LoadedLevel.levelIndex) : EngineString();
    else if (g_LoadedLevel.loadedByName)
        nameOut = g_LoadedLevel.loadedLevelName;
    else
        nameOut.clear();
}

void PlayerLoadFirstLevel() {
    ResetLoadedLevelState();
    LoadingServices& loading = GetModuleInterface<LoadingServices>();
    AsyncOperation* operation =
        loading.LoadLevel("mainData", "sharedassets0.assets", 0, kFirstLevelLoadMode, true);
    // The load needs main-thread updates to finish, so this loop drives them itself. It sleeps 20
    // ms only after an update that had nothing to integrate, which keeps a busy load from being
    // slowed.
    while (loading.HasPendingPreloadOperations()) {
        loading.UpdatePreloadingOnMainThread();
        if (!loading.HadObjectsToIntegrate())
            Thread::Sleep(kPreloadIdleSleepSeconds);
    }
    // This gives back the reference that LoadLevel returned, held until no operation is pending.
    if (operation != nullptr)
        operation->Release();
    ResetTime();
}

} // namespace Orvex
