// Platform/Http/HttpExchange.h
#pragma once
#include "Platform/Http/HttpMessage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// One web request sent and answered on the calling thread. It waits for the answer, but not past
// the process's end: once a termination signal has been received the transfer gives up, so that
// Ctrl-C ends a run whose frame is waiting here.
class HttpExchange {
public:
    // The result codes of the failures that a caller reports in the library's terms.
    static const int32_t kFileUnreadableCode;
    static const int32_t kBodyTooLargeCode;
    static const int32_t kTimedOutCode;

    // An answer of any status fills the response and its body; false fills the error with the
    // library's code and its words for the cause. Anchors as in HttpHandle::Configure.
    static bool Perform(const URLRequest& request, URLResponse& response, std::vector<uint8_t>& data,
                        URLError& error, const std::string& trustAnchorsPEM = "");
};

} // namespace Orvex
