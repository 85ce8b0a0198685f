// Runtime/Platform/URLConnection.h
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class OperationQueue;

using URLHeaderList = std::vector<std::pair<std::string, std::string>>;

struct URLRequest {
    std::string url;
    std::string method = "GET";
    URLHeaderList headers;
    std::vector<uint8_t> body;
    // Seconds without progress, connecting included, before the request fails.
    double timeoutSeconds = 60.0;
};

struct URLResponse {
    // Where the request ended up after redirects.
    std::string url;
    int32_t statusCode = 0;
    // Of the final response, in the order received.
    URLHeaderList headers;
};

struct URLError {
    // The transfer library's result code.
    int32_t code = 0;
    std::string description;
};

// Sends URL requests through libcurl. An answered request is a response with its data, whatever its
// status code; only a request that got no answer is an error.
class URLConnection {
public:
    // Response and data for an answered request, else null for both and an error.
    using CompletionHandler = std::function<void(const URLResponse* response,
                                                 const std::vector<uint8_t>* data, const URLError* error)>;

    // Blocks until the request is answered or fails; false leaves the error filled.
    static bool SendSynchronousRequest(const URLRequest& request, URLResponse& response,
                                       std::vector<uint8_t>& data, URLError& error);
    // Adds one operation to the queue that sends the request synchronously and then calls the
    // completion, on the queue's thread.
    static void CustomSendAsynchronousRequest(const URLRequest& request, OperationQueue& queue,
                                              CompletionHandler completion);
};

} // namespace Orvex
