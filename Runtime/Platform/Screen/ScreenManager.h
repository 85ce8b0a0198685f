// Runtime/Platform/Screen/ScreenManager.h
#pragma once
#include <cstdint>
#include <vector>

namespace Orvex {

class LowerResBlitTexture;

// The engine's one authority on the size and orientation of the screen it renders to: the engine
// and the scripts ask it, request other resolutions and orientations through it, and requests made
// during a frame take effect when the frame applies them. This base is a screen of no pixels, for a
// player without a display; a platform derives its own.
class ScreenManager {
public:
    struct Resolution {
        int32_t width = 0;
        int32_t height = 0;
        int32_t refreshRate = 0;
    };

    // Orientations; auto-rotation exists for requests only.
    static constexpr int32_t kPortrait = 1;
    static constexpr int32_t kPortraitUpsideDown = 2;
    static constexpr int32_t kLandscapeLeft = 3;
    static constexpr int32_t kLandscapeRight = 4;
    static constexpr int32_t kAutoRotation = 5;
    // Bits of the orientations that auto-rotation may turn to.
    static constexpr uint32_t kAllowPortrait = 1;
    static constexpr uint32_t kAllowPortraitUpsideDown = 2;
    static constexpr uint32_t kAllowLandscapeLeft = 4;
    static constexpr uint32_t kAllowLandscapeRight = 8;

    ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // The virtual operations keep their fixed slot order; the window flag setter is slot 18.
    // Destroys the low-resolution blit texture unless engine clean-up has destroyed it already.
    virtual ~ScreenManager();
    // -1 leaves a value unchanged; full screen is 0 windowed, 1 full screen.
    virtual void RequestResolution(int32_t width, int32_t height, int32_t fullscreen, int32_t refreshRate);
    // True once for each request made since the last call.
    virtual bool ApplyPendingRequests();
    virtual bool SetResolutionImmediate(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate);
    virtual std::vector<Resolution> GetResolutions() const { return {}; }
    virtual Resolution GetCurrentResolution() const;
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool /*show*/) {}
    virtual bool IsCursorLocked() const { return false; }
    virtual void SetCursorLocked(bool /*locked*/) {}
    virtual bool IsWindowVisible() const { return true; }
    virtual void SetWindowVisible(bool /*visible*/) {}
    // Seconds of no input before the screen dims; -1 never.
    virtual int32_t GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int32_t /*seconds*/) {}
    virtual bool HasWindowFocus() const { return true; }
    virtual void SetWindowFocus(bool /*focused*/) {}
    virtual bool IsCursorInsideWindow() const { return m_CursorInsideWindow; }
    // The cursor's visibility is applied again, as it may differ inside and outside the window.
    virtual void SetCursorInsideWindow(bool inside);
    virtual int32_t GetWidth() const { return m_Width; }
    virtual int32_t GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullscreen() const { return m_Fullscreen; }
    // When true the player renders every camera twice, telling the device the pass.
    virtual bool IsStereoscopic() const { return false; }
    virtual bool IsStereoEyeSwapped() const { return false; }
    // Values outside 1 to 5 are refused with an error.
    virtual void RequestOrientation(int32_t orientation);
    virtual int32_t GetScreenOrientation() const { return m_CurrentOrientation; }
    virtual void SetScreenOrientation(int32_t orientation) { m_CurrentOrientation = orientation; }
    // Rounded to the nearest pixel.
    virtual void SetWindowSize(float width, float height);
    // Then asks the shell to rotate to the device's orientation when it allows that now.
    virtual void SetIsOrientationEnabled(uint32_t orientationBit, bool enabled);

    // Requests the pending resolution again, or the current one when none is pending, so that changed
    // quality values take effect.
    void ReapplyResolution();
    // Makes quality settings that changed call ReapplyResolution on the installed screen.
    static void ConnectQualitySettings();

    // Without permission the cursor is also unlocked.
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    uint32_t GetAllowedOrientations() const { return m_AllowedOrientations; }
    void SetAllowedOrientations(uint32_t orientationBits) { m_AllowedOrientations = orientationBits; }
    int32_t GetRequestedOrientation() const { return m_RequestedOrientation; }
    // Made on first use, hidden and never saved; lives as long as the manager, or until engine
    // clean-up destroys every object, after which the next call makes another.
    LowerResBlitTexture* GetLowerResBlitTexture();

protected:
    // Logs the refusal of a value outside 1 to 5.
    static bool IsOrientationRequestValid(int32_t orientation);

private:
    static constexpr int32_t kNoRequest = -1;

    int32_t m_RequestedWidth = kNoRequest;
    int32_t m_RequestedHeight = kNoRequest;
    int32_t m_RequestedFullscreen = kNoRequest;
    int32_t m_RequestedRefreshRate = kNoRequest;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_Fullscreen = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    uint32_t m_AllowedOrientations = 0;
    int32_t m_CurrentOrientation = kPortrait;
    int32_t m_RequestedOrientation = 0;
    // Held by instance ID: engine clean-up destroys every object, this one included.
    int32_t m_LowerResBlitTextureID = 0;
};

// The installed screen, or the base when none is.
ScreenManager& GetScreenManager();
// Not owned; null restores the base.
void SetScreenManager(ScreenManager* screen);

} // namespace Orvex
