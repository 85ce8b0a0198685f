// Platform/Http/HttpURL.h
#pragma once
#include <string>
#include <string_view>

namespace Orvex {

// The user part of a web address: taken out of a URL before it is requested, and kept out of
// every line that shows an address, so that a password never reaches the console or a log.
class HttpURL {
public:
    // The user name and password, percent-decoded, and the URL without them as the parser rebuilds
    // it (the URL as given when it names no user); false when the text is no URL at all.
    static bool TakeUserInfo(const std::string& url, std::string& user, std::string& password,
                             std::string& withoutUserInfo);
    // The text with the "user:password@" of its address left out, and otherwise as given; for lines
    // that show an address, whether or not it parses.
    static std::string ForDisplay(std::string_view url);
    // "scheme://host:port" of the URL, the port the scheme's own when it names none, in lower
    // case; empty when the text is no URL.
    static std::string Origin(const std::string& url);
};

} // namespace Orvex
