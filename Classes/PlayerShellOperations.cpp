#include "Classes/PlayerShellOperations.h"

#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/track/TrackScripts.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Game/DemoScripts.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Serialize/LoadingServices.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Platform/Screenshots/Screenshot.h"
#include "Runtime/UI/Controls/UIControls.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Graphics/UIGraphics.h"

namespace Orvex {

void PlayerShellOperations::RegisterNativeModules() {
    RegisterEngineAssembly();
    RegisterGameScripts();
    // The canvas UI library: its layout classes, images and controls join its assembly, and
    // graphics mark layouts through it.
    OrvexEngine::UI::RegisterUIGraphics();
    OrvexEngine::UI::RegisterUIControls();
    OrvexEngine::UI::RegisterUIAssembly();
    Tovrel::Components::RegisterNetScripts();
    Game::RegisterStartupScripts();
    Game::RegisterGarageDataScripts();
    // The race's assemblies: its control with the display, cars and drivers it opens, then the track side.
    Game::RegisterRaceControlScripts();
    Game::RegisterRaceTrackScripts();
    Game::RegisterRaceHudDisplayScripts();
    // The lobby, with the shop it opens.
    Game::RegisterLobbyScripts();
}

void PlayerShellOperations::PrepareFrameRendering() {
    OrvexShellOperations::PrepareFrameRendering();
    m_FrameStart = GetMonotonicTimeSeconds();
    ++m_Frames;
    // Start-up is over: every install entry has run.
    if (m_Frames == 1)
        ReportDoorsLeftAtDefault(DoorCheck::AtStartup);
    // The first scene's objects started in the frame before.
    if (m_Frames == 2)
        ReportDoorsLeftAtDefault(DoorCheck::FirstScene);
    if (m_Frames == 1 && m_FirstFrameCall != nullptr)
        m_FirstFrameCall();
    if (m_Frames == m_ScreenshotFrame && !m_ScreenshotPath.empty())
        RequestScreenshot(m_ScreenshotPath, m_ScreenshotFactor);
    if (m_Frames == m_UnloadFrame) {
        PrintfConsole("Unloading the level before frame %lld\n", static_cast<long long>(m_Frames));
        GetModuleInterface<LoadingServices>().UnloadCurrentLevel();
    }
    if (m_Frames == m_FrameLimit)
        QuitAfterThisFrame();
    EndOnDamagedLevel();
}

// A level the game cannot read leaves it without the scene it asked for: the run ends, as a damaged
// "mainData" ends the start-up.
void PlayerShellOperations::EndOnDamagedLevel() {
    const EngineString& damaged = GetLoadedLevelState().damagedFile;
    if (damaged.empty() || m_ExitStatus != 0)
        return;
    PrintfConsole("The level file %s is damaged, quitting player!\n", damaged.c_str());
    m_ExitStatus = 1;
    if (InputManager* input = GetInputManager())
        input->SetShouldQuit(true);
}

// The quit request a script would make; the frame loop carries it out once the frame has run.
void PlayerShellOperations::QuitAfterThisFrame() {
    InputManager* input = GetInputManager();
    if (input == nullptr)
        return;
    ReportClosingStatistics();
    ReportScreenshot();
    input->SetShouldQuit(true);
}

// A run a script ends has its closing lines too, of the frame it quit in.
void PlayerShellOperations::EndRun() {
    if (!m_ClosingReported)
        ReportClosingStatistics();
}

void PlayerShellOperations::ReportClosingStatistics() {
    m_ClosingReported = true;
    if (const TimeManager* time = GetTimeManager())
        PrintfConsole("Frames: %lld, time: %.4f s, fixed delta: %.4f s, real time since start-up: %.4f s\n",
                      static_cast<long long>(m_Frames), time->GetCurTime(), time->GetFixedDeltaTime(),
                      time->GetRealtimeSinceStartup());
    const ScreenManager& screen = GetScreenManager();
    PrintfConsole("Presented: %lld frames at %dx%d\n", static_cast<long long>(m_Presented), screen.GetWidth(),
                  screen.GetHeight());
    const uint32_t* draws = m_LastFrame.deviceFrameStats;
    PrintfConsole(
        "Renderer: %d, last frame: %u draw calls, %u triangles, %u vertices, %u batches, frame time %.4f s\n",
        GetGfxDevice().GetRenderer(), draws[0], draws[1], draws[3], m_LastFrame.deviceCounters[0],
        m_LastFrameTime);
}

// After this frame's present the request has been taken; the file is whole once the store is done.
void PlayerShellOperations::ReportScreenshot() {
    if (m_ScreenshotPath.empty())
        return;
    // The first frame is rendered but never presented, so a run ending at the frame asked for has
    // nothing to capture.
    if (m_Frames <= m_ScreenshotFrame) {
        PrintfConsole("Screenshot: %s was not written: the run ends before frame %lld is presented\n",
                      m_ScreenshotPath.c_str(), static_cast<long long>(m_ScreenshotFrame));
        m_ExitStatus = 1;
        return;
    }
    ShutdownScreenshotStore();
    const int32_t bytes = GetFileLength(m_ScreenshotPath);
    if (bytes > 0) {
        PrintfConsole("Screenshot: %s, %d bytes\n", m_ScreenshotPath.c_str(), bytes);
        return;
    }
    PrintfConsole("Screenshot: %s was not written\n", m_ScreenshotPath.c_str());
    m_ExitStatus = 1;
}

// From the start of the frame's step to its present.
void PlayerShellOperations::NoteFrameStatistics(const PresentFrameRecord& record) {
    m_LastFrame = record;
    m_LastFrameTime = GetMonotonicTimeSeconds() - m_FrameStart;
}

void PlayerShellOperations::PresentDisplays() {
    OrvexShellOperations::PresentDisplays();
    ++m_Presented;
}

} // namespace Orvex
