// Platform/SocialClients/SocialClientUrls.h
#pragma once
// What the social clients read of URLs and of the application's information file.
#include <string>

namespace Orvex {

// The text before "://" (or before the first ":"), as it stands; empty when there is none.
std::string SchemeOf(const std::string& url);
// The text between "?" and any "#"; empty when there is none.
std::string QueryOf(const std::string& url);
// The authority: the text after "://" up to the next "/", "?" or "#".
std::string HostOf(const std::string& url);
// A text value of the main bundle's information file; empty when missing.
std::string MainBundleText(const char* key);

} // namespace Orvex
