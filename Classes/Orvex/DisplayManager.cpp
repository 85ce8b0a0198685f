// Classes/Orvex/DisplayManager.cpp
#include "Classes/Orvex/DisplayManager.h"

#include "Classes/Orvex/DisplayConnection.h"
#include "Classes/Orvex/DisplayEntryPoints.h"
#include "Classes/Orvex/OrvexDisplaySurfaceGLES.h"
#include "Classes/Orvex/OrvexDisplaySurfaceMTL.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/AppFramework/Screen.h"

#include <algorithm>

namespace Orvex {
namespace {

// Never destroyed at exit: its connections' GL objects would outlive their contexts.
DisplayManager* g_Instance = nullptr;

// Notifications name their screen by address; only a screen the system lists is taken.
Screen* FindListedScreen(const void* object) {
    // The notification's object is only compared, never dereferenced, so an address the system no
    // longer lists is harmless and gives null.
    for (Screen* screen : Screen::GetScreens()) {
        if (screen == object)
            return screen;
    }
    return nullptr;
}

} // namespace

// Must come before the first Instance() call, which would create the manager itself and make this
// assertion fail.
void DisplayManager::Initialize() {
    if (g_Instance != nullptr)
        AssertionHandler::HandleFailure("[DisplayManager Initialize] called after creating handler");
    g_Instance = new DisplayManager();
}

// After Destroy the next call builds a new manager, which registers the listed screens again.
DisplayManager& DisplayManager::Instance() {
    if (g_Instance == nullptr)
        g_Instance = new DisplayManager();
    return *g_Instance;
}

// Ends the connections along with the manager, so references from Instance() or GetMainDisplay()
// must not be kept across it.
void DisplayManager::Destroy() {
    delete g_Instance;
    g_Instance = nullptr;
}

// The main display is looked up last because Find needs m_Displays filled. When the system lists
// no screens the main screen is registered by hand, so there is still one to find.
DisplayManager::DisplayManager() : m_Application(Application::GetShared()) {
    if (m_Application != nullptr) {
        NotificationCenter& center = m_Application->GetNotificationCenter();
        m_ConnectToken = center.AddObserver(UIScreenDidConnectNotification, nullptr,
                                            [this](const Notification& n) { ScreenDidConnect(n); });
        m_DisconnectToken = center.AddObserver(UIScreenDidDisconnectNotification, nullptr,
                                               [this](const Notification& n) { ScreenDidDisconnect(n); });
    }
    for (Screen* screen : Screen::GetScreens())
        RegisterScreen(*screen);
    if (m_Displays.empty())
        RegisterScreen(Screen::GetMainScreen());
    m_MainDisplay = Find(&Screen::GetMainScreen());
}

DisplayManager::~DisplayManager() {
    // The application may have ended first, taking its centre with it.
    if (m_Application != nullptr && m_Application == Application::GetShared()) {
        // Both observers capture this, so leaving them registered would let a later notification
        // call into a deleted manager.
        m_Application->GetNotificationCenter().RemoveObserver(m_ConnectToken);
        m_Application->GetNotificationCenter().RemoveObserver(m_DisconnectToken);
    }
}

// A screen that is already registered keeps its place in the list but gets a fresh connection,
// without its old view or surface.
void DisplayManager::RegisterScreen(Screen& screen) {
    auto connection = std::make_unique<DisplayConnection>(screen);
    for (auto& [key, existing] : m_Displays) {
        if (key != &screen)
            continue;
        // The main pointer moves to the new connection before the assignment below destroys the
        // old one, so it never dangles.
        if (m_MainDisplay == existing.get())
            m_MainDisplay = connection.get();
        existing = std::move(connection);
        return;
    }
    m_Displays.emplace_back(&screen, std::move(connection));
}

bool DisplayManager::IsDisplayAvailable(const void* screen) const {
    return Find(screen) != nullptr;
}

DisplayConnection* DisplayManager::GetDisplay(const void* screen) const {
    return Find(screen);
}

// A linear search on the address alone; null when nothing matches, which makes it usable with
// unchecked handles.
DisplayConnection* DisplayManager::Find(const void* screen) const {
    const auto found = std::find_if(m_Displays.begin(), m_Displays.end(),
                                    [screen](const auto& entry) { return entry.first == screen; });
    return found != m_Displays.end() ? found->second.get() : nullptr;
}

// Displays without a surface record are skipped, so the block can use the selected API's accessor
// without a null test. The block must not register or remove displays, as that would disturb the
// running loop.
void DisplayManager::EnumerateDisplays(const std::function<void(DisplayConnection&)>& block) const {
    for (const auto& entry : m_Displays) {
        if (entry.second->GetSurface() != nullptr)
            block(*entry.second);
    }
}

// Prepares the main display alone, unlike StartFrameRendering, and does nothing until its record
// exists.
void DisplayManager::PrepareFrameRendering() {
    if (OrvexSelectedRenderingAPI() == apiMetal) {
        if (OrvexDisplaySurfaceMTL* surface = m_MainDisplay->GetSurfaceMTL())
            PrepareFrameRenderingMTL(surface);
    } else if (OrvexDisplaySurfaceGLES* surface = m_MainDisplay->GetSurfaceGLES()) {
        PrepareFrameRenderingGLES(surface);
    }
}

void DisplayManager::StartFrameRendering() {
    if (OrvexSelectedRenderingAPI() == apiMetal)
        EnumerateDisplays([](DisplayConnection& display) { StartFrameRenderingMTL(display.GetSurfaceMTL()); });
    else
        EnumerateDisplays([](DisplayConnection& display) { StartFrameRenderingGLES(display.GetSurfaceGLES()); });
}

// Each display's frame is ended before the API's common teardown, which runs once after the loop.
void DisplayManager::TeardownRendering() {
    if (OrvexSelectedRenderingAPI() == apiMetal) {
        EnumerateDisplays([](DisplayConnection& display) { EndFrameRenderingMTL(display.GetSurfaceMTL()); });
        TeardownFrameRenderingMTL();
        return;
    }
    EnumerateDisplays([](DisplayConnection& display) { EndFrameRenderingGLES(display.GetSurfaceGLES()); });
    TeardownFrameRenderingGLES();
}

// Each display's pending resolution request is applied here too, right after its own frame is
// shown.
void DisplayManager::Present() {
    EnumerateDisplays([](DisplayConnection& display) { display.Present(); });
}

void DisplayManager::ScreenDidConnect(const Notification& notification) {
    Screen* screen = FindListedScreen(notification.object);
    if (screen == nullptr)
        return;
    // For a screen that is already known this replaces the connection, and the scripts' list is
    // rebuilt afterwards so that it includes the screen.
    RegisterScreen(*screen);
    UpdateDisplayListInOrvex();
}

void DisplayManager::ScreenDidDisconnect(const Notification& notification) {
    const auto found = std::find_if(m_Displays.begin(), m_Displays.end(),
                                    [&](const auto& entry) { return entry.first == notification.object; });
    // The main display outlives every screen change: the controller and the frame loop hold it.
    if (found != m_Displays.end() && found->second.get() != m_MainDisplay) {
        // Cameras have to leave the two buffers before the erase below, which destroys the
        // connection and its surface with them.
        if (const OrvexDisplaySurfaceBase* surface = found->second->GetSurface())
            RetargetCamerasFromDisplay(surface->engineColorBuffer, surface->engineDepthBuffer);
        m_Displays.erase(found);
    }
    // Runs after the erase so the removed screen is missing from the new list, and also runs when
    // nothing was removed.
    UpdateDisplayListInOrvex();
}

void DisplayManager::UpdateDisplayListInOrvex() {
    OrvexUpdateDisplayList();
}

} // namespace Orvex
