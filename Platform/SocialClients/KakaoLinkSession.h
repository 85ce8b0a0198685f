// Platform/SocialClients/KakaoLinkSession.h
#pragma once
// The Kakao client's session, as far as opened URLs reach it: a link callback is a URL of the
// application's Kakao scheme ("kakao" and the "KAKAO_APP_KEY" of the main bundle's information
// file) whose host is "kakaolink".
#include <string>

namespace Orvex {

class KakaoLinkSession {
public:
    static bool IsKakaoLinkCallback(const std::string& url);
};

} // namespace Orvex
