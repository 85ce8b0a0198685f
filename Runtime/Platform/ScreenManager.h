// Runtime/Platform/ScreenManager.h
#pragma once
#include <cstdint>

namespace Orvex {

// The one screen of the player: its size, whether the cursor is inside it, and display changes
// requested during a frame, which take effect when the frame applies them. This base is a screen of
// no pixels with nothing pending, for a player without a display.
class ScreenManager {
public:
    ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;
    virtual ~ScreenManager() = default;

    virtual int32_t GetWidth() const { return 0; }
    virtual int32_t GetHeight() const { return 0; }
    virtual void SetCursorInsideWindow(bool inside) { m_CursorInsideWindow = inside; }
    bool IsCursorInsideWindow() const { return m_CursorInsideWindow; }
    // Applies a resolution, full-screen or orientation request made since the last call; true when
    // one was applied.
    virtual bool ApplyPendingChanges() { return false; }

private:
    bool m_CursorInsideWindow = false;
};

ScreenManager& GetScreenManager();
// Not owned; null restores the base.
void SetScreenManager(ScreenManager* screen);

} // namespace Orvex
