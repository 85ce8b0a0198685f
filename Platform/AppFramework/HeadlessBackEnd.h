// Platform/AppFramework/HeadlessBackEnd.h
#pragma once
#include "Platform/AppFramework/Notification.h"

#include <cstddef>
#include <memory>

namespace Orvex {

class Application;
class ManualRefreshClock;
class RefreshClock;
class RunLoop;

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
    // Poses a device without OpenGL ES 3: no context of that version is made while set.
    void SetOpenGLES3Refused(bool refused);

private:
    std::unique_ptr<RunLoop> m_RunLoop;
    std::unique_ptr<RefreshClock> m_RefreshClock;
    ManualRefreshClock* m_ManualClock = nullptr;
    std::unique_ptr<Application> m_Application;
};

} // namespace Orvex
