// Runtime/Platform/Screen/ScreenManagerIPhone.h
#pragma once
// The phone's screen: the shell reports the screen's real size and orientation and the surface it
// renders to; a requested rendering size always follows the aspect of the orientation, and the
// shell reads it when it next makes its surface.
#include "Runtime/Platform/Screen/ScreenManager.h"

#include <cstdint>

namespace Orvex {

class ScreenManagerIPhone : public ScreenManager {
public:
    // What the shell's entry points read.
    struct Record {
        int32_t systemWidth = 0;
        int32_t systemHeight = 0;
        // Answered as the screen's width and height.
        int32_t currentWidth = 0;
        int32_t currentHeight = 0;
        // A size waiting for the shell; 0 or less means none.
        int32_t renderingWidth = -1;
        int32_t renderingHeight = -1;
        // As last reported, corrected to the reported size.
        int32_t actualOrientation = 0;
        int32_t requestedOrientation = 0;
    };

    void RequestResolution(int32_t width, int32_t height, int32_t fullscreen, int32_t refreshRate) override;
    // The size takes effect through the shell, which reads the rendering size.
    bool SetResolutionImmediate(int32_t, int32_t, bool, int32_t) override { return true; }
    Resolution GetCurrentResolution() const override;
    // 15 while the system's idle timer runs.
    int32_t GetSleepTimeout() const override;
    // -1 stops the system's idle timer; any other value starts it.
    void SetSleepTimeout(int32_t seconds) override;
    int32_t GetWidth() const override { return m_Record.currentWidth; }
    int32_t GetHeight() const override { return m_Record.currentHeight; }
    float GetDPI() const override;
    void RequestOrientation(int32_t orientation) override;
    int32_t GetScreenOrientation() const override { return m_Record.actualOrientation; }
    // Orientation changes go through RequestOrientation; this only prints a reminder.
    void SetScreenOrientation(int32_t orientation) override;

    // The main view's size in pixels and its orientation, each time its surface changes size.
    void SetSystemResolution(int32_t width, int32_t height, int32_t orientation);
    // The size of the surface just made the back buffer.
    void SetRenderingResolution(int32_t width, int32_t height);
    const Record& GetRecord() const { return m_Record; }

private:
    // Swaps the rendering size when it is set and does not follow the orientation's aspect.
    void MatchRenderingSizeToOrientation(int32_t orientation);

    Record m_Record;
};

// The phone's screen manager made at engine start-up before graphics and installed as the screen;
// cleanup deletes it and restores the base.
void InitScreenManager();
void CleanupScreenManager();
// Null before InitScreenManager and after CleanupScreenManager.
ScreenManagerIPhone* GetScreenManagerIPhone();

} // namespace Orvex
