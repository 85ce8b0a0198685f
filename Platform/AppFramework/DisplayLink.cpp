/*
 * Turns the refreshes reported by a clock into paced calls of an action: Start hands the clock a
 * callback that captures this object, OnRefresh adds up refreshes until the interval is reached,
 * and Invalidate, also run on destruction, stops the clock.
 */
#include "Platform/AppFramework/DisplayLink.h"

#include "Platform/AppFramework/RefreshClock.h"
#include "Runtime/Core/Utilities/Log.h"

#include <utility>

namespace Orvex {

DisplayLink::DisplayLink(RefreshClock& clock, Action action) : m_Clock(clock), m_Action(std::move(action)) {}

DisplayLink::~DisplayLink() {
    Invalidate();
}

bool DisplayLink::Start() {
    m_RefreshesSinceFrame = 0;
    m_Running = m_Clock.Start([this](uint64_t refreshes) { OnRefresh(refreshes); });
    return m_Running;
}

void DisplayLink::Invalidate() {
    if (!m_Running)
        return;
    m_Clock.Stop();
    m_Running = false;
}

void DisplayLink::SetFrameInterval(int interval) {
    if (interval < 1) {
        ReportError(0, "Display link frame interval must be at least 1");
        return;
    }
    m_FrameInterval = interval;
}

void DisplayLink::SetPaused(bool paused) {
    if (m_Paused && !paused)
        m_RefreshesSinceFrame = 0;
    m_Paused = paused;
}

void DisplayLink::OnRefresh(uint64_t refreshes) {
    if (m_Paused || !m_Action)
        return;
    m_RefreshesSinceFrame += refreshes;
    if (m_RefreshesSinceFrame < static_cast<uint64_t>(m_FrameInterval))
        return;
    // With an interval of 2, reports of 1, 1 and 5 call on the second and third; the surplus 3 is
    // dropped.
    m_RefreshesSinceFrame = 0;
    m_Action();
}

} // namespace Orvex
