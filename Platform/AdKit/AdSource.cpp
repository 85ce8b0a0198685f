#include "Platform/AdKit/AdSource.h"

#include <algorithm>

namespace Orvex {

AdSource& AdSource::GetShared() {
    static AdSource source;
    return source;
}

void AdSource::Request(AdRequester& requester) {
    m_Pending.push_back(&requester);
}

void AdSource::Cancel(AdRequester& requester) {
    m_Pending.erase(std::remove(m_Pending.begin(), m_Pending.end(), &requester), m_Pending.end());
}

std::vector<AdRequester*> AdSource::TakePending() {
    std::vector<AdRequester*> pending;
    pending.swap(m_Pending);
    return pending;
}

void AdSource::DeliverAds() {
    for (AdRequester* requester : TakePending())
        requester->AdDidLoad();
}

void AdSource::DeliverFailures(const std::string& description) {
    for (AdRequester* requester : TakePending())
        requester->AdDidFail(description);
}

} // namespace Orvex
