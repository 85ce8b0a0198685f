#include "Platform/AppFramework/DesktopBackEnd.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/TimerRefreshClock.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <SDL2/SDL.h>
// Last: it brings the X11 headers and their macros.
#include <SDL2/SDL_syswm.h>

namespace Orvex {

namespace {

// Events are taken as often as the display refreshes.
const double kEventPumpInterval = 1.0 / 60.0;

void ReportSdlFailure(const char* what) {
    ReportError(0, Format("The desktop back end could not %s: %s", what, SDL_GetError()).c_str());
}

} // namespace

std::unique_ptr<DesktopBackEnd> DesktopBackEnd::Create(const char* title, int width, int height) {
    // EGL draws through the window's X11 display, so no other window system will do.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ReportSdlFailure("open an X11 display");
        SDL_Quit();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_HIDDEN);
    if (!window) {
        ReportSdlFailure("make its window");
        SDL_Quit();
        return nullptr;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        ReportSdlFailure("reach its window's X11 display");
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<DesktopBackEnd>(
        new DesktopBackEnd(window, info.info.x11.display, info.info.x11.window));
}

DesktopBackEnd::DesktopBackEnd(SDL_Window* window, void* x11Display, unsigned long x11Window)
    : m_Window(window), m_X11Window(x11Window), m_RunLoop(std::make_unique<RunLoop>()) {
    // Launch contexts are made before any window context, and must share with them.
    EglContext::SetNativeDisplay(x11Display);
    m_RefreshClock = std::make_unique<TimerRefreshClock>(*m_RunLoop);
    m_Application = std::make_unique<Application>(*m_RunLoop, *m_RefreshClock);
}

// Contexts go before the display they were made on, and the display before the window system, which
// the back end owns whole: only a full shutdown lets go of its desktop-bus connection.
DesktopBackEnd::~DesktopBackEnd() {
    m_WindowContext.reset();
    m_Application.reset();
    m_RefreshClock.reset();
    m_RunLoop.reset();
    EglContext::SetNativeDisplay(nullptr);
    SDL_DestroyWindow(m_Window);
    SDL_Quit();
}

bool DesktopBackEnd::Launch(const char* delegateClassName, const UserInfo& options) {
    if (!m_Application->CreateDelegate(delegateClassName))
        return false;
    m_Application->FinishLaunching(options);
    SDL_ShowWindow(m_Window);
    ScheduleEventPump();
    return true;
}

EglContext* DesktopBackEnd::CreateWindowContext(int clientMajorVersion, const EglContext* shareWith) {
    // A window takes one surface at a time.
    m_WindowContext.reset();
    m_WindowContext = EglContext::CreateForWindow(clientMajorVersion, m_X11Window, shareWith);
    return m_WindowContext.get();
}

bool DesktopBackEnd::RunOneTurn(int timeoutMilliseconds) {
    return m_RunLoop->RunOneTurn(timeoutMilliseconds);
}

void DesktopBackEnd::RunUntilTerminated() {
    while (!m_Application->IsTerminated())
        m_RunLoop->RunOneTurn(-1);
}

void DesktopBackEnd::ScheduleEventPump() {
    m_RunLoop->PerformAfterDelay(kEventPumpInterval, [this] { PumpEvents(); });
}

void DesktopBackEnd::PumpEvents() {
    SDL_Event event;
    while (!m_Application->IsTerminated() && SDL_PollEvent(&event))
        HandleEvent(event);
    if (!m_Application->IsTerminated())
        ScheduleEventPump();
}

void DesktopBackEnd::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Close();
        return;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(m_Window))
        return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Activate();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Deactivate();
        break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        EnterBackground();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Close();
        break;
    default:
        break;
    }
}

// A window system repeats itself (a shown window also gains focus), so each message goes once per
// change of state.
void DesktopBackEnd::Activate() {
    if (m_InBackground) {
        m_InBackground = false;
        m_Application->EnterForeground();
    }
    if (!m_Active) {
        m_Active = true;
        m_Application->BecomeActive();
    }
}

void DesktopBackEnd::Deactivate() {
    if (m_Active) {
        m_Active = false;
        m_Application->ResignActive();
    }
}

void DesktopBackEnd::EnterBackground() {
    Deactivate();
    if (!m_InBackground) {
        m_InBackground = true;
        m_Application->EnterBackground();
    }
}

void DesktopBackEnd::Close() {
    Deactivate();
    m_Application->Terminate();
}

} // namespace Orvex
