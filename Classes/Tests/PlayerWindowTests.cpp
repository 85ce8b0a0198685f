// The main program in its window on a virtual X server, driven as a user would drive it: the turn
// key, a press, and the termination signal.
#include "Platform/AppFramework/Tests/VirtualDisplay.h"
#include "Runtime/Testing/DisplayRequirement.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>
#include <string>
#include <thread>

// Last: the X11 headers bring macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace Orvex {
namespace {

class PlayerWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!IsOnPath("Xvfb"))
            ORVEX_END_TEST_WITHOUT_DISPLAY("no Xvfb to give the program a display");
        ASSERT_TRUE(m_Server.Start());
        m_Display = XOpenDisplay(m_Server.GetName().c_str());
        ASSERT_NE(m_Display, nullptr);
        // A request on a window that has gone fails the test's check, not the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        m_Program = fork();
        if (m_Program == 0)
            RunProgram();
        ASSERT_GT(m_Program, 0);
    }

    void TearDown() override {
        if (m_Program > 0) {
            kill(m_Program, SIGKILL);
            waitpid(m_Program, nullptr, 0);
        }
        if (m_Display != nullptr)
            XCloseDisplay(m_Display);
    }

    [[noreturn]] void RunProgram() {
        // The program goes with the test, whatever ends it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("DISPLAY", m_Server.GetName().c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
        setenv("HOME", m_Home.Path().c_str(), 1);
        // The level that never quits: the session's seconds are the wall clock's in a window.
        execl(ORVEX_PLAYER_PROGRAM, ORVEX_PLAYER_PROGRAM, "-data", ORVEX_ENDLESS_DATA, static_cast<char*>(nullptr));
        _exit(127);
    }

    // Polls until the condition holds, however long the program takes; false once the program has
    // ended without it.
    bool WaitFor(const std::function<bool()>& done) {
        while (!done()) {
            if (waitpid(m_Program, nullptr, WNOHANG) == m_Program) {
                m_Program = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The program's window, once mapped.
    ::Window FindWindow() {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        ::Window found = 0;
        if (XQueryTree(m_Display, DefaultRootWindow(m_Display), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && found == 0; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes;
                if (XFetchName(m_Display, children[i], &name) && name != nullptr &&
                    std::string(name) == "Orvex" &&
                    XGetWindowAttributes(m_Display, children[i], &attributes) &&
                    attributes.map_state == IsViewable)
                    found = children[i];
                XFree(name);
            }
            XFree(children);
        }
        return found;
    }

    void WindowSize(int& width, int& height) {
        XWindowAttributes attributes;
        XGetWindowAttributes(m_Display, m_Window, &attributes);
        width = attributes.width;
        height = attributes.height;
    }

    // The frame's clear colour, 0xRRGGBB, read at the window's centre, which the demo's quads leave
    // clear however the window turned and which the screen shows while the window stands centred.
    unsigned long ClearColour() {
        int width = 0;
        int height = 0;
        WindowSize(width, height);
        int x = 0;
        int y = 0;
        ::Window child = 0;
        XTranslateCoordinates(m_Display, m_Window, DefaultRootWindow(m_Display), width / 2, height / 2, &x, &y, &child);
        XImage* image = XGetImage(m_Display, DefaultRootWindow(m_Display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel;
    }

    void Send(long mask, XEvent& event) {
        event.xany.display = m_Display;
        event.xany.window = m_Window;
        XSendEvent(m_Display, m_Window, True, mask, &event);
        XFlush(m_Display);
    }

    void PressKey(KeySym key) {
        XEvent event{};
        event.xkey.type = KeyPress;
        event.xkey.root = DefaultRootWindow(m_Display);
        event.xkey.keycode = XKeysymToKeycode(m_Display, key);
        event.xkey.same_screen = True;
        Send(KeyPressMask, event);
        event.xkey.type = KeyRelease;
        Send(KeyReleaseMask, event);
    }

    // The pointer moves to the point, then the left button goes down there and stays down.
    void PressAt(int x, int y) {
        XEvent event{};
        event.xmotion.type = MotionNotify;
        event.xmotion.root = DefaultRootWindow(m_Display);
        event.xmotion.x = x;
        event.xmotion.y = y;
        event.xmotion.same_screen = True;
        Send(PointerMotionMask, event);
        event = XEvent{};
        event.xbutton.type = ButtonPress;
        event.xbutton.root = DefaultRootWindow(m_Display);
        event.xbutton.button = Button1;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.same_screen = True;
        Send(ButtonPressMask, event);
    }

    VirtualDisplay m_Server;
    TemporaryFolder m_Home;
    Display* m_Display = nullptr;
    pid_t m_Program = -1;
    ::Window m_Window = 0;
};

// A quarter turn makes the 1024 x 768 window 768 x 1024, as the engine's screen becomes; a press at
// 90% across and 10% down the window is then the engine point 90% across and 90% up (its y runs
// upwards), which the demo's clear colour shows as red and green of 90%.
TEST_F(PlayerWindowTest, TheWindowTurnsWithTheDeviceAndAPressLandsWhereTheEngineSeesIt) {
    ASSERT_TRUE(WaitFor([this] { return (m_Window = FindWindow()) != 0; }));
    // Running frames clear to blue 0.5 (0x80).
    ASSERT_TRUE(WaitFor([this] { return (ClearColour() & 0xFF) == 0x80; }));
    int width = 0;
    int height = 0;
    WindowSize(width, height);
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);

    PressKey(XK_F5);
    EXPECT_TRUE(WaitFor([&] {
        WindowSize(width, height);
        return width == 768 && height == 1024;
    }));
    PressAt(static_cast<int>(std::lround(0.9 * width)), static_cast<int>(std::lround(0.1 * height)));
    // However many frames the program needs to settle on the pressed point's colour.
    const auto channel = [](unsigned long colour, int shift) {
        return static_cast<double>((colour >> shift) & 0xFF) / 255.0;
    };
    unsigned long colour = 0;
    EXPECT_TRUE(WaitFor([&] {
        colour = ClearColour();
        return std::fabs(channel(colour, 16) - 0.9) <= 0.01 && std::fabs(channel(colour, 8) - 0.9) <= 0.01;
    }));
    EXPECT_NEAR(channel(colour, 16), 0.9, 0.01);
    EXPECT_NEAR(channel(colour, 8), 0.9, 0.01);

    ASSERT_EQ(kill(m_Program, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(m_Program, &status, 0), m_Program);
    m_Program = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace Orvex
