// Platform/AttributionTracker/AttributionTracker.cpp
#include "Platform/AttributionTracker/AttributionTracker.h"

#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>

namespace Orvex {
namespace {

constexpr size_t kKeyLength = 32;

bool IsTrackerKey(const std::string& key) {
    // The length is tested first, so an empty key fails even though all_of holds for an empty
    // range.
    return key.size() == kKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

AttributionTracker& AttributionTracker::Instance() {
    static AttributionTracker tracker;
    return tracker;
}

bool AttributionTracker::Start(int64_t appId, const std::string& appKey) {
    // Checked before anything changes, so a refused start leaves the waiting events in place for a
    // later valid one.
    if (!IsTrackerKey(appKey)) {
        PrintfConsoleError(
            "AttributionTracker: the application key is not 32 lower-case hexadecimal characters; "
            "the tracker does not start\n");
        return false;
    }
    std::lock_guard lock(m_Mutex);
    // With events 5 and 6 waiting, the record gains the start, then 5, then 6. One lock covers the
    // whole step, so no event from another thread can slip in between.
    m_Recorded.push_back({Call::Kind::Start, appId, {}, {}});
    m_Started = true;
    for (int64_t eventId : m_Pending)
        m_Recorded.push_back({Call::Kind::Event, eventId, {}, {}});
    // Without this, a second start would record the same events again.
    m_Pending.clear();
    return true;
}

void AttributionTracker::SetConfiguration(const std::string& name, const std::string& value) {
    std::lock_guard lock(m_Mutex);
    // Unlike an event, a configuration is not held back: set before the start, it stands ahead of
    // it in the record.
    m_Recorded.push_back({Call::Kind::Configuration, 0, name, value});
}

void AttributionTracker::SendEvent(int64_t eventId) {
    std::lock_guard lock(m_Mutex);
    if (m_Started)
        m_Recorded.push_back({Call::Kind::Event, eventId, {}, {}});
    else
        m_Pending.push_back(eventId);
}

void AttributionTracker::SendPayment(const std::string& itemName, int32_t quantity, const std::string& currency,
                                     double price) {
    std::lock_guard lock(m_Mutex);
    // The quantity travels in id and the currency in value.
    m_Recorded.push_back({Call::Kind::Payment, quantity, itemName, currency, price});
}

bool AttributionTracker::IsStarted() const {
    std::lock_guard lock(m_Mutex);
    return m_Started;
}

std::vector<AttributionTracker::Call> AttributionTracker::RecordedCalls() const {
    std::lock_guard lock(m_Mutex);
    // The copy is made under the lock, so later calls do not alter what the caller holds.
    return m_Recorded;
}

void AttributionTracker::Reset() {
    std::lock_guard lock(m_Mutex);
    m_Started = false;
    m_Pending.clear();
    m_Recorded.clear();
}

} // namespace Orvex
