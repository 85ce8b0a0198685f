// Assets/hub/WeChatManager.h
#pragma once
// The game's side of the WeChat client: the application registers under the "WECHAT_APP_KEY" of its
// information file when the bridge starts, and invitations go to a chat as link messages whose
// text, link and picture the hub's invitation information for the WeChat channel gives unless the
// caller gives its own. The thumbnail is fetched over http or https only, within the request
// time-out and a size cap (`hub_wechat_thumbnail_cap_bytes`, 2 MiB), shrunk past 32000 bytes, and
// kept in a small cache shared by the queues under a lock.
#include "MirvenHub/Common/MirvenError.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
class Image;
}

namespace Game {

class WeChatManager {
public:
    using FailHandler = std::function<void(Mirven::MirvenError::Ptr error)>;

    static constexpr const char* kThumbnailCapSetting = "hub_wechat_thumbnail_cap_bytes";
    static constexpr size_t kDefaultThumbnailCapBytes = 2u << 20;
    static constexpr size_t kThumbnailBytes = 32000;
    static constexpr size_t kCachedThumbnails = 16;

    // False when the information file names no key.
    static bool registerApp();
    static bool canOpenWechat();
    // The client's reply URLs; nobody listens to the replies.
    static bool handleOpenURL(const std::string& url);
    // Only a failure to get the hub's invitation information reaches the handler.
    static void sendWechatLinkMessage(const std::string& message, const std::string& title,
                                      const std::string& imageUrl, FailHandler failHandler);
    static void linkRequest(const std::string& message, const std::string& title, const std::string& url,
                            std::shared_ptr<const Orvex::Image> image);
    // A picture of more bytes than 32000 is redrawn at each side divided by bytes / 32000 + 1.
    static std::shared_ptr<const Orvex::Image> thumbnailOf(const std::vector<uint8_t>& bytes);
    // Drops the cached thumbnails.
    static void clearThumbnails();
};

} // namespace Game
