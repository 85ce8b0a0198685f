/*
 * Assembles an application from a run loop, a refresh clock and a touch dispatcher, and lets a
 * caller play the part of the window system. Construction sets up the main screen and the clock
 * before the application, which holds on to both loop and clock; Launch then creates the delegate
 * and takes the application to active. Touches go to the dispatcher owned here, while orientation,
 * typed text and the main screen go to process-wide objects, so two back ends would share those.
 */
#include "Platform/AppFramework/HeadlessBackEnd.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/SystemKeyboard.h"
#include "Platform/AppFramework/TimerRefreshClock.h"
#include "Platform/AppFramework/TouchDispatcher.h"

#include <algorithm>
#include <cstdlib>

namespace Orvex {

namespace {

// At scale 2 these points make 750 x 1334 pixels.
const Size kMainScreenPoints{375.0f, 667.0f};
const float kMainScreenScale = 2.0f;
// The software rasterizer's worker count, which it reads when its display is initialised.
const char* const kRasterizerThreads = "LP_NUM_THREADS";

} // namespace

HeadlessBackEnd::HeadlessBackEnd(Pacing pacing)
    : m_RunLoop(std::make_unique<RunLoop>()), m_Touches(std::make_unique<TouchDispatcher>()) {
    Screen& main = Screen::GetMainScreen();
    main.Configure(kMainScreenPoints, kMainScreenScale);
    main.SetNativeWindow(0);
    DeviceRecord::GetCurrent().SetOrientation(1);
    if (pacing == Pacing::ManualClock) {
        auto clock = std::make_unique<ManualRefreshClock>();
        // The plain pointer is taken before the move, which leaves the local empty. It refers to
        // the clock m_RefreshClock owns and is valid as long as that one is; under the timer it
        // stays null.
        m_ManualClock = clock.get();
        m_RefreshClock = std::move(clock);
    } else {
        // The program's frames are drawn by the software rasterizer, whose workers spend about
        // three times the CPU of the main thread drawing a frame alone; a caller's choice stays.
        setenv(kRasterizerThreads, "0", 0);
        m_RefreshClock = std::make_unique<TimerRefreshClock>(*m_RunLoop);
    }
    // Comes last because the application is given references to the loop and the clock, so both
    // must exist by now.
    m_Application = std::make_unique<Application>(*m_RunLoop, *m_RefreshClock);
}

// The application and its display links go before the clock, and the clock before the loop; the
// external screens leave the screen list once nobody observes them.
HeadlessBackEnd::~HeadlessBackEnd() {
    // Has to be explicit: m_ExternalScreens is declared after m_Application, so by member order
    // alone the screens would be freed while the application still exists.
    m_Application.reset();
    for (const auto& screen : m_ExternalScreens)
        Screen::Disconnect(*screen);
    m_RefreshClock.reset();
}

bool HeadlessBackEnd::Launch(const char* delegateClassName, const UserInfo& options) {
    // A failed delegate stops here, before any launch step; FinishLaunching must come before
    // BecomeActive.
    if (!m_Application->CreateDelegate(delegateClassName))
        return false;
    m_Application->FinishLaunching(options);
    m_Application->BecomeActive();
    return true;
}

bool HeadlessBackEnd::RunOneTurn(int timeoutMilliseconds) {
    return m_RunLoop->RunOneTurn(timeoutMilliseconds);
}

size_t HeadlessBackEnd::RunUntilIdle() {
    return m_RunLoop->RunUntilIdle();
}

void HeadlessBackEnd::RunRefreshes(size_t refreshes) {
    // Does nothing when the timer paces the back end, since m_ManualClock is null then. Going idle
    // after each single step lets the work of one refresh finish before the next one;
    // Advance(refreshes) in one go would lose that.
    for (size_t i = 0; i < refreshes && m_ManualClock; ++i) {
        m_ManualClock->Advance(1);
        m_RunLoop->RunUntilIdle();
    }
}

void HeadlessBackEnd::SetOpenGLES3Refused(bool refused) {
    EglContext::SetClientVersion3Refused(refused);
}

void HeadlessBackEnd::RunUntilTerminated() {
    // Termination is looked at between turns, so the turn that ends the application still runs to
    // its end.
    while (!m_Application->IsTerminated())
        m_RunLoop->RunOneTurn(-1);
}

void HeadlessBackEnd::Close() {
    m_Application->ResignActive();
    m_Application->Terminate();
}

Screen& HeadlessBackEnd::GetMainScreen() {
    return Screen::GetMainScreen();
}

Screen& HeadlessBackEnd::ConnectScreen(Size points, float scale) {
    // The list owns the screen before Connect announces it. The elements are pointers, so the
    // returned reference survives the vector growing, until DisconnectScreen or the destructor
    // frees the screen.
    m_ExternalScreens.push_back(std::make_unique<Screen>(points, scale));
    Screen& screen = *m_ExternalScreens.back();
    Screen::Connect(screen);
    return screen;
}

bool HeadlessBackEnd::DisconnectScreen(Screen& screen) {
    // Matches by address, so the main screen or a screen made elsewhere is not found and is left
    // connected.
    const auto found = std::find_if(m_ExternalScreens.begin(), m_ExternalScreens.end(),
                                    [&screen](const auto& owned) { return owned.get() == &screen; });
    if (found == m_ExternalScreens.end())
        return false;
    // Disconnect needs a living screen, so it precedes the erase that frees it. After a true
    // answer the caller's reference is dangling.
    Screen::Disconnect(screen);
    m_ExternalScreens.erase(found);
    return true;
}

bool HeadlessBackEnd::TouchBegin(int64_t fingerId, Point location, double timestamp) {
    return m_Touches->Begin(fingerId, location, timestamp);
}

bool HeadlessBackEnd::TouchMove(int64_t fingerId, Point location, double timestamp) {
    return m_Touches->Move(fingerId, location, timestamp);
}

bool HeadlessBackEnd::TouchEnd(int64_t fingerId, Point location, double timestamp) {
    return m_Touches->End(fingerId, location, timestamp);
}

bool HeadlessBackEnd::TouchCancel(int64_t fingerId, Point location, double timestamp) {
    return m_Touches->Cancel(fingerId, location, timestamp);
}

void HeadlessBackEnd::SetDeviceOrientation(int orientation) {
    DeviceRecord::GetCurrent().SetOrientation(orientation);
}

bool HeadlessBackEnd::TypeText(const std::string& text) {
    return SystemKeyboard::Instance().TypeText(text);
}

bool HeadlessBackEnd::PressReturn() {
    return SystemKeyboard::Instance().PressReturn();
}

bool HeadlessBackEnd::PressCancel() {
    return SystemKeyboard::Instance().PressCancel();
}

} // namespace Orvex
