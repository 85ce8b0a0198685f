// Platform/SocialClients/WeChatApi.h
#pragma once
// The WeChat client's programming interface, as far as the game registers with it and opened URLs
// reach it: the application registers its app id once, and a URL of that id's scheme is the
// client's reply, handed to the delegate when there is one. Nothing leaves the machine: every URL
// handed over is recorded.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

class Image;

class WeChatApiDelegate {
public:
    virtual ~WeChatApiDelegate() = default;
    virtual void OnResponse(const std::string& url) = 0;
};

class WeChatApi {
public:
    // A link message to a chat: a web page with its title, description and thumbnail.
    struct LinkMessage {
        std::string title;
        std::string description;
        std::shared_ptr<const Image> thumbnail;
        std::string webpageUrl;
        bool isText = false;
        int scene = 0;
    };

    static WeChatApi& Shared();

    // False until a test installs the WeChat application.
    bool IsWXAppInstalled() const;
    void SetWXAppInstalled(bool installed);
    // Hands the request over; its outcome inside WeChat is not awaited.
    bool SendReq(LinkMessage message);
    std::vector<LinkMessage> SentMessages() const;

    // False for an empty id.
    bool RegisterApp(const std::string& appId);
    std::string RegisteredAppId() const;
    // True when the URL's scheme is the registered app id.
    bool HandleOpenURL(const std::string& url, WeChatApiDelegate* delegate);
    std::vector<std::string> HandledURLs() const;
    void Reset();

private:
    mutable std::mutex m_Mutex;
    std::string m_AppId;
    bool m_Installed = false;
    std::vector<std::string> m_HandledURLs;
    std::vector<LinkMessage> m_Sent;
};

} // namespace Orvex
