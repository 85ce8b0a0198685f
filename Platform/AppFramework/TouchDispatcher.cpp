/*
 * Turns finger reports into touch calls on views. Begin hit-tests the key window, stores a touch
 * for the finger and delivers it; Move updates that touch; End and Cancel take it out through
 * Finish before its last delivery. The sets and the event built by Deliver live only for that
 * call, so a view must not keep references to them. A shared list of live dispatchers lets a view
 * that goes away be cleared from their touches.
 */
#include "Platform/AppFramework/TouchDispatcher.h"

#include "Platform/AppFramework/TouchEvent.h"
#include "Platform/AppFramework/Window.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// A second tap counts as a repeat within this time and distance of the last one.
const double kTapRepeatSeconds = 0.35;
const float kTapRepeatDistance = 20.0f;

std::vector<TouchDispatcher*>& GetDispatchers() {
    // Allocated once and not freed, so dispatchers and views destroyed during static teardown
    // still find a valid list.
    static std::vector<TouchDispatcher*>* dispatchers = new std::vector<TouchDispatcher*>();
    return *dispatchers;
}

} // namespace

TouchDispatcher::TouchDispatcher() {
    GetDispatchers().push_back(this);
}

TouchDispatcher::~TouchDispatcher() {
    auto& dispatchers = GetDispatchers();
    dispatchers.erase(std::remove(dispatchers.begin(), dispatchers.end(), this), dispatchers.end());
}

void TouchDispatcher::ForgetViewEverywhere(const View& view) {
    for (TouchDispatcher* dispatcher : GetDispatchers()) {
        // Only the touch's target is cleared. The finger stays tracked, so its later Move and End
        // still return true but deliver nothing.
        for (const Finger& finger : dispatcher->m_Fingers)
            finger.second->Forget(view);
    }
}

bool TouchDispatcher::Begin(int64_t fingerId, Point location, double timestamp) {
    Window* window = Window::GetKeyWindow();
    if (!window || window->IsHidden() || FindFinger(fingerId) != m_Fingers.end())
        return false;
    // The comparison is with the last accepted touch-down, whichever finger made it. Touch-downs
    // on one spot at 1.0, 1.3 and 1.6 seconds count 1, 2 and 3, as each one restarts the 0.35
    // seconds; the next at 2.0 counts 1 again.
    const bool repeat =
        timestamp - m_LastTapTime <= kTapRepeatSeconds &&
        std::hypot(location.x - m_LastTapLocation.x, location.y - m_LastTapLocation.y) <= kTapRepeatDistance;
    m_LastTapCount = repeat ? m_LastTapCount + 1 : 1;
    m_LastTapTime = timestamp;
    m_LastTapLocation = location;
    View* view = window->HitTest(location);
    // If the hit test gives null, the finger is tracked all the same and Begin returns true, but
    // Deliver skips it.
    auto touch = std::make_unique<Touch>(*window, view, location, timestamp, m_LastTapCount);
    // The reference outlives the move below and any growth of m_Fingers, since the touch itself
    // stays in place on the heap.
    Touch& began = *touch;
    m_Fingers.emplace_back(fingerId, std::move(touch));
    Deliver(began, Touch::Phase::Began);
    return true;
}

bool TouchDispatcher::Move(int64_t fingerId, Point location, double timestamp) {
    const auto found = FindFinger(fingerId);
    if (found == m_Fingers.end())
        return false;
    found->second->Update(Touch::Phase::Moved, location, timestamp);
    Deliver(*found->second, Touch::Phase::Moved);
    return true;
}

bool TouchDispatcher::End(int64_t fingerId, Point location, double timestamp) {
    return Finish(fingerId, Touch::Phase::Ended, location, timestamp);
}

bool TouchDispatcher::Cancel(int64_t fingerId, Point location, double timestamp) {
    return Finish(fingerId, Touch::Phase::Cancelled, location, timestamp);
}

std::vector<TouchDispatcher::Finger>::iterator TouchDispatcher::FindFinger(int64_t fingerId) {
    return std::find_if(m_Fingers.begin(), m_Fingers.end(),
                        [fingerId](const Finger& finger) { return finger.first == fingerId; });
}

bool TouchDispatcher::Finish(int64_t fingerId, Touch::Phase phase, Point location, double timestamp) {
    const auto found = FindFinger(fingerId);
    if (found == m_Fingers.end())
        return false;
    // The finger is free again once it is taken out; its touch lives through its last delivery.
    std::unique_ptr<Touch> touch = std::move(found->second);
    m_Fingers.erase(found);
    touch->Update(phase, location, timestamp);
    Deliver(*touch, phase);
    return true;
}

// The event holds every finger still down plus the changed one, in the order fingers began.
void TouchDispatcher::Deliver(Touch& touch, Touch::Phase phase) {
    View* view = touch.GetView();
    if (!view)
        return;
    TouchSet all;
    for (const Finger& finger : m_Fingers)
        all.Add(*finger.second);
    // A finger still down is in the set already, and Add ignores the repeat. One that Finish took
    // out of m_Fingers joins here, at the end.
    all.Add(touch);
    TouchSet changed;
    changed.Add(touch);
    const TouchEvent event(all, touch.GetTimestamp());
    switch (phase) {
    case Touch::Phase::Began:
        view->TouchesBegan(changed, event);
        break;
    case Touch::Phase::Moved:
    case Touch::Phase::Stationary:
        view->TouchesMoved(changed, event);
        break;
    case Touch::Phase::Ended:
        view->TouchesEnded(changed, event);
        break;
    case Touch::Phase::Cancelled:
        view->TouchesCancelled(changed, event);
        break;
    }
}

} // namespace Orvex
