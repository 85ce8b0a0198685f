// Classes/Orvex/DisplayManager.h
#pragma once
#include "Platform/AppFramework/NotificationCenter.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orvex {

class Application;
class DisplayConnection;
class Screen;

// Keeps one connection per connected screen, follows screens connecting and disconnecting, runs
// the per-frame display hooks and hands the display list to the scripts. Main thread only.
class DisplayManager {
public:
    // Makes the process's manager; a second call stops the program and keeps the first.
    static void Initialize();
    // The manager, made on first use.
    static DisplayManager& Instance();
    // Ends the manager and its connections, so tests start again from the screens of the moment.
    static void Destroy();

    ~DisplayManager();
    DisplayManager(const DisplayManager&) = delete;
    DisplayManager& operator=(const DisplayManager&) = delete;

    // A screen registered again gets a new connection in place of its old one.
    void RegisterScreen(Screen& screen);
    size_t DisplayCount() const { return m_Displays.size(); }
    DisplayConnection* GetMainDisplay() const { return m_MainDisplay; }
    // Screens are only compared, never dereferenced: a screen handle from a script may name none.
    bool IsDisplayAvailable(const void* screen) const;
    DisplayConnection* GetDisplay(const void* screen) const;
    // Displays without a surface record are skipped.
    void EnumerateDisplays(const std::function<void(DisplayConnection&)>& block) const;

    void PrepareFrameRendering();
    void StartFrameRendering();
    void TeardownRendering();
    void Present();

    void ScreenDidConnect(const Notification& notification);
    // Cameras rendering into the screen go back to the main back buffer, then its connection is
    // released.
    void ScreenDidDisconnect(const Notification& notification);
    void UpdateDisplayListInOrvex();

private:
    DisplayManager();
    DisplayConnection* Find(const void* screen) const;

    // Connections in registration order, keyed by their screen.
    std::vector<std::pair<const Screen*, std::unique_ptr<DisplayConnection>>> m_Displays;
    DisplayConnection* m_MainDisplay = nullptr;
    Application* m_Application = nullptr;
    NotificationCenter::ObserverToken m_ConnectToken = 0;
    NotificationCenter::ObserverToken m_DisconnectToken = 0;
};

} // namespace Orvex
