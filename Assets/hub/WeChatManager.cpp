// Assets/hub/WeChatManager.cpp
#include "Assets/hub/WeChatManager.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/SocialClients/SocialClientUrls.h"
#include "Platform/SocialClients/WeChatApi.h"
#include "Platform/Http/URLConnection.h"

#include <deque>
#include <mutex>
#include <utility>

namespace Game {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kWeChatChannel = 5;
constexpr double kThumbnailTimeoutSeconds = 30.0;

// Newest last; the oldest goes once the cache is full.
struct ThumbnailCache {
    // Guards entries. Find and Add take it themselves and clearThumbnails takes it from outside,
    // so neither may be called while it is held: a std::mutex cannot be locked twice by one
    // thread.
    std::mutex mutex;
    std::deque<std::pair<std::string, std::shared_ptr<const Orvex::Image>>> entries;

    // Returns a shared copy, so a picture already handed out outlives its eviction. A hit does not
    // move the entry: eviction goes by age of insertion, not by last use.
    std::shared_ptr<const Orvex::Image> Find(const std::string& url) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& [address, image] : entries) {
            if (address == url)
                return image;
        }
        return nullptr;
    }
    void Add(const std::string& url, std::shared_ptr<const Orvex::Image> image) {
        std::lock_guard<std::mutex> lock(mutex);
        // Room is made before the add, so with 16 entries held the oldest leaves and the new one
        // is again the sixteenth.
        if (entries.size() >= WeChatManager::kCachedThumbnails)
            entries.pop_front();
        entries.emplace_back(url, std::move(image));
    }
};

// Built on first use, which the language makes thread-safe; the main queue looks pictures up here
// while background queues add them.
ThumbnailCache& Thumbnails() {
    static ThumbnailCache cache;
    return cache;
}

// The hub's fields may be absent or of another type; both give an empty text here, where a plain
// get<std::string>() would throw.
std::string TextOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string Chosen(const std::string& given, const std::string& fallback) {
    return given.empty() ? fallback : given;
}

bool IsWebAddress(const std::string& url) {
    const std::string scheme = Orvex::SchemeOf(url);
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}

// On a background queue: nothing when the address is not a web one, the read fails or the bytes
// are no picture.
std::shared_ptr<const Orvex::Image> DownloadThumbnail(const std::string& url) {
    if (!IsWebAddress(url)) {
        Mirven::MirvenLog::log("dError:%s", "not a web address");
        return nullptr;
    }
    Orvex::URLRequest request;
    request.url = url;
    request.timeoutSeconds = Mirven::MirvenSettings::RequestTimeoutSeconds(kThumbnailTimeoutSeconds);
    // Read for each download, so a changed setting counts from the next one; without the setting
    // the cap is 2097152 bytes.
    request.maxBodyBytes = static_cast<int64_t>(Mirven::MirvenSettings::Settings()
                                                    .GetNumber(WeChatManager::kThumbnailCapSetting)
                                                    .value_or(WeChatManager::kDefaultThumbnailCapBytes));
    Orvex::URLResponse response;
    std::vector<uint8_t> data;
    Orvex::URLError error;
    // This blocks its thread until the answer or the failure, so it must stay off the main queue.
    // An answer with a status other than 200 counts as a failure too, which is why the log gives
    // the status beside the error text.
    if (!Orvex::URLConnection::SendSynchronousRequest(request, response, data, error,
                                                      Mirven::MirvenSettings::TrustAnchorsPEM()) ||
        response.statusCode != 200) {
        Mirven::MirvenLog::log("dError:%s (status %d)", error.description.c_str(), static_cast<int>(response.statusCode));
        return nullptr;
    }
    Mirven::MirvenLog::log("image download successed. dataSize: %ld", static_cast<long>(data.size()));
    return WeChatManager::thumbnailOf(data);
}

} // namespace

bool WeChatManager::registerApp() {
    return Orvex::WeChatApi::Shared().RegisterApp(Orvex::MainBundleText("WECHAT_APP_KEY"));
}

bool WeChatManager::canOpenWechat() {
    return Orvex::WeChatApi::Shared().IsWXAppInstalled();
}

bool WeChatManager::handleOpenURL(const std::string& url) {
    return Orvex::WeChatApi::Shared().HandleOpenURL(url, nullptr);
}

// Null when the bytes do not decode. Exactly 32000 bytes pass unchanged, and one byte more already
// gives a quota of 2. For 100000 bytes the quota is 100000 / 32000 + 1 = 4, so a picture 400
// pixels wide is redrawn 100 wide.
std::shared_ptr<const Orvex::Image> WeChatManager::thumbnailOf(const std::vector<uint8_t>& bytes) {
    std::shared_ptr<const Orvex::Image> image = Orvex::Image::FromPNGData(bytes);
    if (image == nullptr || bytes.size() <= kThumbnailBytes)
        return image;
    const size_t quota = bytes.size() / kThumbnailBytes + 1;
    // The division drops the fraction: 3 pixels at a quota of 4 give 0, hence the floor of 1 in
    // the redraw.
    const auto width = static_cast<uint32_t>(image->GetPixelWidth() / quota);
    std::shared_ptr<const Orvex::Image> resized = image->RedrawnToWidth(width > 0 ? width : 1);
    if (resized != nullptr)
        Mirven::MirvenLog::log("resized image Info quota:%d   imagewidht:%f  imageHeight:%f", static_cast<int>(quota),
                               resized->GetWidth(), resized->GetHeight());
    return resized;
}

// A download under way is not stopped and may add its picture after the clear.
void WeChatManager::clearThumbnails() {
    std::lock_guard<std::mutex> lock(Thumbnails().mutex);
    Thumbnails().entries.clear();
}

// Works in hops: the hub is asked for its invitation information, the answer is handled on the
// main queue, a picture not in the cache is fetched on a background queue, and linkRequest runs
// back on the main queue. The call returns before any of the later hops has to be finished.
void WeChatManager::sendWechatLinkMessage(const std::string& message, const std::string& title,
                                          const std::string& imageUrl, FailHandler failHandler) {
    Mirven::MVAuth* auth = Mirven::MVAuth::sharedAuth();
    if (auth == nullptr)
        return;
    auth->getInvitationMessageInfoWithHandler(
        kWeChatChannel, std::nullopt,
        [message, title, imageUrl, failHandler](const std::optional<Json>& info, Mirven::MirvenError::Ptr error) {
            // Everything is captured by value, as the caller's strings may be gone by the time
            // this runs. The fail handler is called on the main queue for the same hop.
            Orvex::DispatchQueue::GetMainQueue().Async([message, title, imageUrl, failHandler, info, error] {
                if (error) {
                    if (failHandler)
                        failHandler(error);
                    return;
                }
                // Calling value() on JSON that is no object throws, so a missing or odd answer
                // becomes an empty object, and every field then falls back to its default. The
                // nested "message" gets the same treatment below.
                const Json facts = info && info->is_object() ? *info : Json::object();
                const Json hubMessage = facts.value("message", Json::object());
                const Json texts = hubMessage.is_object() ? hubMessage : Json::object();
                const std::string link = TextOf(facts.value("original_url", Json()));
                // The caller's picture wins over the hub's, and with neither the address is empty.
                // Text and heading are chosen the same way, but only the text has a last resort,
                // "empty message"; the link comes from the hub alone.
                const std::string picture = Chosen(imageUrl, TextOf(texts.value("message_image", Json())));
                const std::string text =
                    Chosen(message, Chosen(TextOf(texts.value("body_message", Json())), "empty message"));
                const std::string heading = Chosen(title, TextOf(texts.value("button_message", Json())));
                Mirven::MirvenLog::log("imageUrlParam:%s", picture.c_str());
                // An empty address is never found, since only a downloaded picture is added.
                if (std::shared_ptr<const Orvex::Image> cached = Thumbnails().Find(picture)) {
                    Mirven::MirvenLog::log("wechat cachedImage is not nil");
                    linkRequest(text, heading, link, std::move(cached));
                    return;
                }
                Orvex::DispatchQueue::GetGlobalQueue(Orvex::DispatchQueue::Priority::Default)
                    .Async([text, heading, link, picture] {
                        std::shared_ptr<const Orvex::Image> image =
                            picture.empty() ? nullptr : DownloadThumbnail(picture);
                        // Failures are not remembered, so the next invitation tries the address
                        // again. The message still goes out, without a thumbnail.
                        if (image != nullptr)
                            Thumbnails().Add(picture, image);
                        Orvex::DispatchQueue::GetMainQueue().Async(
                            [text, heading, link, image] { linkRequest(text, heading, link, image); });
                    });
            });
        });
}

// The image may be null. The invitation is counted once the request is handed to the client,
// whatever becomes of it there.
void WeChatManager::linkRequest(const std::string& message, const std::string& title, const std::string& url,
                                std::shared_ptr<const Orvex::Image> image) {
    Mirven::MirvenLog::log("linkRequest start message:%s  title:%s  url:%s", message.c_str(), title.c_str(),
                           url.c_str());
    Orvex::WeChatApi::LinkMessage link;
    link.title = title;
    link.description = message;
    link.thumbnail = std::move(image);
    link.webpageUrl = url;
    // The link is moved from here and must not be read afterwards.
    Orvex::WeChatApi::Shared().SendReq(std::move(link));
    Mirven::MVStatistics::statistics().sendStatisticsCode("invite", "wechat");
    Mirven::MirvenLog::log("linkReqeust end");
}

} // namespace Game
