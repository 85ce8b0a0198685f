// Runtime/Platform/URLConnection.h
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class OperationQueue;
class RunLoop;
class URLConnection;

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

// The events of a connection started on a run loop, each on that loop's thread. After Cancel, or
// once the connection is destroyed, none comes; a delegate may do either from inside any event.
class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;

    // The final response's head, once; redirects and interim answers are not reported.
    virtual void DidReceiveResponse(URLConnection&, const URLResponse&) {}
    virtual void DidReceiveData(URLConnection&, const uint8_t*, size_t) {}
    virtual void DidSendBodyData(URLConnection&, int64_t /*written*/, int64_t /*expected*/) {}
    virtual void DidFailWithError(URLConnection&, const URLError&) {}
    virtual void DidFinishLoading(URLConnection&) {}
    // A 401 that names Basic or Digest. True with a credential sends the request once more with it;
    // false lets the 401 through as the answer.
    virtual bool AnswerChallenge(URLConnection&, URLCredential&) { return false; }
};

// Sends URL requests through libcurl. An answered request is a response with its data, whatever its
// status code; only a request that got no answer is an error.
class URLConnection {
public:
    // Response and data for an answered request, else null for both and an error.
    using CompletionHandler = std::function<void(const URLResponse* response,
                                                 const std::vector<uint8_t>* data, const URLError* error)>;

    // Blocks until the request is answered or fails; false leaves the error filled. A "file://"
    // address is read from the local files (its path percent-decoded) as a 200 answer.
    static bool SendSynchronousRequest(const URLRequest& request, URLResponse& response,
                                       std::vector<uint8_t>& data, URLError& error);
    // Adds one operation to the queue that sends the request synchronously and then calls the
    // completion, on the queue's thread.
    static void CustomSendAsynchronousRequest(const URLRequest& request, OperationQueue& queue,
                                              CompletionHandler completion);

    // A streaming connection, run by the multi interface on a run loop. Certificates are always
    // verified; trust anchors given as PEM text are trusted besides the system's roots.
    URLConnection(URLRequest request, URLConnectionDelegate& delegate, std::string trustAnchorsPEM = "");
    ~URLConnection();
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    // False, with nothing reported, when the transfer could not be set up.
    bool Start(RunLoop& loop);
    void Cancel();
    const URLRequest& GetRequest() const { return m_Request; }

private:
    struct Transfer;

    URLRequest m_Request;
    URLConnectionDelegate& m_Delegate;
    std::string m_TrustAnchorsPEM;
    std::unique_ptr<Transfer> m_Transfer;
};

} // namespace Orvex
