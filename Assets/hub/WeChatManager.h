// Assets/hub/WeChatManager.h
#pragma once
// The game's side of the WeChat client: the application registers with the client under the
// "WECHAT_APP_KEY" of its information file when the bridge starts.
#include <string>

namespace Game {

class WeChatManager {
public:
    // False when the information file names no key.
    static bool registerApp();
    // The client's reply URLs; nobody listens to the replies.
    static bool handleOpenURL(const std::string& url);
};

} // namespace Game
