// Platform/Http/HttpURL.h
#pragma once
#include <string>

namespace Orvex {

// The user part of a web address, taken out of a URL before it is requested.
class HttpURL {
public:
    // The user name and password, percent-decoded, and the URL without them as the parser rebuilds
    // it (the URL as given when it names no user); false when the text is no URL at all.
    static bool TakeUserInfo(const std::string& url, std::string& user, std::string& password,
                             std::string& withoutUserInfo);
};

} // namespace Orvex
