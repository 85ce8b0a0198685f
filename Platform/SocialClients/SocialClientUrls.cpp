// Platform/SocialClients/SocialClientUrls.cpp
#include "Platform/SocialClients/SocialClientUrls.h"

#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/Image.h"

namespace Orvex {

std::string SchemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    // The first colon ends the scheme, so "mailto:a" gives "mailto" although it has no "://".
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

std::string QueryOf(const std::string& url) {
    const size_t question = url.find('?');
    if (question == std::string::npos)
        return {};
    // The search for "#" starts at the "?", so an earlier "#" is not taken for the end. In
    // "a?b=1#c" the marks stand at 1 and 5, which leaves the three characters "b=1".
    const size_t hash = url.find('#', question);
    return url.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
}

std::string HostOf(const std::string& url) {
    const size_t separator = url.find("://");
    if (separator == std::string::npos)
        return {};
    const size_t start = separator + 3;
    const size_t end = url.find_first_of("/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string MainBundleText(const char* key) {
    Bundle bundle;
    std::string text;
    // A folder that does not open leaves the text empty, the same answer as a missing value.
    if (bundle.Open(Image::GetMainBundleFolder()))
        bundle.GetString(key, text);
    return text;
}

} // namespace Orvex
