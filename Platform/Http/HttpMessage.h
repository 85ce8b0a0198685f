// Platform/Http/HttpMessage.h
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The values one web exchange is made of: the request asked, the head of its answer, the reason
// it got none, and the end points and credentials it may use.

using URLHeaderList = std::vector<std::pair<std::string, std::string>>;

// One end of a connection: the address family (AF_INET or AF_INET6), the numeric address as text
// and the port.
struct URLEndPoint {
    int32_t family = 0;
    std::string address;
    uint16_t port = 0;
};

// Gives the local end point that a connection to the remote one binds before it connects.
using URLLocalAddressChooser = std::function<URLEndPoint(const URLEndPoint& remote)>;

// The wildcard address of the remote's family with port 0: what an unbound socket would take.
URLEndPoint WildcardLocalEndPoint(const URLEndPoint& remote);

struct URLRequest {
    std::string url;
    std::string method = "GET";
    URLHeaderList headers;
    std::vector<uint8_t> body;
    // Seconds without progress, connecting included, before the request fails.
    double timeoutSeconds = 60.0;
    // When above 0, the milliseconds the whole exchange may take, redirects included.
    int64_t exchangeTimeoutMs = 0;
    // When above 0, an answer whose body would grow beyond this many bytes fails.
    int64_t maxBodyBytes = 0;
    // When set, every connection binds the end point it gives.
    URLLocalAddressChooser localAddressChooser;
    // When set, a redirect to another scheme, host or port fails the request: for requests whose
    // headers or body carry credentials meant for that host alone.
    bool redirectsStayOnOrigin = false;
};

struct URLResponse {
    // Where the request ended up after redirects.
    std::string url;
    int32_t statusCode = 0;
    // Of the final response, in the order received.
    URLHeaderList headers;
    // From Content-Length; -1 when the response names none.
    int64_t expectedContentLength = -1;
};

struct URLError {
    // The transfer library's result code.
    int32_t code = 0;
    std::string description;
};

struct URLCredential {
    std::string user;
    std::string password;
};

} // namespace Orvex
