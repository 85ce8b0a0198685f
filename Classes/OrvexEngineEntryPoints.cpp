/*
 * Drives the engine from process start to exit through flat functions that the shell calls in a
 * fixed order. OrvexEarlyProcessInit and OrvexPreInitEngine prepare the process, OrvexStartEngine
 * brings the engine up without graphics, OrvexStartGraphics adds the device, and
 * OrvexLoadFirstScene needs that device. Each frame then takes input and runs one player loop
 * step, both held back while the player is not running. Finished frames travel the other way, from
 * the device through PresentFrameToAppShell to the controller. Failed start steps and a quit
 * request end the process here instead of returning to the caller.
 */
#include "Classes/OrvexEngineEntryPoints.h"

#include "Classes/Orvex/DisplayEntryPoints.h"
#include "Classes/OrvexAppController.h"
#include "Classes/ShellOperations.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/SystemLog.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/GfxDevice/GLES/GLExtensions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptHostServices.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/PlayerLoop/PlayerLoop.h"
#include "Runtime/PlayerLoop/PlayerStartup.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace Orvex {

namespace {

// Reads as all zeros until OrvexEarlyProcessInit has run, so a version test made earlier answers
// as if on an older system.
OrvexSystemFlags s_SystemFlags = {};
// The display's refreshes a second, which the display link's interval counts in.
constexpr float kRefreshRate = 60.0f;
// Set by OrvexStepFramesInEveryRun and not cleared again here: fixed stepping then lasts for the
// rest of the process.
bool s_StepFramesInEveryRun = false;

} // namespace

void ExitWithStartFailure(const char* text) {
    PrintfConsole("   %s\n", text);
    std::exit(1);
}

const OrvexSystemFlags& GetOrvexSystemFlags() {
    return s_SystemFlags;
}

int OrvexSystemLogHook(ConsoleOutputKind, const char* format, va_list arguments) {
    SystemLog::WriteV(format, arguments);
    return 0;
}

// Must run before any library reads its configuration folder, because the environment is changed
// here. The crash reporter goes in first, ahead of the other set-up.
void OrvexEarlyProcessInit() {
    GetShellOperations().InstallCrashReporter();
    for (uint8_t& capability : s_SystemFlags.capabilities)
        capability = 1;
    // Each flag means "this version or later", so they add up: on 8.1 the flags for 6.0, 7.0, 8.0
    // and 8.1 are 1 and the one for 8.2 is 0.
    const DeviceRecord& device = DeviceRecord::GetCurrent();
    s_SystemFlags.isOS60OrLater = device.CompareSystemVersion("6.0") >= 0;
    s_SystemFlags.isOS70OrLater = device.CompareSystemVersion("7.0") >= 0;
    s_SystemFlags.isOS80OrLater = device.CompareSystemVersion("8.0") >= 0;
    s_SystemFlags.isOS81OrLater = device.CompareSystemVersion("8.1") >= 0;
    s_SystemFlags.isOS82OrLater = device.CompareSystemVersion("8.2") >= 0;

    // Standard output that cannot tell its position is a pipe or nothing: nobody reads it there.
    // Asking needs no write, so the terminal gets no empty line.
    if (std::ftell(stdout) < 0)
        SetLogConsoleHook(OrvexSystemLogHook);

    // Libraries that keep configuration write into the application's own documents, never the
    // user's home.
    const std::string documents = GetDocumentsFolder();
    if (!documents.empty()) {
        // The last argument makes setenv replace a value inherited from the user's environment;
        // with 0 the user's own folder would win. setenv copies the text, so the local string may
        // go afterwards.
        setenv("XDG_CONFIG_HOME", documents.c_str(), 1);
    } else {
        // Nor does the graphics library keep its shader cache anywhere else.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        PrintfConsole("No application folder: neither XDG_DATA_HOME nor HOME names an absolute folder "
                      "that can be used, so preferences, caches and crash reports are not kept\n");
    }
    GetShellOperations().LookUpGameControllerFramework();
}

// The runtime comes up before anything is stored or registered on it. The bindings must be in
// place before OrvexMain starts the scripting runtime, which follows directly. OrvexMain takes a
// result other than 1 as failure.
int OrvexPreInitEngine(int argc, char** argv) {
    RuntimeInitialize(true);
    StoreCommandLine(argc, argv);
    // The scripting API's internal calls, registered when the managed runtime starts.
    InstallEngineInternalCalls();
    InstallDisplayBindings();
    return 1;
}

// The managed runtime gets its folder, "Managed" inside the data folder, before the engine
// initialises.
void OrvexStartEngine(const char* bundlePath, const char* dataFolder) {
    const std::string managedFolder = AppendPathName(dataFolder, "Managed");
    if (!ScriptingSetDataDirectory(managedFolder.c_str()))
        ExitWithStartFailure("managed runtime could not start on its data folder");
    if (!PlayerInitEngineNoGraphics(dataFolder, bundlePath))
        ExitWithStartFailure("engine intialization failed");
    // The settings are asked for after the engine has initialised. Without them the screen keeps
    // the orientation state it had.
    if (const PlayerSettings* settings = GetPlayerSettingsPtr())
        ApplyStartOrientation(*settings);
}

// Builds the mask by setting one bit for each permitted direction; with none permitted the mask is
// 0 and is passed on as such. The mask is set before the request, and also when the request is for
// one fixed orientation.
void ApplyStartOrientation(const PlayerSettings& settings) {
    uint32_t allowed = 0;
    allowed |= settings.m_AllowedAutorotateToPortrait ? ScreenManager::kAllowPortrait : 0;
    allowed |= settings.m_AllowedAutorotateToPortraitUpsideDown ? ScreenManager::kAllowPortraitUpsideDown : 0;
    allowed |= settings.m_AllowedAutorotateToLandscapeRight ? ScreenManager::kAllowLandscapeRight : 0;
    allowed |= settings.m_AllowedAutorotateToLandscapeLeft ? ScreenManager::kAllowLandscapeLeft : 0;
    ScreenManager& screen = GetScreenManager();
    screen.SetAllowedOrientations(allowed);
    screen.RequestOrientation(RequestedOrientationFromSetting(settings.m_DefaultScreenOrientation));
}

// Not a plain "add one": settings 0 and 1 become 1 and 2, but the last two fixed ones cross over,
// 2 becoming 4 and 3 becoming 3. Setting 4 takes the default branch and gives 5.
int32_t RequestedOrientationFromSetting(int32_t defaultScreenOrientation) {
    switch (defaultScreenOrientation) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 3;
    default:
        // Auto-rotation, also for a value no orientation has: requesting nothing would leave the
        // launch without any orientation to start in.
        return 5;
    }
}

// The controller hears of the device after it exists and before the engine's own graphics start.
// Sensors and input follow once both have succeeded, so a failed start never reaches them.
void OrvexStartGraphics() {
    ShellOperations& shell = GetShellOperations();
    if (!shell.InitializeGfxDevice())
        ExitWithStartFailure("gfx device intialization failed");
    CallbackGfxInitedShim();
    if (!PlayerInitEngineGraphics())
        ExitWithStartFailure("gfx intialization failed");
    shell.StartMotionSensors();
    shell.InitializeInput();
}

// Frame statistics begin after the scene has started. PresentFrameToAppShell later reads its draw
// counts from these device statistics.
void OrvexLoadFirstScene() {
    PlayerStartFirstScene();
    GetGfxDevice().BeginFrameStats();
}

void OrvexSetFocus(int focused) {
    SetPlayerFocus(focused != 0);
}

// Any value but 0 pauses. Preferences are synced on resuming as well as on pausing.
void SetPlayerPausedForModalView(int paused) {
    SetPlayerPause(paused ? kPlayerPaused : kPlayerRunning);
    GetModuleInterface<PlayerPrefs>().Sync();
}

bool OrvexIsPaused() {
    return GetPlayerPause() == kPlayerPaused;
}

// Order matters: the finalizers still need the module registry and the runtime, so RuntimeCleanup,
// which undoes the start made in OrvexPreInitEngine, stays last.
void OrvexShutdownEngine() {
    PlayerCleanup();
    // Nothing runs managed code after this: the records the scripts' wrappers hold go back here.
    GetModuleInterface<ScriptHostServices>().RunAllFinalizersAtExit();
    RuntimeCleanup();
}

// Sensors are sampled before touches, and neither is read unless the player is running.
void OrvexUpdateInput() {
    if (GetPlayerPause() != kPlayerRunning)
        return;
    ShellOperations& shell = GetShellOperations();
    shell.UpdateMotionSensors();
    shell.UpdateTouchesForFrame();
}

void OrvexPlayerLoopStep() {
    if (GetPlayerPause() != kPlayerRunning)
        return;
    // Gives game time a fixed step in seconds: a target of 30 has interval 2, so the step is 2 /
    // 60, about 0.033. It is set again before each frame, so a changed target rate takes effect on
    // the next one.
    if (!IsInteractiveRun() || s_StepFramesInEveryRun) {
        if (TimeManager* time = GetTimeManager())
            time->SetFrameStep(OrvexFrameIntervalForRate(OrvexTargetFrameRate()) / kRefreshRate);
    }
    PlayerLoop();
    // Checked after the loop, so a quit asked for by a script in this frame is acted on at once
    // and no further frame runs.
    const InputManager* input = GetInputManager();
    if (input != nullptr && input->ShouldQuit()) {
        // Read first: the shutdown may take the shell's state with it.
        GetShellOperations().EndRun();
        const int status = GetShellOperations().GetExitStatus();
        OrvexShutdownEngine();
        std::exit(status);
    }
}

void OrvexStepFramesInEveryRun() {
    s_StepFramesInEveryRun = true;
}

// Runs a frame even while paused. It neither sets the fixed step nor looks at the quit request, so
// it does not end the process itself.
void OrvexPlayerLoopStepForced() {
    PlayerLoop();
}

int32_t OrvexTargetFrameRate() {
    const int32_t rate = GetTargetFrameRate();
    if (rate <= 0)
        return 30;
    return rate > 60 ? 60 : rate;
}

// Rounds down to whole refreshes, so the real rate can exceed the one asked for: 45 gives 60 / 45
// = 1.33, hence 1, which is 60 frames a second, and 25 gives 2.4, hence 2, which is 30. A rate of
// 120 would give 0 and is raised to 1.
int OrvexFrameIntervalForRate(int32_t rate) {
    if (rate < 1)
        return 1;
    const int interval = static_cast<int>(kRefreshRate / static_cast<float>(rate));
    return interval < 1 ? 1 : interval;
}

// The assertion ties the record to the timings' layout: the fourteen words must end exactly where
// fixedStepCount begins. A field added before that count stops the build instead of shifting the
// copied words.
void PresentFrameToAppShell() {
    static_assert(offsetof(PlayerLoopTimings, fixedStepCount) == sizeof(PresentFrameRecord::timingWords));
    const PlayerLoopTimings& timings = *GetPlayerLoopTimings();
    const GfxDeviceStats::DrawStats& draws = GetGfxDevice().GetFrameStats().GetDraw();
    // Splits a 64-bit time into two words: 0x100000002 gives low 2 and high 1.
    const auto low = [](uint64_t value) { return static_cast<uint32_t>(value); };
    const auto high = [](uint64_t value) { return static_cast<uint32_t>(value >> 32); };
    PresentFrameRecord record = {
        {},
        {draws.calls, draws.triangles, draws.trianglesSecond, draws.vertices},
        timings.fixedStepCount,
        {draws.batches, draws.batchedCalls, draws.batchedTriangles, draws.batchedVertices,
         low(draws.drawTicks), high(draws.drawTicks), low(draws.batchTicks), high(draws.batchTicks),
         draws.gpuSkinnedMeshes, draws.gpuSkinnedVertices},
    };
    // Copies the leading timing words as raw bytes, whatever their types. The record lives on this
    // stack frame, so a receiver that wants to keep it must copy it.
    std::memcpy(record.timingWords, &timings, sizeof(record.timingWords));
    CallbackPresentShim(&record);
}

bool IsGLExtensionSupported(const char* name) {
    const char* extensions = GetGLExtensionsString();
    if (extensions == nullptr || name == nullptr)
        return false;
    const std::string_view wanted(name);
    if (wanted.empty() || wanted.find(' ') != std::string_view::npos)
        return false;
    // A hit counts only when bounded by a blank or an end of the string. Looking for "GL_A" in
    // "GL_AB GL_A", the hit at 0 is followed by "B" and is passed over, and the one at 6 ends the
    // string and is accepted.
    const std::string_view all(extensions);
    for (size_t found = all.find(wanted); found != std::string_view::npos;
         found = all.find(wanted, found + 1)) {
        const size_t end = found + wanted.size();
        if ((found == 0 || all[found - 1] == ' ') && (end == all.size() || all[end] == ' '))
            return true;
    }
    return false;
}

// Answers 0 without settings, which a caller cannot tell from a stored 0.
int32_t OrvexAccelerometerFrequency() {
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings ? settings->m_AccelerometerFrequency : 0;
}

int32_t OrvexTargetResolutionSetting() {
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings ? settings->m_TargetResolution : 0;
}

} // namespace Orvex
