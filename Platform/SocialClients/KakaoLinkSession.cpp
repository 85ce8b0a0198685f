// Platform/SocialClients/KakaoLinkSession.cpp
#include "Platform/SocialClients/KakaoLinkSession.h"

#include "Platform/SocialClients/SocialClientUrls.h"

#include <mutex>
#include <utility>

namespace Orvex {
namespace {

// One process-wide state that both classes read and write: the session sets the installed flag and
// the app links, the sender the failure and the sent links. The mutex guards the other four
// fields.
struct Kakao {
    std::mutex mutex;
    bool installed = false;
    std::vector<std::vector<std::string>> appLinks;
    std::optional<KakaoError> failure;
    std::vector<KakaoLinkSender::Link> links;
};

Kakao& TheKakao() {
    static Kakao kakao;
    return kakao;
}

} // namespace

bool KakaoLinkSession::IsKakaoLinkCallback(const std::string& url) {
    const std::string appKey = MainBundleText("KAKAO_APP_KEY");
    return !appKey.empty() && SchemeOf(url) == "kakao" + appKey && HostOf(url) == "kakaolink";
}

bool KakaoLinkSession::CanOpenKakaoTalkAppLink() {
    std::lock_guard<std::mutex> lock(TheKakao().mutex);
    return TheKakao().installed;
}

void KakaoLinkSession::SetKakaoTalkInstalled(bool installed) {
    std::lock_guard<std::mutex> lock(TheKakao().mutex);
    TheKakao().installed = installed;
}

void KakaoLinkSession::OpenKakaoTalkAppLink(const std::vector<std::string>& labels) {
    std::lock_guard<std::mutex> lock(TheKakao().mutex);
    TheKakao().appLinks.push_back(labels);
}

std::vector<std::vector<std::string>> KakaoLinkSession::OpenedAppLinks() {
    std::lock_guard<std::mutex> lock(TheKakao().mutex);
    return TheKakao().appLinks;
}

// Clears the sender's records and its scripted failure too, so neither carries over.
void KakaoLinkSession::Reset() {
    std::lock_guard<std::mutex> lock(TheKakao().mutex);
    Kakao& kakao = TheKakao();
    kakao.installed = false;
    kakao.appLinks.clear();
    kakao.failure.reset();
    kakao.links.clear();
}

void KakaoLinkSender::Send(FailureHandler failureHandler) {
    std::optional<KakaoError> failure;
    {
        // The lock ends before the handler is called, because a handler that calls back into
        // either class would otherwise lock the same non-recursive mutex twice.
        std::lock_guard<std::mutex> lock(TheKakao().mutex);
        TheKakao().links.push_back(m_Link);
        failure = TheKakao().failure;
    }
    // Without a scripted failure the handler is not called at all, so silence means success.
    if (failure && failureHandler)
        failureHandler(failure);
}

void KakaoLinkSender::ScriptFailure(std::optional<KakaoError> error) {
    std::lock_guard<std::mutex> lock(TheKakao().mutex);
    TheKakao().failure = std::move(error);
}

std::vector<KakaoLinkSender::Link> KakaoLinkSender::SentLinks() {
    std::lock_guard<std::mutex> lock(TheKakao().mutex);
    return TheKakao().links;
}

} // namespace Orvex
