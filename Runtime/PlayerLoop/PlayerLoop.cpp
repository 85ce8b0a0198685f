#include "Runtime/PlayerLoop/PlayerLoop.h"

#include "Runtime/Audio/IAudio.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/TextureServices.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Managed/ScriptHostServices.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"
#include "Runtime/ObjectModel/Serialize/LoadingServices.h"
#include "Runtime/Particles/ParticleServices.h"
#include "Runtime/Platform/Device/PlatformServices.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Renderers/RendererServices.h"
#include "Runtime/Shaders/ShaderServices.h"

#include <cmath>

namespace Orvex {

namespace {

constexpr float kZeroTimeScale = 1e-6f;
constexpr int32_t kTemporaryRenderTextureMaxUnusedFrames = 15;

bool g_InsidePlayerLoop = false;
int32_t g_PauseState = kPlayerRunning;
int32_t g_TargetFrameRate = -1;
PlayerLoopTimings g_Timings = {};
PlayerLoopTickSource g_TickSource = nullptr;

uint64_t ReadTicks() {
    if (g_TickSource != nullptr)
        return g_TickSource();
    return GetMonotonicTicks();
}

template <class Step>
void TimeInto(uint64_t& field, Step&& step) {
    const uint64_t start = ReadTicks();
    step();
    field += ReadTicks() - start;
}

// Cleared on every way out of the frame, so a failure inside one frame cannot block all later ones.
struct PlayerLoopEntry {
    PlayerLoopEntry() { g_InsidePlayerLoop = true; }
    ~PlayerLoopEntry() { g_InsidePlayerLoop = false; }
};

InputManager* GetInput() {
    return static_cast<InputManager*>(GetInputManager());
}

void RunDelayedCalls(int32_t modeMask) {
    if (DelayedCallManager* calls = GetDelayedCallManager())
        TimeInto(g_Timings.delayedCallTicks, [&] { calls->Update(modeMask); });
}

void UpdateNetworkManager(int32_t slot) {
    if (GameManager* network = static_cast<GameManager*>(GetManagerPtrFromContext(slot)))
        network->NetworkUpdate();
}

// The 3D physics steps, interpolation and cloth move the world only while it plays.
void CallWorldHook(PlayerLoopHook hook) {
    if (IsWorldPlaying())
        CallPlayerLoopHook(hook);
}

void SendPlayerNotice(const MessageRecord& message, bool value) {
    GetSceneBroadcaster().SendMessageToEveryActiveGameObject(message, MessagePayload::Bool(value));
}

// Background work, time and input, up to the fixed steps.
void RunFrameStart() {
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    GetModuleInterface<TextureServices>().UpdateProceduralMaterialQueue();
    UpdateCursorInsideScreen();
    if (TimeManager* time = GetTimeManager())
        time->Update();
    CallPlayerLoopHook(hooks.afterTimeUpdate);
    LoadingServices& loading = GetModuleInterface<LoadingServices>();
    loading.UpdateDownloadStreams();
    loading.UpdatePreloading();
    GetModuleInterface<RenderLoopServices>().NotifyInvisibleRenderers();
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->GarbageCollect(kTemporaryRenderTextureMaxUnusedFrames);
    GetModuleInterface<GUIServices>().CollectTextMeshes();
    CallPlayerLoopHook(hooks.canvasFitRootCanvases);
    if (InputManager* input = GetInput())
        input->ProcessInput();
    RunDelayedCalls(DelayedCallManager::kRunStartOfFrame);
    const TimeManager* time = GetTimeManager();
    if (time != nullptr && std::fabs(time->GetTimeScale()) < kZeroTimeScale)
        CallPlayerLoopHook(hooks.physicsZeroTimeStep);
    GetModuleInterface<PlatformServices>().DeliverPendingPlatformEvents();
}

// The managers exist from Behaviour's class start-up on; frames before it have no passes to run.
void RunBehaviourPass(BaseBehaviourManager* manager) {
    if (manager != nullptr)
        manager->Update();
}

void RunFixedStep(uint32_t stepIndex) {
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    if (stepIndex == 0)
        CallWorldHook(hooks.physicsRestorePoses);
    if (IAudio* audio = GetIAudio())
        audio->FixedUpdate();
    TimeInto(g_Timings.fixedBehaviourTicks, [] { RunBehaviourPass(GetFixedBehaviourManager()); });
    TimeInto(g_Timings.animationTicks, [&] {
        CallPlayerLoopHook(hooks.animatorFixedFirstPass);
        CallPlayerLoopHook(hooks.legacyAnimationUpdate);
    });
    TimeInto(g_Timings.physicsTicks, [&] {
        CallWorldHook(hooks.physicsFixedStep);
        CallPlayerLoopHook(hooks.physics2DFixedStep);
    });
    CallPlayerLoopHook(hooks.animatorFixedSecondPass);
    RunDelayedCalls(DelayedCallManager::kRunFixedStep);
}

// As many steps as the time manager fits into the frame; it bounds their number. The manager is
// looked up for every step, as a step runs scripts.
uint32_t RunFixedSteps() {
    uint32_t stepCount = 0;
    for (TimeManager* time = GetTimeManager(); time != nullptr && time->StepFixedTime();
         time = GetTimeManager())
        RunFixedStep(stepCount++);
    return stepCount;
}

// GUI input, the scripts' Update, animation and networking.
void RunUpdate() {
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    GUIServices& gui = GetModuleInterface<GUIServices>();
    gui.ProcessInputEvents();
    BuildSettings* build = GetBuildSettingsPtr();
    if (build != nullptr && build->GetUsesOnMouseEvents())
        GetModuleInterface<ScriptHostServices>().InvokeSendMouseEvents(gui.WasLastEventUsedByGUI() ? 1 : 0,
                                                                       1);
    CallPlayerLoopHook(hooks.navigationUpdate);
    TimeInto(g_Timings.behaviourTicks, [] { RunBehaviourPass(GetBehaviourManager()); });
    RunDelayedCalls(DelayedCallManager::kRunAfterUpdate);
    TimeInto(g_Timings.animationTicks, [&] {
        CallPlayerLoopHook(hooks.animatorFirstPass);
        CallPlayerLoopHook(hooks.legacyAnimationUpdate);
        CallPlayerLoopHook(hooks.animatorSecondPass);
    });
    UpdateNetworkManager(kNetworkManagerSlot);
    UpdateNetworkManager(kMasterServerInterfaceSlot);
}

// LateUpdate, audio, particles, renderers and canvases, up to rendering.
void RunLateUpdate(GfxDevice& device) {
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    ParticleServices& particles = GetModuleInterface<ParticleServices>();
    particles.BeginUpdateAll();
    TimeInto(g_Timings.behaviourTicks, [] { RunBehaviourPass(GetLateBehaviourManager()); });
    RunDelayedCalls(DelayedCallManager::kRunAfterUpdate);
    if (IAudio* audio = GetIAudio())
        audio->Update();
    particles.UpdateAllEmitters();
    if (device.IsValidState())
        CallWorldHook(hooks.physicsClothStep);
    particles.EndUpdateAll();
    GetModuleInterface<RenderLoopServices>().UpdateAllRenderers();
    TimeInto(g_Timings.skinningTicks, [&] {
        if (device.IsValidState())
            GetModuleInterface<RendererServices>().UpdateAllSkinnedMeshes(1, 0);
    });
    GetModuleInterface<PlatformServices>().DeliverNativeMessages();
    RunBehaviourPass(GetUpdateManager());
    IAudio* audio = GetIAudio();
    if (device.IsValidState() && audio != nullptr)
        audio->UpdateVideoTextures();
    CallPlayerLoopHook(hooks.canvasPlaceCameraCanvases);
    CallPlayerLoopHook(hooks.canvasWillRender);
    CallPlayerLoopHook(hooks.canvasPrepareWorldSpace);
    CallPlayerLoopHook(hooks.canvasPrepareCameraSpace);
}

// What the frame leaves behind is cleared once it is presented.
void RunFrameEnd(GfxDevice& device) {
    GetModuleInterface<RendererServices>().TruncateIntermediateRenderers(0);
    GetScreenManager().ApplyPendingRequests();
    if (InputManager* input = GetInput())
        input->ClearFrameState();
    GetModuleInterface<GUIServices>().ClearInputEventQueue();
    AdvanceFontFrameCounter();
    GetModuleInterface<ShaderServices>().UnloadQueuedShaderLang();
    GetMemoryManager().DoFrameUpkeep(false);
    GetModuleInterface<ScriptHostServices>().RunPendingFinalizers();
    GetModuleInterface<PlatformServices>().DeliverQueuedGameCenterCallback();
    device.ResetFrameStats();
}

} // namespace

bool PlayerLoop() {
    if (g_InsidePlayerLoop) {
        ReportLogMessage("PlayerLoop called recursively!", 0, "", 1666, kLogError, 0, 0);
        return true;
    }
    const PlayerLoopEntry entry;

    GfxDevice& device = GetGfxDevice();
    if (!device.IsValidState() && !device.HandleInvalidState()) {
        ReportLogMessage("Skipped frame because GfxDevice is in invalid state (device lost)", 0, "", 1682,
                         kLogMessage, 0, 0);
        return false;
    }

    RunFrameStart();
    g_Timings.fixedStepCount = RunFixedSteps();
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    CallWorldHook(hooks.physicsInterpolate);
    CallPlayerLoopHook(hooks.physics2DInterpolate);
    RunUpdate();
    RunLateUpdate(device);
    TimeInto(g_Timings.renderTicks, [&] {
        PlayerRender();
        if (DelayedCallManager* calls = GetDelayedCallManager())
            calls->Update(DelayedCallManager::kRunEndOfFrame);
        device.EndFrame();
        PresentFrame();
    });
    RunFrameEnd(device);
    return true;
}

void PlayerRender() {
    GfxDevice& device = GetGfxDevice();
    for (;;) {
        if (!device.IsInsideFrame())
            device.BeginFrame();
        if (device.IsValidState())
            break;
        if (!device.HandleInvalidState()) {
            ReportLogMessage("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0,
                             "", 1543, kLogMessage, 0, 0);
            return;
        }
    }
    RenderLoopServices& renderLoop = GetModuleInterface<RenderLoopServices>();
    renderLoop.RenderOffscreenCameras();
    renderLoop.RenderCameras();
    CallPlayerLoopHook(GetPlayerLoopHooks().canvasRenderOverlay);
    GetModuleInterface<GUIServices>().RepaintAll();
}

void PresentFrame() {
    GetGfxDevice().PresentFrame();
    g_Timings = {};
}

PlayerLoopTimings* GetPlayerLoopTimings() {
    return &g_Timings;
}

void SetPlayerPause(int32_t state) {
    if (state == g_PauseState || GetBuildSettingsPtr() == nullptr)
        return;
    if (IAudio* audio = GetIAudio())
        audio->SetPause(state != kPlayerRunning);
    if (TimeManager* time = GetTimeManager())
        time->SetResumeFlag();
    if (state == kPlayerPaused)
        GetScreenManager().SetCursorInsideWindow(false);
    g_PauseState = state;
    SendPlayerNotice(kOnApplicationPause, state == kPlayerPaused);
}

int32_t GetPlayerPause() {
    return g_PauseState;
}

void StorePlayerPauseState(int32_t state) {
    g_PauseState = state;
}

void SetPlayerFocus(bool focused) {
    BuildSettings* build = GetBuildSettingsPtr();
    if (build == nullptr)
        return;
    // Content built before focus notices existed does not expect them; decided once per run.
    static const bool s_SendFocusMessages =
        VersionStringToNumber("2.6.1f3") < static_cast<uint32_t>(build->GetVersionNumber());
    if (s_SendFocusMessages)
        SendPlayerNotice(kOnApplicationFocus, focused);
}

int32_t GetTargetFrameRate() {
    return g_TargetFrameRate;
}

void SetTargetFrameRate(int32_t rate) {
    g_TargetFrameRate = rate;
    GetModuleInterface<PlatformServices>().NotifyTargetFrameRate(rate);
}

void UpdateCursorInsideScreen() {
    InputManager* input = GetInput();
    if (input == nullptr)
        return;
    ScreenManager& screen = GetScreenManager();
    const float x = input->GetMousePositionX();
    const float y = input->GetMousePositionY();
    const bool inside = x >= 0.0f && x <= static_cast<float>(screen.GetWidth()) && y >= 0.0f &&
                        y <= static_cast<float>(screen.GetHeight());
    screen.SetCursorInsideWindow(inside);
}

void SetPlayerLoopTickSource(PlayerLoopTickSource source) {
    g_TickSource = source;
}

} // namespace Orvex
