// Classes/PlayerShellOperations.h
#pragma once
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/OrvexShellOperations.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Orvex {

// The player program's shell: registers the engine's and the game's script assemblies, counts the
// frames it presents, keeps the last finished frame's statistics, and, when asked to, unloads the
// current level before a given frame, captures a given frame (the first unless told) to a PNG file, runs a call at the
// first frame and ends the run after a given number of frames, or once a level file is found damaged.
class PlayerShellOperations : public OrvexShellOperations {
public:
    // A limit of 0 runs until the application terminates; an unload frame of 0 unloads nothing.
    PlayerShellOperations(int64_t frameLimit, int64_t unloadFrame)
        : m_FrameLimit(frameLimit), m_UnloadFrame(unloadFrame) {}

    // Captured at the present of the frame given, counted from 1; the run's summary says what was
    // written.
    void SetScreenshot(std::string path, int32_t factor, int64_t frame) {
        m_ScreenshotPath = std::move(path);
        m_ScreenshotFactor = factor;
        m_ScreenshotFrame = frame;
    }
    // Run at the start of the first frame: the first level never raises the level-loaded event, and
    // by then it and the script host are up.
    void SetFirstFrameCall(void (*call)()) { m_FirstFrameCall = call; }

    void RegisterNativeModules() override;
    void PrepareFrameRendering() override;
    void NoteFrameStatistics(const PresentFrameRecord& record) override;
    void PresentDisplays() override;
    // 1 when the screenshot asked for was not written, or a level file was damaged.
    int GetExitStatus() const override { return m_ExitStatus; }
    void EndRun() override;

private:
    void QuitAfterThisFrame();
    void EndOnDamagedLevel();
    // The frame count and time, the frames presented and the last frame's draws.
    void ReportClosingStatistics();
    void ReportScreenshot();

    int64_t m_FrameLimit;
    int64_t m_UnloadFrame;
    int64_t m_Frames = 0;
    int64_t m_Presented = 0;
    // The device's reset at the end of each frame would leave the closing line only zeros.
    PresentFrameRecord m_LastFrame = {};
    double m_FrameStart = 0.0;
    double m_LastFrameTime = 0.0;
    std::string m_ScreenshotPath;
    int32_t m_ScreenshotFactor = 1;
    int64_t m_ScreenshotFrame = 1;
    void (*m_FirstFrameCall)() = nullptr;
    int m_ExitStatus = 0;
    bool m_ClosingReported = false;
};

} // namespace Orvex
