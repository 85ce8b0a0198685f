// Runtime/Platform/PlatformShims.h
#pragma once
#include "Runtime/Platform/URLConnection.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Orvex {

// Small services of the platform layer: request headers, opening URLs with the system, digests.

// The entries in the map's key order.
URLHeaderList HeaderDictionaryFromMap(const std::map<std::string, std::string>& headers);

// Hands the URL to the desktop's opener as one argument, without a shell and without waiting for
// it; a text without a URL scheme is refused, so nothing reaches the opener as an option or a file.
bool OpenURLInSystem(const std::string& url);
// A scheme is a letter, then letters, digits, '+', '-' or '.', then ':'.
bool HasURLScheme(const std::string& text);

// The MD5 digest of the data into 16 bytes; 1, or 0 with the failure logged.
int32_t ComputeMD5(const void* data, size_t length, uint8_t digest[16]);

} // namespace Orvex
