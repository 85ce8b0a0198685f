// Platform/AppFramework/Screen.h
#pragma once
#include "Platform/AppFramework/Geometry.h"
#include "Platform/AppFramework/MessageTarget.h"

#include <optional>
#include <vector>

namespace Orvex {

extern const char* const UIScreenDidConnectNotification;
extern const char* const UIScreenDidDisconnectNotification;

// A display the application can show windows on: its bounds in points, its scale (pixels per
// point) and its modes (pixel sizes). The main screen always exists; external screens are connected
// by the back end, which posts UIScreenDidConnectNotification / UIScreenDidDisconnectNotification
// (object = the screen) on the shared application's centre. It answers "nativeScale",
// "preferredMode" and "overscanCompensation" only where they are declared available.
class Screen : public MessageTarget {
public:
    struct Mode {
        Size size;
        bool operator==(const Mode&) const = default;
    };

    // Bounds (0, 0, points), scale and native scale as given, preferred and current mode of the
    // pixel size; "nativeScale", "preferredMode" and "overscanCompensation" answered.
    Screen(Size points, float scale);

    // Headless defaults until configured: 375 x 667 points at scale 2.
    static Screen& GetMainScreen();
    // The main screen first, then the connected ones in the order they were connected.
    static std::vector<Screen*> GetScreens();
    // Back ends only: lists the screen and posts the notification.
    static void Connect(Screen& screen);
    static void Disconnect(Screen& screen);
    static bool IsConnected(const Screen& screen);

    // Sets bounds, both scales and both modes as the constructor does.
    void Configure(Size points, float scale);
    // Declared unavailable, the screen stops answering the message (an older system's screen).
    void SetAnswersNativeScale(bool answers);
    void SetAnswersPreferredMode(bool answers);
    void SetAnswersOverscanCompensation(bool answers);

    Rect GetBounds() const { return m_Bounds; }
    void SetBounds(const Rect& bounds) { m_Bounds = bounds; }
    float GetScale() const { return m_Scale; }
    bool HasNativeScale() const { return RespondsTo("nativeScale"); }
    float GetNativeScale() const { return m_NativeScale; }
    void SetNativeScale(float scale) { m_NativeScale = scale; }
    // The native scale where the screen answers it, else the scale.
    float GetEffectiveScale() const { return HasNativeScale() ? m_NativeScale : m_Scale; }

    const std::optional<Mode>& GetCurrentMode() const { return m_CurrentMode; }
    void SetCurrentMode(const std::optional<Mode>& mode) { m_CurrentMode = mode; }
    const std::optional<Mode>& GetPreferredMode() const { return m_PreferredMode; }
    void SetPreferredMode(const std::optional<Mode>& mode) { m_PreferredMode = mode; }

    int GetOverscanCompensation() const { return m_OverscanCompensation; }
    void SetOverscanCompensation(int compensation) { m_OverscanCompensation = compensation; }

    // The X11 window showing this screen on the desktop; 0 headless.
    unsigned long GetNativeWindow() const { return m_NativeWindow; }
    void SetNativeWindow(unsigned long window) { m_NativeWindow = window; }

private:
    void SetAnswers(const char* selector, bool answers);

    Rect m_Bounds;
    float m_Scale = 1.0f;
    float m_NativeScale = 1.0f;
    std::optional<Mode> m_CurrentMode;
    std::optional<Mode> m_PreferredMode;
    int m_OverscanCompensation = 0;
    unsigned long m_NativeWindow = 0;
};

} // namespace Orvex
