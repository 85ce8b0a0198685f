// Platform/AdKit/AdSource.h
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Orvex {

// What waits for an advertisement.
class AdRequester {
public:
    virtual ~AdRequester() = default;
    virtual void AdDidLoad() = 0;
    virtual void AdDidFail(const std::string& description) = 0;
};

// Where ad views get their advertisements: a local source whose requests wait until it is told to
// fill or fail them, so that whoever drives it (a test, a demo) decides what arrives and when.
// Main thread only.
class AdSource {
public:
    static AdSource& GetShared();

    void Request(AdRequester& requester);
    // Nothing for a requester that waits for nothing.
    void Cancel(AdRequester& requester);
    size_t GetPendingCount() const { return m_Pending.size(); }

    // Answers every request waiting now; requests made while answering wait for the next time.
    void DeliverAds();
    void DeliverFailures(const std::string& description);

private:
    std::vector<AdRequester*> TakePending();

    std::vector<AdRequester*> m_Pending;
};

} // namespace Orvex
