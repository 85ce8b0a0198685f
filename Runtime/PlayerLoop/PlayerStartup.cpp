/*
 * Brings the engine up from a data folder, loads the first scene and later takes everything down
 * again, almost wholly by calling module interfaces in a fixed order. The phase without graphics
 * makes the data folder the current directory and only preloads managers from mainData; the phase
 * with graphics reads the same file by its bare name and loads the whole set, so it depends on the
 * first phase. The first scene needs both. Clean-up runs the quit itself, while the managers and
 * scripts it notifies still exist.
 */
#include "Runtime/PlayerLoop/PlayerStartup.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Audio/IAudio.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Loading/GlobalManagers.h"
#include "Runtime/Loading/HardwareReportServices.h"
#include "Runtime/Loading/LevelActivation.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/LoadingServices.h"
#include "Runtime/Platform/Device/PlatformServices.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"
#include "Runtime/Platform/Device/UserAuthorizationState.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/PlayerLoop/EngineAreaDoors.h"
#include "Runtime/PlayerLoop/PlayerLoop.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/ScriptBindings/TargetFrameRateServices.h"
#include "Runtime/Terrain/TerrainCollider.h"

#include <string>

namespace Orvex {

namespace {

// A bare name: the first check joins it with the data folder, and the later loads rely on the
// current directory having been changed to that folder.
constexpr const char* kGlobalSettingsFile = "mainData";

// With no input manager to ask, the answer is yes, so a caller during tear-down is told to quit
// rather than to carry on.
bool QuitRequestStands() {
    const InputManager* input = GetInputManager();
    return input == nullptr || input->ShouldQuit();
}

// The manager in the slot is cast without a check, so pass only slots that hold a GameManager. An
// empty slot is skipped.
void QuitNetworkManager(int32_t slot) {
    if (GameManager* network = static_cast<GameManager*>(GetManagerPtrFromContext(slot)))
        network->NetworkOnApplicationQuit();
}

// Scripts read and set the target frame rate the player loop keeps.
struct PlayerTargetFrameRate : TargetFrameRateServices {
    // The Orvex:: qualification is needed here and below: the bare name would find this member
    // first and call itself without end.
    int32_t GetTargetFrameRate() const override { return Orvex::GetTargetFrameRate(); }
    void SetTargetFrameRate(int32_t rate) override { Orvex::SetTargetFrameRate(rate); }
};

// Installed by address, so it has static storage instead of living inside the start-up function.
PlayerTargetFrameRate g_ScriptTargetFrameRate;

} // namespace

// The application folder is the shell's: everything the engine reads lies in the data folder.
bool PlayerInitEngineNoGraphics(const char* dataFolder, const char* /*applicationFolder*/) {
    // Checked before any global state changes, so a wrong folder is refused with nothing to undo.
    if (!IsRegularFile(AppendPathName(dataFolder, kGlobalSettingsFile))) {
        PrintfConsole("No mainData file was found, quitting player!\n");
        return false;
    }
    // A player's world plays from its start to its end.
    SetWorldPlaying(true);
    // The modules get a function rather than a value, so they see the playing state as it is at
    // the time they ask.
    SetAnimationWorldPlayingQuery(&IsWorldPlaying);
    SetTerrainWorldPlayingQuery(&IsWorldPlaying);
    SetNetworkQuitRequestQuery(&QuitRequestStands);
    InstallModuleInterface<TargetFrameRateServices>(&g_ScriptTargetFrameRate);
    // Designated initializers must stay in the order in which the struct declares its members.
    SetLevelLightmapAccess({.getLightmapsMode = &LightmapSettings::GetLevelLightmapsMode,
                            .getLightmapCount = &LightmapSettings::GetLevelLightmapCount,
                            .appendLightmaps = &LightmapSettings::AppendLevelLightmaps,
                            .usesLightmap = &Renderer::UsesLevelLightmap,
                            .offsetLightmapIndex = &Renderer::OffsetLevelLightmapIndex});
    InstallUserAuthorizationDialog();
    InstallPlatformFontDirectories();
    DeclareEngineAreaDoors();
    LoadingServices& loading = GetModuleInterface<LoadingServices>();
    loading.CreatePersistentManager();
    // From here on relative paths resolve against the data folder, which the bare mainData name
    // below depends on.
    SetCurrentDirectory(dataFolder);
    RegisterDefaultResources(dataFolder);

    // Before the engine's class list, which lists the bundle class without a factory otherwise.
    RegisterAssetBundleClassUnlessRegistered();
    if (!loading.InitializeEngineNoGraphics()) {
        PrintfConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    InitScreenManager();
    // Failure comes back as text: a string that is still empty after the call means success.
    EngineString error;
    PreloadGlobalManagers(error, kGlobalSettingsFile);
    if (!error.empty()) {
        PrintfConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

void RegisterDefaultResources(const char* dataFolder) {
    LoadingServices& loading = GetModuleInterface<LoadingServices>();
    const std::string defaultResources = AppendPathName(dataFolder, "orvex default resources");
    loading.SetPathRemap("library/orvex default resources", defaultResources.c_str());
    const char* builtinExtra = "Resources/orvex_builtin_extra";
    // Only the lookup key is lower-cased, giving "resources/orvex_builtin_extra"; the target keeps
    // its capital R, which matters on a case-sensitive file system.
    loading.SetPathRemap(ToLower(builtinExtra).c_str(), builtinExtra);
}

bool PlayerInitEngineGraphics() {
    if (!GetModuleInterface<LoadingServices>().InitializeEngineGraphics()) {
        PrintfConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    GetModuleInterface<HardwareReportServices>().SendHardwareReport();
    EngineString error;
    // Loads every global manager from the file of which the first phase preloaded only a few.
    PlayerLoadGlobalManagers(error, kGlobalSettingsFile);
    if (!error.empty()) {
        PrintfConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    GetModuleInterface<GUIServices>().SetupDefaultFont();
    return true;
}

// The manager context is rebuilt before the level loads, so the level's objects find their
// managers. Time is reset last, so that it counts from the loaded scene and not from before the
// load.
void PlayerStartFirstScene() {
    AwakeFromLoadQueue awakeQueue(kMemTempAlloc);
    RebuildManagerContext(awakeQueue);
    PlayerLoadFirstLevel();
    if (TimeManager* time = GetTimeManager())
        time->ResetTime();
}

// Without player settings no managers were loaded, so there is nobody to notify and the quit
// counts as done. PlayerCleanup can therefore call this after a failed start.
bool PlayerQuit() {
    if (!HasManagerInContext(kPlayerSettingsSlot))
        return true;
    // Set before the broadcast, so QuitRequestStands already answers true while the scripts handle
    // the message.
    if (InputManager* input = static_cast<InputManager*>(GetInputManager()))
        input->SetShouldQuit(true);
    GetSceneBroadcaster().SendMessageToEveryActiveGameObject(kOnApplicationQuit, MessagePayload());
    if (IAudio* audio = GetIAudio())
        audio->StopVideoTextures();
    QuitNetworkManager(kNetworkManagerSlot);
    QuitNetworkManager(kMasterServerInterfaceSlot);
    GetScreenManager().SetCursorInsideWindow(false);
    GetModuleInterface<LoadingServices>().WakeLoadingThread();
    return true;
}

bool PlayerCleanup() {
    // A plain store: quitting is not a pause, so neither the scripts nor audio hear of one.
    StorePlayerPauseState(kPlayerPaused);
    // Must come before the deletions below, since it sends messages to game objects and uses the
    // audio, network and screen managers.
    PlayerQuit();
    ShutdownScreenshotStore();
    LoadingServices& loading = GetModuleInterface<LoadingServices>();
    loading.DeletePreloadManager();
    PlatformServices& platform = GetModuleInterface<PlatformServices>();
    platform.SyncPlayerPrefs();
    platform.PlatformCleanup();
    loading.CleanupEngine();
    CleanupScreenManager();
    // Created before the engine was initialized and so deleted only after CleanupEngine has run.
    loading.DeletePersistentManager();
    GetModuleInterface<HardwareReportServices>().ReleaseHardwareReport();
    return true;
}

} // namespace Orvex
