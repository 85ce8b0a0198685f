// Platform/SocialClients/WeChatApi.cpp
#include "Platform/SocialClients/WeChatApi.h"

#include "Platform/SocialClients/SocialClientUrls.h"

namespace Orvex {

WeChatApi& WeChatApi::Shared() {
    static WeChatApi api;
    return api;
}

bool WeChatApi::RegisterApp(const std::string& appId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (appId.empty())
        return false;
    m_AppId = appId;
    return true;
}

std::string WeChatApi::RegisteredAppId() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_AppId;
}

bool WeChatApi::HandleOpenURL(const std::string& url, WeChatApiDelegate* delegate) {
    bool handled = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_HandledURLs.push_back(url);
        handled = !m_AppId.empty() && SchemeOf(url) == m_AppId;
    }
    if (handled && delegate != nullptr)
        delegate->OnResponse(url);
    return handled;
}

std::vector<std::string> WeChatApi::HandledURLs() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_HandledURLs;
}

void WeChatApi::Reset() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AppId.clear();
    m_HandledURLs.clear();
}

} // namespace Orvex
