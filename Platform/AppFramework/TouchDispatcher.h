// Platform/AppFramework/TouchDispatcher.h
#pragma once
#include "Platform/AppFramework/Geometry.h"
#include "Platform/AppFramework/Touch.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Orvex {

class View;

// Turns fingers (by the back end's finger id, at window points) into touches delivered to views:
// a finger's touch goes to the view the key window hit-tests at its first point, for its whole
// life. A quick second tap near the first counts up the tap count.
class TouchDispatcher {
public:
    TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher();

    // False when there is no key window or the finger is down already.
    bool Begin(int64_t fingerId, Point location, double timestamp);
    // False for a finger that is not down.
    bool Move(int64_t fingerId, Point location, double timestamp);
    bool End(int64_t fingerId, Point location, double timestamp);
    bool Cancel(int64_t fingerId, Point location, double timestamp);
    // A view going away stops receiving its fingers' touches, in every dispatcher.
    static void ForgetViewEverywhere(const View& view);

private:
    using Finger = std::pair<int64_t, std::unique_ptr<Touch>>;

    std::vector<Finger>::iterator FindFinger(int64_t fingerId);
    bool Finish(int64_t fingerId, Touch::Phase phase, Point location, double timestamp);
    void Deliver(Touch& touch, Touch::Phase phase);

    // In the order the fingers began.
    std::vector<Finger> m_Fingers;
    Point m_LastTapLocation;
    double m_LastTapTime = -1.0;
    int m_LastTapCount = 0;
};

} // namespace Orvex
