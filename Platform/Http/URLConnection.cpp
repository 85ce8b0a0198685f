#include "Platform/Http/URLConnection.h"

#include "Platform/AppFramework/OperationQueue.h"
#include "Platform/Http/HttpExchange.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Orvex {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%XX" becomes its byte; a '%' not followed by two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

constexpr std::string_view kFileScheme = "file://";

bool IsFileURL(const std::string& url) {
    return url.size() >= kFileScheme.size() &&
           std::equal(kFileScheme.begin(), kFileScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Only a local absolute path is served: "file:///path".
bool ReadFileURL(const URLRequest& request, URLResponse& response, std::vector<uint8_t>& data,
                 URLError& error) {
    const std::string path = PercentDecode(std::string_view(request.url).substr(kFileScheme.size()));
    std::string contents;
    if (path.empty() || path[0] != '/' || !IsRegularFile(path) || !ReadFileToString(contents, path)) {
        error.code = HttpExchange::kFileUnreadableCode;
        error.description = "cannot read " + path;
        return false;
    }
    if (request.maxBodyBytes > 0 && contents.size() > static_cast<uint64_t>(request.maxBodyBytes)) {
        error.code = HttpExchange::kBodyTooLargeCode;
        error.description = path + " is over the body cap";
        return false;
    }
    response = URLResponse();
    response.url = request.url;
    response.statusCode = 200;
    response.expectedContentLength = static_cast<int64_t>(contents.size());
    data.assign(contents.begin(), contents.end());
    return true;
}

} // namespace

bool URLConnection::SendSynchronousRequest(const URLRequest& request, URLResponse& response,
                                           std::vector<uint8_t>& data, URLError& error,
                                           const std::string& trustAnchorsPEM) {
    if (IsFileURL(request.url))
        return ReadFileURL(request, response, data, error);
    return HttpExchange::Perform(request, response, data, error, trustAnchorsPEM);
}

void URLConnection::CustomSendAsynchronousRequest(const URLRequest& request, OperationQueue& queue,
                                                  CompletionHandler completion) {
    queue.AddOperation([request, completion = std::move(completion)] {
        URLResponse response;
        std::vector<uint8_t> data;
        URLError error;
        const bool answered = SendSynchronousRequest(request, response, data, error);
        if (!completion)
            return;
        if (answered)
            completion(&response, &data, nullptr);
        else
            completion(nullptr, nullptr, &error);
    });
}

URLConnection::URLConnection(URLRequest request, URLConnectionDelegate& delegate, std::string trustAnchorsPEM)
    : m_Request(std::move(request)), m_Delegate(delegate), m_TrustAnchorsPEM(std::move(trustAnchorsPEM)) {}

URLConnection::~URLConnection() = default;

bool URLConnection::Start(RunLoop& loop) {
    if (m_Stream != nullptr)
        return false;
    HttpStreamListener& events = *this;
    m_Stream = std::make_unique<HttpStream>(m_Request, m_TrustAnchorsPEM, events);
    if (m_Stream->Start(loop))
        return true;
    ReportError(0, "URL connection: the transfer could not be set up");
    m_Stream.reset();
    return false;
}

void URLConnection::Cancel() {
    if (m_Stream != nullptr)
        m_Stream->Cancel();
}

void URLConnection::OnResponse(const URLResponse& response) {
    m_Delegate.DidReceiveResponse(*this, response);
}

void URLConnection::OnData(const uint8_t* bytes, size_t length) {
    m_Delegate.DidReceiveData(*this, bytes, length);
}

void URLConnection::OnUpload(int64_t written, int64_t expected) {
    m_Delegate.DidSendBodyData(*this, written, expected);
}

void URLConnection::OnFailure(const URLError& error) {
    m_Delegate.DidFailWithError(*this, error);
}

void URLConnection::OnFinished() {
    m_Delegate.DidFinishLoading(*this);
}

bool URLConnection::OnChallenge(URLCredential& credential) {
    return m_Delegate.AnswerChallenge(*this, credential);
}

} // namespace Orvex
