#include "Platform/AdKit/InterstitialAd.h"

namespace Orvex {

InterstitialAd::InterstitialAd(InterstitialAdDelegate* delegate) : m_Delegate(delegate) {
    AdSource::GetShared().Request(*this);
}

InterstitialAd::~InterstitialAd() {
    AdSource::GetShared().Cancel(*this);
}

void InterstitialAd::Close() {
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdActionDidFinish(*this);
}

void InterstitialAd::AdDidLoad() {
    m_Loaded = true;
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdDidLoad(*this);
}

void InterstitialAd::AdDidFail(const std::string& description) {
    m_Loaded = false;
    if (m_Delegate != nullptr)
        m_Delegate->InterstitialAdDidFail(*this, description);
}

} // namespace Orvex
