// Platform/AppFramework/DesktopBackEnd.h
#pragma once
#include "Platform/AppFramework/Notification.h"

#include <memory>

struct SDL_Window;
union SDL_Event;

namespace Orvex {

class Application;
class EglContext;
class RefreshClock;
class RunLoop;
class TouchDispatcher;

// The application in a desktop window on an X11 display. The window's show, focus, minimise and
// close events become the application's life cycle; the run loop is paced at 60 Hz and takes the
// window's events every refresh. The window is the main screen (its size in points, scale 1):
// finger events and the left mouse button (as a finger of its own) become touches on the key window, SDL text
// input types into the system keyboard (return is done, escape cancel), and the orientation key
// (F5) turns the device a quarter to the next orientation; the window then takes the turned key
// window's size, centred again on its display. One at a time per process, since the window system is one.
class DesktopBackEnd {
public:
    // Null, with the failure logged, when no X11 display or window can be had.
    static std::unique_ptr<DesktopBackEnd> Create(const char* title, int width, int height);
    ~DesktopBackEnd();
    DesktopBackEnd(const DesktopBackEnd&) = delete;
    DesktopBackEnd& operator=(const DesktopBackEnd&) = delete;

    RunLoop& GetRunLoop() { return *m_RunLoop; }
    Application& GetApplication() { return *m_Application; }
    SDL_Window* GetWindow() const { return m_Window; }

    // Makes the named controller, finishes launching and shows the window, whose appearance makes
    // the application active; false, with nothing delivered, when no controller has the name.
    bool Launch(const char* delegateClassName, const UserInfo& options = {});

    // A context drawing into the window, kept by the back end; a second call replaces the first.
    // Null, logged, when EGL cannot make it.
    EglContext* CreateWindowContext(int clientMajorVersion, const EglContext* shareWith = nullptr);
    EglContext* GetWindowContext() const { return m_WindowContext.get(); }

    bool RunOneTurn(int timeoutMilliseconds = 0);
    void RunUntilTerminated();
    // What closing the window does: the application resigns active, then terminates.
    void Close();

private:
    DesktopBackEnd(SDL_Window* window, void* x11Display, unsigned long x11Window);

    void ScheduleEventPump();
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    void Activate();
    void Deactivate();
    void EnterBackground();
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void UpdateTextInput();
    void FollowKeyWindowTurn();

    SDL_Window* m_Window;
    unsigned long m_X11Window;
    std::unique_ptr<RunLoop> m_RunLoop;
    std::unique_ptr<RefreshClock> m_RefreshClock;
    std::unique_ptr<Application> m_Application;
    std::unique_ptr<EglContext> m_WindowContext;
    std::unique_ptr<TouchDispatcher> m_Touches;
    bool m_TextInputActive = false;
    // The back key's press went to a page, so its release does too.
    bool m_BackKeyTaken = false;
    bool m_Active = false;
    bool m_InBackground = false;
};

} // namespace Orvex
