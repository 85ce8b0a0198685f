#include "Platform/AppFramework/HeadlessBackEnd.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/TimerRefreshClock.h"

namespace Orvex {

HeadlessBackEnd::HeadlessBackEnd(Pacing pacing) : m_RunLoop(std::make_unique<RunLoop>()) {
    if (pacing == Pacing::ManualClock) {
        auto clock = std::make_unique<ManualRefreshClock>();
        m_ManualClock = clock.get();
        m_RefreshClock = std::move(clock);
    } else {
        m_RefreshClock = std::make_unique<TimerRefreshClock>(*m_RunLoop);
    }
    m_Application = std::make_unique<Application>(*m_RunLoop, *m_RefreshClock);
}

// The application and its display links go before the clock, and the clock before the loop.
HeadlessBackEnd::~HeadlessBackEnd() {
    m_Application.reset();
    m_RefreshClock.reset();
}

bool HeadlessBackEnd::Launch(const char* delegateClassName, const UserInfo& options) {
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
    for (size_t i = 0; i < refreshes && m_ManualClock; ++i) {
        m_ManualClock->Advance(1);
        m_RunLoop->RunUntilIdle();
    }
}

void HeadlessBackEnd::SetOpenGLES3Refused(bool refused) {
    EglContext::SetClientVersion3Refused(refused);
}

void HeadlessBackEnd::RunUntilTerminated() {
    while (!m_Application->IsTerminated())
        m_RunLoop->RunOneTurn(-1);
}

} // namespace Orvex
