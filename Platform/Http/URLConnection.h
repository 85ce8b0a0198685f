// Platform/Http/URLConnection.h
#pragma once
#include "Platform/Http/HttpMessage.h"
#include "Platform/Http/HttpStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class OperationQueue;
class RunLoop;
class URLConnection;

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

// Sends URL requests through the system's HTTP client. An answered request is a response with its data, whatever its
// status code; only a request that got no answer is an error.
class URLConnection : private HttpStreamListener {
public:
    // Response and data for an answered request, else null for both and an error.
    using CompletionHandler = std::function<void(const URLResponse* response,
                                                 const std::vector<uint8_t>* data, const URLError* error)>;

    // Blocks until the request is answered or fails; false leaves the error filled. A "file://"
    // address is read from the local files (its path percent-decoded) as a 200 answer. Anchors
    // given as PEM text are trusted besides the system's roots, as in the streaming form.
    static bool SendSynchronousRequest(const URLRequest& request, URLResponse& response,
                                       std::vector<uint8_t>& data, URLError& error,
                                       const std::string& trustAnchorsPEM = "");
    // Adds one operation to the queue that sends the request synchronously and then calls the
    // completion, on the queue's thread.
    static void CustomSendAsynchronousRequest(const URLRequest& request, OperationQueue& queue,
                                              CompletionHandler completion);

    // A streaming connection, run by the multi interface on a run loop. Certificates are always
    // verified; trust anchors given as PEM text are trusted besides the system's roots.
    URLConnection(URLRequest request, URLConnectionDelegate& delegate, std::string trustAnchorsPEM = "");
    ~URLConnection() override;
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    // False, with nothing reported, when the transfer could not be set up.
    bool Start(RunLoop& loop);
    void Cancel();
    const URLRequest& GetRequest() const { return m_Request; }

private:
    // The stream's events, handed on to the delegate with this connection.
    void OnResponse(const URLResponse& response) override;
    void OnData(const uint8_t* bytes, size_t length) override;
    void OnUpload(int64_t written, int64_t expected) override;
    void OnFailure(const URLError& error) override;
    void OnFinished() override;
    bool OnChallenge(URLCredential& credential) override;

    URLRequest m_Request;
    URLConnectionDelegate& m_Delegate;
    std::string m_TrustAnchorsPEM;
    std::unique_ptr<HttpStream> m_Stream;
};

} // namespace Orvex
