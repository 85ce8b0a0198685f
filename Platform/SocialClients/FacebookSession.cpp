// Platform/SocialClients/FacebookSession.cpp
#include "Platform/SocialClients/FacebookSession.h"

#include "Platform/SocialClients/SocialClientUrls.h"

namespace Orvex {

FacebookSession& FacebookSession::ActiveSession() {
    static FacebookSession session;
    return session;
}

std::string FacebookSession::AppId() {
    return MainBundleText("FacebookAppID");
}

bool FacebookSession::HandleOpenURL(const std::string& url) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_HandledURLs.push_back(url);
    const std::string appId = AppId();
    return !appId.empty() && SchemeOf(url) == "fb" + appId;
}

std::vector<std::string> FacebookSession::HandledURLs() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_HandledURLs;
}

void FacebookSession::Reset() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_HandledURLs.clear();
}

} // namespace Orvex
