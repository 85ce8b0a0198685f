// Platform/AppFramework/HeadlessBackEnd.h
#pragma once
#include "Platform/AppFramework/Geometry.h"
#include "Platform/AppFramework/Notification.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class Application;
class ManualRefreshClock;
class RefreshClock;
class RunLoop;
class Screen;
class TouchDispatcher;

// The application without a window. Tests drive it turn by turn on a manual refresh clock; the
// program paces it with a 60 Hz timer and runs turns until the application terminates.
class HeadlessBackEnd {
public:
    enum class Pacing { ManualClock, Timer };

    explicit HeadlessBackEnd(Pacing pacing = Pacing::ManualClock);
    ~HeadlessBackEnd();
    HeadlessBackEnd(const HeadlessBackEnd&) = delete;
    HeadlessBackEnd& operator=(const HeadlessBackEnd&) = delete;

    RunLoop& GetRunLoop() { return *m_RunLoop; }
    Application& GetApplication() { return *m_Application; }
    // Null when paced by the timer.
    ManualRefreshClock* GetManualClock() { return m_ManualClock; }

    // Makes the named controller, finishes launching and becomes active; false, with nothing
    // delivered, when no controller class has the name.
    bool Launch(const char* delegateClassName, const UserInfo& options = {});

    bool RunOneTurn(int timeoutMilliseconds = 0);
    size_t RunUntilIdle();
    // Advances the manual clock by the refreshes, running the loop until idle after each one.
    void RunRefreshes(size_t refreshes);
    void RunUntilTerminated();
    // Ends the application as closing a window would: it resigns active, then terminates.
    void Close();
    // Poses a device without OpenGL ES 3: no context of that version is made while set.
    void SetOpenGLES3Refused(bool refused);

    // The main screen is reset to 375 x 667 points at scale 2 when the back end is made.
    Screen& GetMainScreen();
    // An external screen, owned by the back end until disconnected; posts the connect notification.
    Screen& ConnectScreen(Size points, float scale);
    // Posts the disconnect notification and frees the screen; false for one not connected here.
    bool DisconnectScreen(Screen& screen);

    // Fingers on the key window, at window points; false as TouchDispatcher answers.
    bool TouchBegin(int64_t fingerId, Point location, double timestamp);
    bool TouchMove(int64_t fingerId, Point location, double timestamp);
    bool TouchEnd(int64_t fingerId, Point location, double timestamp);
    bool TouchCancel(int64_t fingerId, Point location, double timestamp);

    // Turns the device (DeviceRecord::SetOrientation).
    void SetDeviceOrientation(int orientation);

    // Keys on the system keyboard; false when no text control has it.
    bool TypeText(const std::string& text);
    bool PressReturn();
    bool PressCancel();

private:
    std::unique_ptr<RunLoop> m_RunLoop;
    std::unique_ptr<RefreshClock> m_RefreshClock;
    ManualRefreshClock* m_ManualClock = nullptr;
    std::unique_ptr<Application> m_Application;
    std::unique_ptr<TouchDispatcher> m_Touches;
    std::vector<std::unique_ptr<Screen>> m_ExternalScreens;
};

} // namespace Orvex
