// Platform/Http/HttpStream.h
#pragma once
#include "Platform/Http/HttpMessage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {

class RunLoop;

// What a streaming transfer reports, each on its run loop's thread. After Cancel, or once the
// stream is destroyed, nothing more comes; a listener may do either from inside any call.
class HttpStreamListener {
public:
    virtual ~HttpStreamListener() = default;

    // The final response's head, once; redirects and interim answers are not reported.
    virtual void OnResponse(const URLResponse& response) = 0;
    virtual void OnData(const uint8_t* bytes, size_t length) = 0;
    virtual void OnUpload(int64_t written, int64_t expected) = 0;
    virtual void OnFailure(const URLError& error) = 0;
    virtual void OnFinished() = 0;
    // A 401 that names Basic or Digest, once its body is in. True with a credential sends the
    // request once more with it; false lets the 401 through as the answer.
    virtual bool OnChallenge(URLCredential& credential) = 0;
};

// One web request whose answer streams in while a run loop turns: the library's sockets are
// watched by the loop, and the listener hears of each event outside the library's callbacks.
class HttpStream {
public:
    // The request and the anchors (PEM text trusted besides the system's roots) are read while the
    // stream runs, so both outlive it.
    HttpStream(const URLRequest& request, const std::string& trustAnchorsPEM, HttpStreamListener& listener);
    ~HttpStream();
    HttpStream(const HttpStream&) = delete;
    HttpStream& operator=(const HttpStream&) = delete;

    // False, with nothing reported, when the transfer could not be set up.
    bool Start(RunLoop& loop);
    void Cancel();

private:
    struct Transfer;
    std::unique_ptr<Transfer> m_Transfer;
};

} // namespace Orvex
