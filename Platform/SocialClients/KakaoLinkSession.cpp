// Platform/SocialClients/KakaoLinkSession.cpp
#include "Platform/SocialClients/KakaoLinkSession.h"

#include "Platform/SocialClients/SocialClientUrls.h"

namespace Orvex {

bool KakaoLinkSession::IsKakaoLinkCallback(const std::string& url) {
    const std::string appKey = MainBundleText("KAKAO_APP_KEY");
    return !appKey.empty() && SchemeOf(url) == "kakao" + appKey && HostOf(url) == "kakaolink";
}

} // namespace Orvex
