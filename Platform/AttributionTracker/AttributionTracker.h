// Platform/AttributionTracker/AttributionTracker.h
#pragma once
// The install-attribution tracker's client as the game calls it: a start with the application's id
// and key, configuration values, and events by id. Nothing leaves the machine: the calls the
// client would send are recorded in order. Events sent before the start are kept and go out at
// the start, in order, after it; a payment report is recorded as it comes. The key is a secret: it is checked, never recorded or logged.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

class AttributionTracker {
public:
    struct Call {
        enum class Kind { Start, Configuration, Event, Payment };
        Kind kind;
        // The application id of a start, the event id of an event, the quantity of a payment.
        int64_t id = 0;
        // A configuration's name and value; a payment's item name and currency.
        std::string name;
        std::string value;
        double price = 0;
        bool operator==(const Call&) const = default;
    };

    static AttributionTracker& Instance();

    // A key that is not 32 lower-case hexadecimal characters refuses the start, with a line.
    bool Start(int64_t appId, const std::string& appKey);
    void SetConfiguration(const std::string& name, const std::string& value);
    void SendEvent(int64_t eventId);
    void SendPayment(const std::string& itemName, int32_t quantity, const std::string& currency, double price);

    bool IsStarted() const;
    std::vector<Call> RecordedCalls() const;
    // Not started, nothing kept or recorded.
    void Reset();

private:
    mutable std::mutex m_Mutex;
    bool m_Started = false;
    std::vector<int64_t> m_Pending;
    std::vector<Call> m_Recorded;
};

} // namespace Orvex
