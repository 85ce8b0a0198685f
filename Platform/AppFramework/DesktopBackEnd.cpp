#include "Platform/AppFramework/DesktopBackEnd.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/HardwareKeyboard.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/SdlSubSystems.h"
#include "Platform/AppFramework/SystemKeyboard.h"
#include "Platform/AppFramework/TimerRefreshClock.h"
#include "Platform/AppFramework/TouchDispatcher.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

// Last: it brings the X11 headers and their macros.
#include <SDL2/SDL_syswm.h>

namespace Orvex {

namespace {

// Events are taken as often as the display refreshes.
const double kEventPumpInterval = 1.0 / 60.0;
// The left mouse button's finger, apart from every touch device's finger ids.
const int64_t kMouseFinger = INT64_MIN;
// The key that turns the device, and the quarter turn it makes from each orientation (index).
const SDL_Keycode kTurnDeviceKey = SDLK_F5;
const int kNextQuarterTurn[] = {1, 3, 4, 2, 1};

std::string LowerCase(std::string name) {
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

double EventSeconds(const SDL_Event& event) {
    return event.common.timestamp / 1000.0;
}

void ReportSdlFailure(const char* what) {
    ReportError(0, Format("The desktop back end could not %s: %s", what, SDL_GetError()).c_str());
}

} // namespace

std::unique_ptr<DesktopBackEnd> DesktopBackEnd::Create(const char* title, int width, int height) {
    // EGL draws through the window's X11 display, so no other window system will do.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Fingers and the mouse each arrive once, as what they are.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!StartSdlSubSystems(SDL_INIT_VIDEO)) {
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
    : m_Window(window), m_X11Window(x11Window), m_RunLoop(std::make_unique<RunLoop>()),
      m_Touches(std::make_unique<TouchDispatcher>()) {
    // Launch contexts are made before any window context, and must share with them.
    EglContext::SetNativeDisplay(x11Display);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    Screen& main = Screen::GetMainScreen();
    main.Configure({static_cast<float>(width), static_cast<float>(height)}, 1.0f);
    main.SetNativeWindow(x11Window);
    // Text input runs only while a text control has the keyboard.
    SDL_StopTextInput();
    m_RefreshClock = std::make_unique<TimerRefreshClock>(*m_RunLoop);
    m_Application = std::make_unique<Application>(*m_RunLoop, *m_RefreshClock);
}

// Contexts go before the display they were made on, and the display before the window system, which
// the back end owns whole: only a full shutdown lets go of its desktop-bus connection.
DesktopBackEnd::~DesktopBackEnd() {
    m_WindowContext.reset();
    m_Application.reset();
    Screen::GetMainScreen().SetNativeWindow(0);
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
    UpdateTextInput();
    FollowKeyWindowTurn();
    SDL_Event event;
    while (!m_Application->IsTerminated() && SDL_PollEvent(&event))
        HandleEvent(event);
    if (!m_Application->IsTerminated())
        ScheduleEventPump();
}

// A quarter turn of the device swaps the key window's width and height; the desktop window turns
// with it, so that a point of the desktop window stays the same point of the key window, and stands
// again in the middle of its display: turned where it stood, a window centred on a wide display
// would reach past the display's bottom.
void DesktopBackEnd::FollowKeyWindowTurn() {
    const Window* key = Window::GetKeyWindow();
    if (key == nullptr)
        return;
    const Size size = key->GetBounds().size;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_Window, &width, &height);
    const int keyWidth = static_cast<int>(std::lround(size.width));
    const int keyHeight = static_cast<int>(std::lround(size.height));
    if (keyWidth == width || keyWidth != height || keyHeight != width)
        return;
    SDL_SetWindowSize(m_Window, keyWidth, keyHeight);
    const int display = std::max(SDL_GetWindowDisplayIndex(m_Window), 0);
    SDL_SetWindowPosition(m_Window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void DesktopBackEnd::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        Close();
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        HandleMouse(event);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event);
        return;
    case SDL_TEXTINPUT:
        SystemKeyboard::Instance().TypeText(event.text.text);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event);
        return;
    default:
        break;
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

void DesktopBackEnd::HandleMouse(const SDL_Event& event) {
    const double seconds = EventSeconds(event);
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.windowID == SDL_GetWindowID(m_Window) &&
            (event.motion.state & SDL_BUTTON_LMASK) != 0)
            m_Touches->Move(kMouseFinger,
                            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                            seconds);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT || event.button.windowID != SDL_GetWindowID(m_Window))
        return;
    const Point location{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    if (event.type == SDL_MOUSEBUTTONDOWN)
        m_Touches->Begin(kMouseFinger, location, seconds);
    else
        m_Touches->End(kMouseFinger, location, seconds);
}

// Finger positions come normalised to the window; the window's pixels are the key window's points.
void DesktopBackEnd::HandleFinger(const SDL_Event& event) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_Window, &width, &height);
    const Point location{event.tfinger.x * static_cast<float>(width),
                         event.tfinger.y * static_cast<float>(height)};
    const int64_t finger = event.tfinger.fingerId;
    const double seconds = EventSeconds(event);
    if (event.type == SDL_FINGERDOWN)
        m_Touches->Begin(finger, location, seconds);
    else if (event.type == SDL_FINGERMOTION)
        m_Touches->Move(finger, location, seconds);
    else
        m_Touches->End(finger, location, seconds);
}

void DesktopBackEnd::HandleKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == kTurnDeviceKey) {
        DeviceRecord& device = DeviceRecord::GetCurrent();
        const int orientation = device.GetOrientation();
        if (event.type == SDL_KEYDOWN)
            device.SetOrientation(orientation >= 1 && orientation <= 4 ? kNextQuarterTurn[orientation] : 1);
        return;
    }
    // Escape is the device's back key: a page shown over the game takes it, press and release.
    if (key == SDLK_ESCAPE && !m_TextInputActive) {
        Application* application = Application::GetShared();
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0)
            m_BackKeyTaken = application != nullptr && application->PressBackKey();
        if (m_BackKeyTaken) {
            m_BackKeyTaken = event.type == SDL_KEYDOWN;
            return;
        }
    }
    // While a text field has the keyboard, keys type; otherwise they are the game's, as an attached
    // keyboard's are.
    if (!m_TextInputActive && event.key.repeat == 0)
        HardwareKeyboard::Instance().Press(LowerCase(SDL_GetKeyName(key)), event.type == SDL_KEYDOWN);
    if (event.type != SDL_KEYDOWN)
        return;
    SystemKeyboard& keyboard = SystemKeyboard::Instance();
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
        keyboard.PressReturn();
    else if (key == SDLK_ESCAPE)
        keyboard.PressCancel();
    else if (key == SDLK_BACKSPACE)
        keyboard.DeleteBackward();
}

void DesktopBackEnd::UpdateTextInput() {
    const bool wanted = SystemKeyboard::Instance().IsVisible();
    if (wanted == m_TextInputActive)
        return;
    m_TextInputActive = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace Orvex
