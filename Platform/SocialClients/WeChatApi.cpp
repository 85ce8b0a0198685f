// Platform/SocialClients/WeChatApi.cpp
#include "Platform/SocialClients/WeChatApi.h"

#include "Platform/SocialClients/SocialClientUrls.h"

#include <utility>

namespace Orvex {

// The instance is made on the first call and lives until the process exits, so ids and records
// persist until Reset.
WeChatApi& WeChatApi::Shared() {
    static WeChatApi api;
    return api;
}

bool WeChatApi::RegisterApp(const std::string& appId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A refused empty id leaves an earlier registration in force.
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
        // Recorded before the scheme is checked, so the list also holds URLs that are then
        // refused.
        m_HandledURLs.push_back(url);
        // SchemeOf gives an empty text for a URL without a colon, which would equal the id of an
        // unregistered client; the empty test rules that out.
        handled = !m_AppId.empty() && SchemeOf(url) == m_AppId;
    }
    // Called after the lock is released, so a delegate may use this object again without deadlock.
    if (handled && delegate != nullptr)
        delegate->OnResponse(url);
    return handled;
}

std::vector<std::string> WeChatApi::HandledURLs() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_HandledURLs;
}

bool WeChatApi::IsWXAppInstalled() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Installed;
}

void WeChatApi::SetWXAppInstalled(bool installed) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Installed = installed;
}

bool WeChatApi::SendReq(LinkMessage message) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Sent.push_back(std::move(message));
    // The answer is true whether or not the application is marked as installed.
    return true;
}

std::vector<WeChatApi::LinkMessage> WeChatApi::SentMessages() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sent;
}

void WeChatApi::Reset() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AppId.clear();
    m_Installed = false;
    m_HandledURLs.clear();
    m_Sent.clear();
}

} // namespace Orvex
