/*
 * Keeps the engine's screen state and defers resolution changes: a request is only recorded, and
 * ApplyPendingRequests later carries it out through the virtual SetResolutionImmediate and clears
 * it. Global access goes through one pointer that is not owned, with a lasting base object
 * standing in when it is null. Quality settings and touch input ask for the screen at the moment
 * they need it, so they follow a change of the installed one.
 */
#include "Runtime/Platform/Screen/ScreenManager.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Input/TouchScreenSize.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Platform/Screen/LowerResBlitTexture.h"
#include "Runtime/Platform/Screen/ScreenRotation.h"

namespace Orvex {

namespace {

// Never destroyed: its blit texture is an engine object, gone with the engine's clean-up, and
// the object map it would be looked up in may be gone before static destruction.
ScreenManager& NoDisplay() {
    static ScreenManager* screen = new ScreenManager;
    return *screen;
}

ScreenManager* g_Screen = nullptr;

// Touch input, below this layer, sees the installed screen's size through this.
class InstalledScreenSize final : public TouchScreenSize {
public:
    int32_t GetWidth() const override { return GetScreenManager().GetWidth(); }
    int32_t GetHeight() const override { return GetScreenManager().GetHeight(); }
};

// ID 0 stands for no texture. The map is searched under its lock, and an ID whose object is gone
// or is of another type gives null.
LowerResBlitTexture* FindLoadedTexture(int32_t instanceID) {
    if (instanceID == 0)
        return nullptr;
    LockObjectIDMapMutex();
    Object* object = FindObjectInIDMapLocked(instanceID);
    UnlockObjectIDMapMutex();
    return dynamic_cast<LowerResBlitTexture*>(object);
}

} // namespace

ScreenManager::~ScreenManager() {
    DestroySingleObject(FindLoadedTexture(m_LowerResBlitTextureID));
}

void ScreenManager::RequestResolution(int32_t width, int32_t height, int32_t fullscreen,
                                      int32_t refreshRate) {
    // Only recorded here. A second request before the next apply replaces all four values of the
    // first.
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullscreen = fullscreen;
    m_RequestedRefreshRate = refreshRate;
}

void ScreenManager::ReapplyResolution() {
    // The pending values are sent through the virtual call again, so a derived screen works them
    // out afresh.
    if (m_RequestedWidth != kNoRequest && m_RequestedHeight != kNoRequest) {
        RequestResolution(m_RequestedWidth, m_RequestedHeight, m_RequestedFullscreen, m_RequestedRefreshRate);
        return;
    }
    const Resolution current = GetCurrentResolution();
    RequestResolution(current.width, current.height, IsFullscreen() ? 1 : 0, current.refreshRate);
}

void ScreenManager::ConnectQualitySettings() {
    // Captures no screen: the one installed when the callback runs is used, even if it was
    // replaced since.
    QualitySettings::GetTargets().reapplyScreenMode = [] { GetScreenManager().ReapplyResolution(); };
}

bool ScreenManager::ApplyPendingRequests() {
    // A size request needs both dimensions. After a request of 1280, 720, 1, 60 this calls
    // SetResolutionImmediate(1280, 720, true, 60), clears all four values and returns true; the
    // next call returns false.
    if (m_RequestedWidth != kNoRequest && m_RequestedHeight != kNoRequest) {
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedFullscreen == 1,
                               m_RequestedRefreshRate);
        m_RequestedWidth = kNoRequest;
        m_RequestedHeight = kNoRequest;
        m_RequestedFullscreen = kNoRequest;
        m_RequestedRefreshRate = kNoRequest;
        return true;
    }
    if (m_RequestedFullscreen == kNoRequest)
        return false;
    const bool fullscreen = m_RequestedFullscreen == 1;
    // A request for full screen alone, such as -1, -1, 1, -1, keeps the present size. If the mode
    // already matches, nothing is set, yet the request still counts as handled and returns true.
    if (fullscreen != IsFullscreen())
        SetResolutionImmediate(GetWidth(), GetHeight(), fullscreen, 0);
    m_RequestedFullscreen = kNoRequest;
    return true;
}

bool ScreenManager::SetResolutionImmediate(int32_t, int32_t, bool, int32_t) {
    return false;
}

ScreenManager::Resolution ScreenManager::GetCurrentResolution() const {
    return {GetWidth(), GetHeight(), 0};
}

void ScreenManager::SetCursorInsideWindow(bool inside) {
    m_CursorInsideWindow = inside;
    SetShowCursor(GetShowCursor());
}

bool ScreenManager::IsOrientationRequestValid(int32_t orientation) {
    if (orientation >= kPortrait && orientation <= kAutoRotation)
        return true;
    const std::string message =
        Format("Screen orientation %d requested; it must lie between 1 and 5", orientation);
    ReportLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogError, 0, 0);
    return false;
}

void ScreenManager::RequestOrientation(int32_t orientation) {
    if (IsOrientationRequestValid(orientation))
        m_RequestedOrientation = orientation;
}

void ScreenManager::SetWindowSize(float width, float height) {
    // The cast drops the fraction, so adding a half first rounds sizes from zero up: 319.6 becomes
    // 320.1, then 320.
    m_Width = static_cast<int32_t>(width + 0.5f);
    m_Height = static_cast<int32_t>(height + 0.5f);
}

void ScreenManager::SetIsOrientationEnabled(uint32_t orientationBit, bool enabled) {
    if (enabled)
        m_AllowedOrientations |= orientationBit;
    else
        m_AllowedOrientations &= ~orientationBit;
    // Comes after the mask has changed, so the attempt is made with the new set of orientations in
    // place.
    GetModuleInterface<ScreenRotation>().AttemptRotation();
}

void ScreenManager::SetAllowCursorLock(bool allow) {
    m_AllowCursorLock = allow;
    if (!allow)
        SetCursorLocked(false);
}

LowerResBlitTexture* ScreenManager::GetLowerResBlitTexture() {
    // The texture is looked up by ID on each call, as a kept pointer would dangle once engine
    // clean-up had destroyed the object.
    if (LowerResBlitTexture* texture = FindLoadedTexture(m_LowerResBlitTextureID))
        return texture;
    LowerResBlitTexture* texture = LowerResBlitTexture::CreateHidden();
    // A failed creation stores 0, so the next call tries again.
    m_LowerResBlitTextureID = texture != nullptr ? texture->GetInstanceID() : 0;
    return texture;
}

ScreenManager& GetScreenManager() {
    // Callers get a usable reference even before a screen is installed or after it is removed.
    return g_Screen != nullptr ? *g_Screen : NoDisplay();
}

void SetScreenManager(ScreenManager* screen) {
    g_Screen = screen;
    // Never destroyed, as touches may still be read while statics go.
    static InstalledScreenSize* const installed = new InstalledScreenSize;
    // The same adapter is installed each time, also for a null screen, when it reports the base's
    // size.
    InstallModuleInterface<TouchScreenSize>(installed);
}

} // namespace Orvex
