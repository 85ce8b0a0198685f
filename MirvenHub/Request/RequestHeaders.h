// MirvenHub/Request/RequestHeaders.h
#pragma once
#include "Platform/Http/HttpMessage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Mirven {

// What the hub and plain senders do alike to a request: set a header in place of an earlier one
// of the same name, and turn text into ASCII bytes.
class RequestHeaders {
public:
    // Names compare without regard to case, as HTTP has them.
    static void Set(Orvex::URLRequest& request, const std::string& name, const std::string& value);
    // Each character outside ASCII becomes one "?".
    static std::vector<uint8_t> AsciiBytes(const std::string& text);
};

} // namespace Mirven
