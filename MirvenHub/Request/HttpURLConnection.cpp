// MirvenHub/Request/HttpURLConnection.cpp
#include "MirvenHub/Request/HttpURLConnection.h"

#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/Request/RequestHeaders.h"

namespace Mirven {
namespace {

constexpr double kDefaultTimeoutSeconds = 60.0;

// Base64 text of Base64 text; either decoding failing leaves the body empty.
std::vector<uint8_t> DoublyDecoded(const std::string& text) {
    const std::optional<std::string> inner = MirvenString::base64DecodeString(text);
    return inner ? MVBase64::decodeWithString(*inner).value_or(std::vector<uint8_t>()) : std::vector<uint8_t>();
}

void SetBody(Orvex::URLRequest& request, std::vector<uint8_t> body) {
    request.body = std::move(body);
    RequestHeaders::Set(request, "Content-Length", std::to_string(request.body.size()));
}

const char* MethodOf(int HTTPMethod) {
    switch (HTTPMethod) {
    case 0:
    case 1: return "POST";
    case 2: return "GET";
    case 3: return "PUT";
    case 4: return "DELETE";
    default: return nullptr;
    }
}

} // namespace

Orvex::URLRequest HttpURLConnection::_mv_HttpRequest(const std::string& url, const std::optional<Headers>& headers,
                                                     const std::optional<std::string>& body, int HTTPMethod) {
    Orvex::URLRequest request;
    request.timeoutSeconds = kDefaultTimeoutSeconds;
    request.maxBodyBytes = static_cast<int64_t>(MirvenSettings::ProbeAnswerCapBytes());
    RequestHeaders::Set(request, "Content-Type", "application/x-www-form-urlencoded");
    // Codes beyond the known ones set neither address nor method, so such a request fails unsent.
    if (const char* method = MethodOf(HTTPMethod)) {
        request.url = url;
        request.method = method;
        if (body && HTTPMethod == 1)
            SetBody(request, DoublyDecoded(*body));
        else if (body && HTTPMethod != 2)
            SetBody(request, RequestHeaders::AsciiBytes(*body));
    }
    if (headers) {
        MirvenLog::log("headers:%zu entries", headers->size());
        for (const auto& [name, value] : *headers) {
            MirvenLog::log("HTTPAddition header info:%s   %s", name.c_str(), value.c_str());
            RequestHeaders::Set(request, name, value);
        }
    }
    return request;
}

std::optional<std::vector<uint8_t>> HttpURLConnection::mv_sendHttpRequest(const std::string& url,
                                                                          const std::optional<Headers>& headers,
                                                                          const std::optional<std::string>& body,
                                                                          int HTTPMethod, MirvenError::Ptr* error) {
    const Orvex::URLRequest request = _mv_HttpRequest(url, headers, body, HTTPMethod);
    const std::string sent(request.body.begin(), request.body.end());
    MirvenLog::log("---HTTP request URL -> %s", request.url.substr(0, request.url.find('?')).c_str());
    MirvenLog::log("---HTTP request Body -> %s", MirvenString::isValidUTF8(sent) ? sent.c_str() : "(binary)");
    Orvex::URLResponse response;
    std::vector<uint8_t> data;
    Orvex::URLError failure;
    const bool answered = !request.url.empty() && Orvex::URLConnection::SendSynchronousRequest(
                                                      request, response, data, failure, MirvenSettings::TrustAnchorsPEM());
    if (!answered) {
        if (request.url.empty())
            failure.description = "the request has no address";
        MirvenError::Ptr made = MirvenError::sa_networkErrorWithUnderlyingError(
            std::make_shared<MirvenError>("NSURLErrorDomain", failure.code, failure.description));
        if (error != nullptr)
            *error = std::move(made);
        return std::nullopt;
    }
    MirvenLog::log("http statusCode:%d", response.statusCode);
    if (response.statusCode != 200) {
        if (error != nullptr)
            *error = MirvenError::sa_httpErrorWithStatusCode(response.statusCode);
        else
            MirvenLog::log("http status not 200 and error is nil");
    }
    return data;
}

} // namespace Mirven
