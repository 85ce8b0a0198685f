/*
 * Takes web addresses apart for requesting, comparing and showing them. TakeUserInfo and Origin go
 * through libcurl's URL parser, each with a handle of its own, while ForDisplay only scans the
 * text. No state is kept between calls.
 */
#include "Platform/Http/HttpURL.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Orvex {

namespace {

struct URLDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// A part the URL lacks is reported as an error by the parser and becomes an empty string here. The
// text belongs to the library, so it is copied before being freed.
std::string TakeURLPart(CURLU* url, CURLUPart part, unsigned int flags) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK)
        return {};
    std::string taken = text;
    curl_free(text);
    return taken;
}

} // namespace

// The parser drops only the user information, so the query survives the rebuilding.
bool HttpURL::TakeUserInfo(const std::string& url, std::string& user, std::string& password,
                           std::string& withoutUserInfo) {
    const std::unique_ptr<CURLU, URLDeleter> parsed(curl_url());
    // The flag admits schemes the library cannot transfer. On failure the three outputs are left
    // untouched.
    if (parsed == nullptr ||
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return false;
    user = TakeURLPart(parsed.get(), CURLUPART_USER, CURLU_URLDECODE);
    password = TakeURLPart(parsed.get(), CURLUPART_PASSWORD, CURLU_URLDECODE);
    if (user.empty()) {
        withoutUserInfo = url;
        return true;
    }
    curl_url_set(parsed.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(parsed.get(), CURLUPART_PASSWORD, nullptr, 0);
    withoutUserInfo = TakeURLPart(parsed.get(), CURLUPART_URL, 0);
    return true;
}

std::string HttpURL::Origin(const std::string& url) {
    const std::unique_ptr<CURLU, URLDeleter> parsed(curl_url());
    if (parsed == nullptr || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return {};
    std::string origin = TakeURLPart(parsed.get(), CURLUPART_SCHEME, 0) + "://" +
                         TakeURLPart(parsed.get(), CURLUPART_HOST, 0) + ":" +
                         TakeURLPart(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return origin;
}

// Read by hand rather than parsed: a text the parser refuses may still carry a password.
std::string HttpURL::ForDisplay(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return std::string(url);
    const size_t authority = scheme + 3;
    // The authority ends at the first slash, question mark or hash, so an @ in the path or query
    // is not taken for user information.
    const size_t authorityEnd = std::min(url.find_first_of("/?#", authority), url.size());
    const size_t at = url.substr(authority, authorityEnd - authority).rfind('@');
    if (at == std::string_view::npos)
        return std::string(url);
    return std::string(url.substr(0, authority)) + std::string(url.substr(authority + at + 1));
}

} // namespace Orvex
