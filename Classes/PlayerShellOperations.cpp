#include "Classes/PlayerShellOperations.h"

#include "Game/DemoScripts.h"
#include "OrvexEngine/EngineAssembly.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Serialize/LoadingServices.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Platform/Screenshot.h"

namespace Orvex {

void PlayerShellOperations::RegisterNativeModules() {
    RegisterEngineAssembly();
    RegisterGameScripts();
}

void PlayerShellOperations::PrepareFrameRendering() {
    OrvexShellOperations::PrepareFrameRendering();
    ++m_Frames;
    if (m_Frames == 1 && m_FirstFrameCall != nullptr)
        m_FirstFrameCall();
    if (m_Frames == 1 && !m_ScreenshotPath.empty())
        RequestScreenshot(m_ScreenshotPath, m_ScreenshotFactor);
    if (m_Frames == m_UnloadFrame) {
        PrintfConsole("Unloading the level before frame %lld\n", static_cast<long long>(m_Frames));
        GetModuleInterface<LoadingServices>().UnloadCurrentLevel();
    }
    if (m_Frames == m_FrameLimit)
        QuitAfterThisFrame();
}

// The quit request a script would make; the frame loop carries it out once the frame has run.
void PlayerShellOperations::QuitAfterThisFrame() {
    InputManager* input = GetInputManager();
    if (input == nullptr)
        return;
    if (const TimeManager* time = GetTimeManager())
        PrintfConsole("Frames: %lld, time: %.4f s, fixed delta: %.4f s, real time since start-up: %.4f s\n",
                      static_cast<long long>(m_Frames), time->GetCurTime(), time->GetFixedDeltaTime(),
                      time->GetRealtimeSinceStartup());
    const ScreenManager& screen = GetScreenManager();
    PrintfConsole("Presented: %lld frames at %dx%d\n", static_cast<long long>(m_Presented), screen.GetWidth(),
                  screen.GetHeight());
    const GfxDevice& device = GetGfxDevice();
    const GfxDeviceStats::DrawStats& draws = device.GetFrameStats().GetDraw();
    PrintfConsole(
        "Renderer: %d, last frame: %u draw calls, %u triangles, %u vertices, %u batches, frame time %.4f s\n",
        device.GetRenderer(), draws.calls, draws.triangles, draws.vertices, draws.batches,
        device.GetFrameStats().GetFrameTime());
    ReportScreenshot();
    input->SetShouldQuit(true);
}

// After this frame's present the request has been taken; the file is whole once the store is done.
void PlayerShellOperations::ReportScreenshot() {
    if (m_ScreenshotPath.empty())
        return;
    // The first frame is rendered but never presented, so a run of one frame has nothing to capture.
    if (m_Frames < 2) {
        PrintfConsole("Screenshot: %s was not written: the run ends before its first frame is presented\n",
                      m_ScreenshotPath.c_str());
        m_QuitStatus = 1;
        return;
    }
    ShutdownScreenshotStore();
    const int32_t bytes = GetFileLength(m_ScreenshotPath);
    if (bytes > 0) {
        PrintfConsole("Screenshot: %s, %d bytes\n", m_ScreenshotPath.c_str(), bytes);
        return;
    }
    PrintfConsole("Screenshot: %s was not written\n", m_ScreenshotPath.c_str());
    m_QuitStatus = 1;
}

void PlayerShellOperations::PresentDisplays() {
    OrvexShellOperations::PresentDisplays();
    ++m_Presented;
}

} // namespace Orvex
