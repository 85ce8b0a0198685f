/*
 * Runs the desktop back end against a private X server and checks it from both ends: what the
 * application is told, and what the server really shows. The fixture starts the server, points
 * DISPLAY at it, creates the back end and launches a delegate that records its messages in a
 * shared list. Input is pushed into SDL's queue or sent over a second X connection, and takes
 * effect only as the back end runs its turns, so the tests turn it until a condition holds. Pixels
 * and window geometry are read through the second connection, independently of the back end.
 */
#include "Platform/AppFramework/DesktopBackEnd.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ApplicationDelegate.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/SystemKeyboard.h"
#include "Platform/AppFramework/Tests/VirtualDisplay.h"
#include "Platform/AppFramework/TextField.h"
#include "Platform/AppFramework/Touch.h"
#include "Platform/AppFramework/TouchSet.h"
#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/DisplayRequirement.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Last: the X11 headers bring macros.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Orvex {
namespace {

// Shared by the delegate and the tests of this program, so it is emptied before each launch.
std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
}

class RecordingDelegate : public ApplicationDelegate {
public:
    bool DidFinishLaunching(Application&, const UserInfo&) override {
        Messages().push_back("DidFinishLaunching");
        return true;
    }
    void DidBecomeActive(Application&) override { Messages().push_back("DidBecomeActive"); }
    void WillResignActive(Application&) override { Messages().push_back("WillResignActive"); }
    void DidEnterBackground(Application&) override { Messages().push_back("DidEnterBackground"); }
    void WillEnterForeground(Application&) override { Messages().push_back("WillEnterForeground"); }
    void WillTerminate(Application&) override { Messages().push_back("WillTerminate"); }
};

const bool s_DesktopRecordingDelegateRegistered = ApplicationDelegateRegistry::Register(
    "DesktopRecordingDelegate",
    []() -> std::unique_ptr<ApplicationDelegate> { return std::make_unique<RecordingDelegate>(); });

// Changes the environment of the whole process, replacing values already set. It has to run before
// the back end is created, and the tests remove DISPLAY again when they finish.
void UseDisplay(const char* name) {
    setenv("DISPLAY", name, 1);
    // A private display has no desktop bus; without an address the window system would try to
    // start one for it.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
}

// Asks the condition before the first turn, so one that already holds costs no turn. After ten
// seconds it gives up and answers false, which turns a lost event into a failed test and not a
// hang.
bool RunUntil(DesktopBackEnd& backEnd, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        backEnd.RunOneTurn(20);
    }
    return true;
}

unsigned long WindowOf(DesktopBackEnd& backEnd) {
    SDL_SysWMinfo info;
    // SDL reads the version from the structure to learn which layout the caller was built with, so
    // it must be filled in before the call.
    SDL_VERSION(&info.version);
    // Answers 0, which is no valid X window, if SDL can't tell.
    return SDL_GetWindowWMInfo(backEnd.GetWindow(), &info) ? info.info.x11.window : 0;
}

// Asks the window to close as a window manager would.
void RequestClose(Display* display, ::Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means the data is passed as longs, in data.l, even where a long has 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // XSendEvent only queues the request on this connection. Without the flush it could stay there
    // while the test turns the back end and waits for the close.
    XFlush(display);
}

TEST(DesktopBackEnd, WithoutADisplayThereIsNoBackEnd) {
    UseDisplay("/nonexistent/display:0");
    ConsoleCapture console;
    // Failure is answered with null, and the reason goes to the console, where the next check
    // looks for it.
    EXPECT_EQ(DesktopBackEnd::Create("Desktop", 64, 48), nullptr);
    EXPECT_NE(console.GetText().find("The desktop back end could not open an X11 display"),
              std::string::npos);
    unsetenv("DISPLAY");
}

// A launched application in a window of a private display, active once the window shows.
class DesktopBackEndTest : public testing::Test {
protected:
    // The order matters: the server must run before DISPLAY names it, and DISPLAY must be set
    // before the back end opens it. Without Xvfb the test ends before any of that.
    void SetUp() override {
        Messages().clear();
        if (!IsOnPath("Xvfb"))
            ORVEX_END_TEST_WITHOUT_DISPLAY("no Xvfb to give the window a display");
        ASSERT_TRUE(s_DesktopRecordingDelegateRegistered);
        ASSERT_TRUE(m_Server.Start());
        UseDisplay(m_Server.GetName().c_str());
        m_BackEnd = DesktopBackEnd::Create("Desktop", 64, 48);
        ASSERT_NE(m_BackEnd, nullptr);
        ASSERT_TRUE(m_BackEnd->Launch("DesktopRecordingDelegate"));
        // Two messages mean finished launching and became active. The second comes with the turns,
        // so tests that start here find an active application.
        ASSERT_TRUE(RunUntil(*m_BackEnd, [] { return Messages().size() == 2; }));
    }

    void TearDown() override {
        // Let go while DISPLAY still names the server it was opened on.
        m_BackEnd.reset();
        unsetenv("DISPLAY");
    }

    // Queues the event as if it came from the window system; the back end sees it at a later turn.
    // The window id ties it to the back end's window.
    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(m_BackEnd->GetWindow());
        event.window.event = id;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Declared before the back end and so destroyed after it: the server has to outlive the window
    // it shows.
    VirtualDisplay m_Server;
    std::unique_ptr<DesktopBackEnd> m_BackEnd;
};

TEST_F(DesktopBackEndTest, WindowShowsItsClearedFrameAndClosesThroughTheLifeCycle) {
    // As at launch: a context of the window's display first, which the window's context joins.
    std::unique_ptr<EglContext> launchContext = EglContext::CreateOffscreen(3, 1, 1);
    ASSERT_NE(launchContext, nullptr);
    ASSERT_TRUE(launchContext->MakeCurrent());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // Generating a name only reserves it. Binding creates the texture object, and glIsTexture
    // answers false until then.
    glBindTexture(GL_TEXTURE_2D, texture);
    // Completes the texture's creation before another context looks at it.
    glFinish();
    EglContext* context = m_BackEnd->CreateWindowContext(3, launchContext.get());
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());
    // The name was created in the launch context, so finding a texture under it here shows that
    // the two contexts share their objects.
    EXPECT_TRUE(glIsTexture(texture));
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(context->SwapBuffers());

    Display* display = XOpenDisplay(m_Server.GetName().c_str());
    ASSERT_NE(display, nullptr);
    const ::Window window = WindowOf(*m_BackEnd);
    // Waits until the server has handled what this connection sent, before the pixel is read.
    XSync(display, False);
    XImage* image = XGetImage(display, window, 5, 7, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    // Full red is 0xFF in the upper byte and full blue 0xFF in the lower one, which gives
    // 0xFF00FF. Channels of only 0 and 1 leave no rounding to allow for.
    EXPECT_EQ(XGetPixel(image, 0, 0), 0xFF00FFul);
    XDestroyImage(image);

    RequestClose(display, window);
    EXPECT_TRUE(RunUntil(*m_BackEnd, [this] { return m_BackEnd->GetApplication().IsTerminated(); }));
    XCloseDisplay(display);

    // The first two entries are from the launch in SetUp. Closing an active window adds the
    // resignation and then the termination, with no step through the background.
    const std::vector<std::string> expected = {"DidFinishLaunching", "DidBecomeActive", "WillResignActive",
                                               "WillTerminate"};
    EXPECT_EQ(Messages(), expected);
}

// Eight window events make six messages. The repeated focus events add nothing. Minimising an
// active window sends two messages, resign and background, and the hidden event after it none;
// restoring sends foreground and active, and the shown event after it none.
TEST_F(DesktopBackEndTest, FocusAndMinimiseSendEachChangeOnce) {
    Messages().clear();
    for (SDL_WindowEventID id :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
          SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN})
        PushWindowEvent(id);
    const std::vector<std::string> expected = {"WillResignActive",    "DidBecomeActive",
                                               "WillResignActive",    "DidEnterBackground",
                                               "WillEnterForeground", "DidBecomeActive"};
    // Waits for at least the expected number, not exactly that number, so a surplus message ends
    // the wait and is caught by the comparison.
    EXPECT_TRUE(RunUntil(*m_BackEnd, [&] { return Messages().size() >= expected.size(); }));
    // One more turn, so that a surplus message still on its way gets its chance to arrive.
    m_BackEnd->RunOneTurn(50);
    EXPECT_EQ(Messages(), expected);
}

class TouchLoggingView : public View {
public:
    TouchLoggingView(const Rect& frame) : View(frame, Layer::Kind::OpenGLES) {}
    void TouchesBegan(const TouchSet& touches, const TouchEvent&) override {
        // Keeps positions, not Touch pointers, so the list doesn't depend on how long the touches
        // live.
        for (const Touch* touch : touches)
            began.push_back(touch->LocationInView(this));
    }
    std::vector<Point> began;
};

TEST_F(DesktopBackEndTest, FingersMouseAndTextReachTheKeyWindow) {
    const Screen& main = Screen::GetMainScreen();
    EXPECT_EQ(main.GetBounds(), (Rect{{0, 0}, {64, 48}}));
    EXPECT_EQ(main.GetScale(), 1.0f);
    Orvex::Window window(main.GetBounds());
    TouchLoggingView view(main.GetBounds());
    // Covers only the top ten rows. The touches below land at heights 12 and 20, so they miss the
    // field and reach the view under it.
    TextField field(Rect{{0, 0}, {64, 10}});
    window.AddSubview(view);
    view.AddSubview(field);
    // The view's layer has no native window until its window is made key and visible; after that
    // it names the back end's X window.
    EXPECT_EQ(view.GetLayer().GetNativeWindow(), 0ul);
    window.MakeKeyAndVisible();
    EXPECT_EQ(view.GetLayer().GetNativeWindow(), WindowOf(*m_BackEnd));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 11;
    // SDL gives finger positions as fractions of the window: 0.5 of 64 is 32 and 0.25 of 48 is 12.
    // Mouse positions are in window coordinates already, so 10 and 20 come through unchanged.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    ASSERT_EQ(SDL_PushEvent(&finger), 1);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.windowID = SDL_GetWindowID(m_BackEnd->GetWindow());
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 10;
    mouse.button.y = 20;
    ASSERT_EQ(SDL_PushEvent(&mouse), 1);
    EXPECT_TRUE(RunUntil(*m_BackEnd, [&] { return view.began.size() == 2; }));
    EXPECT_EQ(view.began, (std::vector<Point>{{32, 12}, {10, 20}}));

    // Makes the field the receiver of text before the text event is queued.
    ASSERT_TRUE(field.BecomeFirstResponder());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = mouse.button.windowID;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "ok");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    EXPECT_TRUE(RunUntil(*m_BackEnd, [&] { return field.GetText() == "ok"; }));
    EXPECT_TRUE(SDL_IsTextInputActive());

    // The turn key takes the device a quarter round: portrait to landscape left.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = mouse.button.windowID;
    key.key.keysym.sym = SDLK_F5;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_TRUE(RunUntil(*m_BackEnd, [] { return DeviceRecord::GetCurrent().GetOrientation() == 3; }));
    // The current device record is shared by the whole process, so a turned device would carry
    // over into later tests.
    DeviceRecord::GetCurrent().Reset();
}

// The window as the shell opens it, centred on the 640 x 480 display, turns with the key window and
// stands whole on the display: turned where it stood, its bottom would reach past the display's.
TEST_F(DesktopBackEndTest, TurnedWindowStaysWholeOnTheDisplay) {
    SDL_Window* window = m_BackEnd->GetWindow();
    SDL_SetWindowSize(window, 400, 300);
    // Centred: (640 - 400) / 2 is 120 and (480 - 300) / 2 is 90. Turned to 300 by 400 at this
    // place, the bottom edge would lie at 90 + 400 = 490, ten past the display.
    SDL_SetWindowPosition(window, 120, 90);
    Display* display = XOpenDisplay(m_Server.GetName().c_str());
    ASSERT_NE(display, nullptr);
    const ::Window handle = WindowOf(*m_BackEnd);
    // Where the X server has the window: its origin on the root window and its size.
    const auto placed = [&](int& x, int& y, unsigned& width, unsigned& height) {
        XSync(display, False);
        ::Window root = 0;
        ::Window child = 0;
        int ownX = 0;
        int ownY = 0;
        unsigned border = 0;
        unsigned depth = 0;
        // The position given here is relative to the parent window, which need not be the root, so
        // it is not used. The call is needed for the size and the root's id.
        XGetGeometry(display, handle, &root, &ownX, &ownY, &width, &height, &border, &depth);
        // Turns the window's own origin into root coordinates, the ones in which the display's
        // edges are 0, 640 and 480.
        XTranslateCoordinates(display, handle, root, 0, 0, &x, &y, &child);
    };
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    // The server applies size and position in its own time. The test has to see the start position
    // first, or the window might never have stood where turning it goes wrong.
    ASSERT_TRUE(RunUntil(*m_BackEnd, [&] {
        placed(x, y, width, height);
        return width == 400 && height == 300 && x == 120 && y == 90;
    }));
    Orvex::Window key(Rect{{0, 0}, {400, 300}});
    key.MakeKeyAndVisible();
    m_BackEnd->RunOneTurn(20);
    // The device turned a quarter: the key window takes its turned size.
    key.SetFrame({{0, 0}, {300, 400}});
    // Size and position may arrive in different turns, so each has its own wait. The lambdas write
    // to x and y, so the failure message shows the last position read.
    EXPECT_TRUE(RunUntil(*m_BackEnd, [&] {
        placed(x, y, width, height);
        return width == 300 && height == 400;
    }));
    EXPECT_TRUE(RunUntil(*m_BackEnd, [&] {
        placed(x, y, width, height);
        return x >= 0 && y >= 0 && x + 300 <= 640 && y + 400 <= 480;
    })) << "the turned window stands at " << x << ", " << y;
    XCloseDisplay(display);
}

} // namespace
} // namespace Orvex
