/*
 * Tracks three sizes for the phone's screen: the system's, the one requested for rendering and the
 * one in use now. Width and height of the requested size are swapped whenever they contradict the
 * orientation, be it requested or reported by the system. The size in use follows from the
 * requested one, or from the system's where none is set, until a new back buffer reports its own.
 * One instance is made by InitScreenManager, installed as the engine's screen and removed by
 * CleanupScreenManager.
 */
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <utility>

namespace Orvex {

namespace {

constexpr int32_t kIdleTimerSleepTimeout = 15;
constexpr int32_t kNeverSleep = -1;

ScreenManagerIPhone* g_PhoneScreen = nullptr;

// Portrait at 1136 by 640 gives true, as 640 < 1136. A square size suits every orientation, and
// auto-rotation never conflicts.
bool DoesNotFollowAspect(int32_t orientation, int32_t width, int32_t height) {
    const bool portrait =
        orientation == ScreenManager::kPortrait || orientation == ScreenManager::kPortraitUpsideDown;
    const bool landscape =
        orientation == ScreenManager::kLandscapeLeft || orientation == ScreenManager::kLandscapeRight;
    return (portrait && height < width) || (landscape && width < height);
}

// The reported orientation turned a quarter when the size contradicts it.
int32_t CorrectOrientationToSize(int32_t orientation, uint32_t width, uint32_t height) {
    // Portrait reported with 1024 by 768 becomes landscape left, as 768 < 1024. Equal sides leave
    // the orientation alone.
    switch (orientation) {
    case ScreenManager::kPortrait:
        return height < width ? ScreenManager::kLandscapeLeft : orientation;
    case ScreenManager::kPortraitUpsideDown:
        return height < width ? ScreenManager::kLandscapeRight : orientation;
    case ScreenManager::kLandscapeLeft:
        return width < height ? ScreenManager::kPortraitUpsideDown : orientation;
    case ScreenManager::kLandscapeRight:
        return width < height ? ScreenManager::kPortrait : orientation;
    default:
        return orientation;
    }
}

} // namespace

void ScreenManagerIPhone::RequestResolution(int32_t width, int32_t height, int32_t fullscreen,
                                            int32_t refreshRate) {
    // The base keeps the request as it was made; only the copy in the record is turned below.
    ScreenManager::RequestResolution(width, height, fullscreen, refreshRate);
    m_Record.renderingWidth = width;
    m_Record.renderingHeight = height;
    if (width <= 0 || height <= 0)
        return;
    // Auto-rotation names no aspect of its own, so the actual orientation decides. With landscape
    // left requested, 640 by 960 is recorded as 960 by 640.
    const int32_t orientation = m_Record.requestedOrientation == kAutoRotation
                                    ? m_Record.actualOrientation
                                    : m_Record.requestedOrientation;
    if (DoesNotFollowAspect(orientation, width, height))
        std::swap(m_Record.renderingWidth, m_Record.renderingHeight);
}

ScreenManager::Resolution ScreenManagerIPhone::GetCurrentResolution() const {
    return {m_Record.currentWidth, m_Record.currentHeight, 60};
}

int32_t ScreenManagerIPhone::GetSleepTimeout() const {
    // The idle timer is only on or off, so the seconds are not kept: after setting 60 with the
    // timer enabled, this reads 15.
    return IsIdleTimerEnabled() ? kIdleTimerSleepTimeout : kNeverSleep;
}

void ScreenManagerIPhone::SetSleepTimeout(int32_t seconds) {
    SetIdleTimerEnabled(seconds != kNeverSleep);
}

float ScreenManagerIPhone::GetDPI() const {
    return GetDeviceDPI();
}

void ScreenManagerIPhone::RequestOrientation(int32_t orientation) {
    // Tested here as well as in the base, so that a refused value leaves the record untouched too.
    if (!IsOrientationRequestValid(orientation))
        return;
    ScreenManager::RequestOrientation(orientation);
    m_Record.requestedOrientation = orientation;
    MatchRenderingSizeToOrientation(orientation);
}

void ScreenManagerIPhone::SetScreenOrientation(int32_t) {
    PrintfConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

void ScreenManagerIPhone::SetSystemResolution(int32_t width, int32_t height, int32_t orientation) {
    m_Record.systemWidth = width;
    m_Record.systemHeight = height;
    m_Record.actualOrientation =
        CorrectOrientationToSize(orientation, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    // Needs the corrected orientation, and must run before the current size is taken from the
    // rendering size.
    MatchRenderingSizeToOrientation(m_Record.actualOrientation);
    // Each side falls back by itself: with a rendering size of -1 by -1, a 750 by 1334 system size
    // becomes the current one.
    m_Record.currentWidth = m_Record.renderingWidth > 0 ? m_Record.renderingWidth : width;
    m_Record.currentHeight = m_Record.renderingHeight > 0 ? m_Record.renderingHeight : height;
}

void ScreenManagerIPhone::SetRenderingResolution(int32_t width, int32_t height) {
    // Replaces what SetSystemResolution worked out; the requested rendering size is left as it
    // was.
    m_Record.currentWidth = width;
    m_Record.currentHeight = height;
}

void ScreenManagerIPhone::MatchRenderingSizeToOrientation(int32_t orientation) {
    if (m_Record.renderingWidth > 0 && m_Record.renderingHeight > 0 &&
        DoesNotFollowAspect(orientation, m_Record.renderingWidth, m_Record.renderingHeight))
        std::swap(m_Record.renderingWidth, m_Record.renderingHeight);
}

void InitScreenManager() {
    if (g_PhoneScreen != nullptr)
        return;
    g_PhoneScreen = new ScreenManagerIPhone();
    SetScreenManager(g_PhoneScreen);
}

void CleanupScreenManager() {
    if (g_PhoneScreen == nullptr)
        return;
    // Uninstalled before deletion, so that GetScreenManager never returns a destroyed screen.
    SetScreenManager(nullptr);
    delete g_PhoneScreen;
    g_PhoneScreen = nullptr;
}

ScreenManagerIPhone* GetScreenManagerIPhone() {
    // Null before InitScreenManager and after CleanupScreenManager, so callers must test it.
    return g_PhoneScreen;
}

} // namespace Orvex
