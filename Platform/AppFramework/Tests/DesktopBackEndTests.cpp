#include "Platform/AppFramework/DesktopBackEnd.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ApplicationDelegate.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/EglContext.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Last: the X11 headers bring macros.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Orvex {
namespace {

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

const bool s_Registered = ApplicationDelegateRegistry::Register(
    "DesktopRecordingDelegate",
    []() -> std::unique_ptr<ApplicationDelegate> { return std::make_unique<RecordingDelegate>(); });

bool IsOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// A virtual X server of this test's own, on the first display number free at its start.
class VirtualDisplay {
public:
    ~VirtualDisplay() {
        if (m_Pid > 0) {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }

    bool Start() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return false;
        m_Pid = fork();
        if (m_Pid == 0) {
            close(pipeFds[0]);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        m_Name = ":" + ReadDisplayNumber(pipeFds[0]);
        close(pipeFds[0]);
        return m_Pid > 0 && m_Name.size() > 1;
    }

    const std::string& GetName() const { return m_Name; }

private:
    static std::string ReadDisplayNumber(int fd) {
        std::string number;
        pollfd ready{fd, POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) == 1 && read(fd, &c, 1) == 1 && c != '\n')
            number += c;
        return number;
    }

    pid_t m_Pid = -1;
    std::string m_Name;
};

void UseDisplay(const char* name) {
    setenv("DISPLAY", name, 1);
    // A private display has no desktop bus; without an address the window system would try to
    // start one for it.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
}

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
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(backEnd.GetWindow(), &info) ? info.info.x11.window : 0;
}

// Asks the window to close as a window manager would.
void RequestClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

TEST(DesktopBackEnd, WithoutADisplayThereIsNoBackEnd) {
    UseDisplay("/nonexistent/display:0");
    ConsoleCapture console;
    EXPECT_EQ(DesktopBackEnd::Create("Desktop", 64, 48), nullptr);
    EXPECT_NE(console.GetText().find("The desktop back end could not open an X11 display"),
              std::string::npos);
    unsetenv("DISPLAY");
}

// A launched application in a window of a private display, active once the window shows.
class DesktopBackEndTest : public testing::Test {
protected:
    void SetUp() override {
        Messages().clear();
        if (!IsOnPath("Xvfb"))
            GTEST_SKIP() << "no Xvfb to give the window a display";
        ASSERT_TRUE(s_Registered);
        ASSERT_TRUE(m_Server.Start());
        UseDisplay(m_Server.GetName().c_str());
        m_BackEnd = DesktopBackEnd::Create("Desktop", 64, 48);
        ASSERT_NE(m_BackEnd, nullptr);
        ASSERT_TRUE(m_BackEnd->Launch("DesktopRecordingDelegate"));
        ASSERT_TRUE(RunUntil(*m_BackEnd, [] { return Messages().size() == 2; }));
    }

    void TearDown() override {
        m_BackEnd.reset();
        unsetenv("DISPLAY");
    }

    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(m_BackEnd->GetWindow());
        event.window.event = id;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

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
    glBindTexture(GL_TEXTURE_2D, texture);
    glFinish();
    EglContext* context = m_BackEnd->CreateWindowContext(3, launchContext.get());
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_TRUE(glIsTexture(texture));
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(context->SwapBuffers());

    Display* display = XOpenDisplay(m_Server.GetName().c_str());
    ASSERT_NE(display, nullptr);
    const Window window = WindowOf(*m_BackEnd);
    XSync(display, False);
    XImage* image = XGetImage(display, window, 5, 7, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(XGetPixel(image, 0, 0), 0xFF00FFul);
    XDestroyImage(image);

    RequestClose(display, window);
    EXPECT_TRUE(RunUntil(*m_BackEnd, [this] { return m_BackEnd->GetApplication().IsTerminated(); }));
    XCloseDisplay(display);

    const std::vector<std::string> expected = {"DidFinishLaunching", "DidBecomeActive", "WillResignActive",
                                               "WillTerminate"};
    EXPECT_EQ(Messages(), expected);
}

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
    EXPECT_TRUE(RunUntil(*m_BackEnd, [&] { return Messages().size() >= expected.size(); }));
    m_BackEnd->RunOneTurn(50);
    EXPECT_EQ(Messages(), expected);
}

} // namespace
} // namespace Orvex
