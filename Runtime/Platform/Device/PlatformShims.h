// Runtime/Platform/Device/PlatformShims.h
#pragma once
#include "Platform/Http/URLConnection.h"

#include <map>
#include <string>

namespace Orvex {

// Small services of the platform layer: request headers and opening URLs with the system.

// The entries in the map's key order.
URLHeaderList HeaderDictionaryFromMap(const std::map<std::string, std::string>& headers);

// Hands the URL to the desktop's opener as one argument, without a shell and without waiting for
// it; a text without a URL scheme is refused, so nothing reaches the opener as an option or a file.
bool OpenURLInSystem(const std::string& url);
// A scheme is a letter, then letters, digits, '+', '-' or '.', then ':'.
bool HasURLScheme(const std::string& text);

} // namespace Orvex
