// Assets/hub/WeChatManager.cpp
#include "Assets/hub/WeChatManager.h"

#include "Platform/SocialClients/SocialClientUrls.h"
#include "Platform/SocialClients/WeChatApi.h"

namespace Game {

bool WeChatManager::registerApp() {
    return Orvex::WeChatApi::Shared().RegisterApp(Orvex::MainBundleText("WECHAT_APP_KEY"));
}

bool WeChatManager::handleOpenURL(const std::string& url) {
    return Orvex::WeChatApi::Shared().HandleOpenURL(url, nullptr);
}

} // namespace Game
