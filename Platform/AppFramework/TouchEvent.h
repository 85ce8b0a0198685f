// Platform/AppFramework/TouchEvent.h
#pragma once
#include "Platform/AppFramework/TouchSet.h"

namespace Orvex {

// One delivery of touches: every finger down at the moment, the changed ones among them.
class TouchEvent {
public:
    TouchEvent(const TouchSet& allTouches, double timestamp)
        : m_AllTouches(allTouches), m_Timestamp(timestamp) {}

    const TouchSet& AllTouches() const { return m_AllTouches; }
    double GetTimestamp() const { return m_Timestamp; }

private:
    const TouchSet& m_AllTouches;
    double m_Timestamp;
};

} // namespace Orvex
