// MirvenHub/Request/MirvenURLConnection.cpp
#include "MirvenHub/Request/MirvenURLConnection.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MirvenDictionary.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/Request/RequestHeaders.h"
#include "MirvenHub/Common/UrlQuery.h"
#include "MirvenHub/Request/MVAuthTokens.h"
#include "Platform/Http/HttpExchange.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <atomic>
#include <mutex>
#include <string_view>

namespace Mirven {
namespace {

using Json = MirvenURLConnection::Json;
using Headers = MirvenURLConnection::Headers;

constexpr double kJsonTimeoutSeconds = 20.0;
constexpr double kFileTimeoutSeconds = 30.0;
constexpr int kTokenExpired = 3401;
constexpr int kRenewalsInARow = 3;
// The platform's code for a request that timed out, which the hub's errors keep underneath.
constexpr long kPlatformTimedOut = -1001;
constexpr const char* kPlatformErrorDomain = "NSURLErrorDomain";

std::atomic<int> g_RefreshAttempts{0};
// One renewal at a time: a refresh token is spent by its first use, so a second renewal with the
// same one would be refused and sign the player out. Recursive, as a renewal sends through the
// sender itself.
std::recursive_mutex g_RenewalMutex;

void SetCommonHeaders(Orvex::URLRequest& request, const Headers& headers) {
    RequestHeaders::Set(request, "accept-language", MVDeviceUtils::language() + "-" + MVDeviceUtils::country());
    for (const auto& [name, value] : headers)
        RequestHeaders::Set(request, name, value);
}

Orvex::URLRequest NewRequest(const std::string& url, double fixedTimeout) {
    Orvex::URLRequest request;
    request.url = url;
    request.timeoutSeconds = MirvenSettings::RequestTimeoutSeconds(fixedTimeout);
    request.maxBodyBytes = static_cast<int64_t>(MirvenSettings::AnswerCapBytes());
    // The body and the query carry the player's tokens, meant for the hub alone.
    request.redirectsStayOnOrigin = true;
    return request;
}

std::string StatisticsPlaceholder() {
    std::string text = "statistics=";
    for (int field = 0; field < 13; ++field)
        text += std::string(field < 11 ? "none" : "0") + '\x01';
    return text + "\r\n";
}

void Append(std::vector<uint8_t>& body, const std::string& text) {
    body.insert(body.end(), text.begin(), text.end());
}

// A file name goes inside a quoted header value: quotes and control characters would end it early
// or start a header of the caller's choosing.
std::string SafeFileName(const std::string& name) {
    std::string safe;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c != '"' && byte >= 0x20 && byte != 0x7F)
            safe += c;
    }
    return safe;
}

std::string TextOf(const Json& parameters, const char* name) {
    const auto found = parameters.find(name);
    if (found == parameters.end())
        return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

MirvenError::Ptr PlatformError(const Orvex::URLError& error) {
    const long code = error.code == Orvex::HttpExchange::kTimedOutCode ? kPlatformTimedOut : error.code;
    return std::make_shared<MirvenError>(kPlatformErrorDomain, code, error.description);
}

MirvenError::Ptr UnansweredKind(MirvenError::Ptr platform, int32_t transferCode) {
    if (transferCode == Orvex::HttpExchange::kBodyTooLargeCode)
        return MirvenError::sa_badResponseErrorWithUnderlyingError(std::move(platform));
    if (platform->code() == kPlatformTimedOut)
        return MirvenError::sa_networkTimeoutError(std::move(platform));
    return MirvenError::sa_networkErrorWithUnderlyingError(std::move(platform));
}

// The kinds' descriptions say only that the network failed; the transfer's own words (an
// unverified certificate, a refused redirect) go with the error as its failure reason.
MirvenError::Ptr UnansweredError(const Orvex::URLError& error) {
    return MirvenError::withFailureReason(*UnansweredKind(PlatformError(error), error.code), error.description);
}

// The address without its query, which carries tokens and player data.
std::string LoggedURL(const std::string& url) {
    return url.substr(0, url.find('?'));
}

void LogRequest(const Orvex::URLRequest& request) {
    if (!MirvenLog::debugMode())
        return;
    const std::string body(request.body.begin(), request.body.end());
    MirvenLog::log("---request URL -> %s", LoggedURL(request.url).c_str());
    MirvenLog::log("---request Body -> %s", MirvenString::isValidUTF8(body) ? body.c_str() : "(binary)");
}

void Fail(MirvenError::Ptr made, MirvenError::Ptr* error) {
    const std::string reason = made->localizedFailureReason().value_or("");
    MirvenLog::log("NSURLConnection+MirvenAddtions error:%s%s%s", made->debugDescription().c_str(),
                   reason.empty() ? "" : ": ", reason.c_str());
    if (error != nullptr)
        *error = std::move(made);
}

// One exchange and its answer, without renewal.
std::optional<Json> Exchange(const Orvex::URLRequest& request, MirvenError::Ptr* error) {
    LogRequest(request);
    Orvex::URLResponse response;
    std::vector<uint8_t> data;
    Orvex::URLError failure;
    if (!Orvex::URLConnection::SendSynchronousRequest(request, response, data, failure,
                                                      MirvenSettings::TrustAnchorsPEM())) {
        Fail(UnansweredError(failure), error);
        return std::nullopt;
    }
    if (response.statusCode != 200) {
        MirvenLog::log("=stauts code:%d", response.statusCode);
        Fail(MirvenError::sa_httpErrorWithStatusCode(response.statusCode), error);
        return std::nullopt;
    }
    return MirvenURLConnection::ReadAnswer(data, error);
}

bool IsTokenExpired(const Json& answer) {
    const auto found = answer.is_object() ? answer.find("error") : answer.end();
    return found != answer.end() && found->is_number_integer() && found->get<int64_t>() == kTokenExpired;
}

// The renewal answer's "result", copied through its JSON text; an empty object when it has none.
Json ResultCopy(const std::optional<Json>& answer) {
    if (!answer || !answer->is_object() || !answer->contains("result"))
        return Json::object();
    const Json copy = MirvenString::stringToDictionary(MirvenDictionary::dictionaryToString((*answer)["result"]));
    return copy.is_object() ? copy : Json::object();
}

// Renews the pair after a 3401 and repeats the request with the new access token; the third
// 3401 in a row ends the chain as not authorized.
std::optional<Json> Renew(const std::string& url, const Headers& headers, const Json& given, int HTTPMethod,
                          bool isFileReuqest, MirvenError::Ptr* error) {
    std::lock_guard<std::recursive_mutex> renewal(g_RenewalMutex);
    MVAuthTokens& tokens = Orvex::GetModuleInterface<MVAuthTokens>();
    const std::string sentWith = TextOf(given, "access_token");
    const std::string current = tokens.getAccessToken();
    Json repeated = given;
    // Another request renewed the pair while this one waited: it repeats with the new token.
    if (!current.empty() && current != sentWith) {
        repeated["access_token"] = current;
        return MirvenURLConnection::mv_sendSynchronousRequestWithURLString(url, headers, repeated, HTTPMethod,
                                                                           isFileReuqest, error);
    }
    if (++g_RefreshAttempts >= kRenewalsInARow) {
        g_RefreshAttempts = 0;
        Fail(MirvenError::sa_notAuthorizedErrorWithUnderlyingError(nullptr), error);
        return std::nullopt;
    }
    MirvenError::Ptr refreshError;
    const std::optional<Json> refreshed = MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
        MirvenSettings::ApiBaseUrl() + MirvenURLConnection::kRefreshPath, {{"x-profile", "v1n"}},
        Json{{"refresh_token", tokens.getRefreshToken()}, {"access_token", current}}, MirvenURLConnection::kPost,
        false, &refreshError);
    const Json result = ResultCopy(refreshed);
    const std::string accessToken = TextOf(result, "access_token");
    if (accessToken.empty()) {
        if (MirvenLog::debugMode())
            MirvenLog::log("accessToken refresh failed.. refresh request response:%s",
                           refreshed ? refreshed->dump().c_str() : "(none)");
        // A renewal that got no answer at all tells the caller why, rather than nothing.
        if (!refreshed && error != nullptr)
            *error = refreshError;
        return refreshed;
    }
    const std::string refreshToken = TextOf(result, "refresh_token");
    MirvenLog::registerSecret(accessToken);
    MirvenLog::registerSecret(refreshToken);
    tokens._setAccessToken(accessToken);
    tokens._setRefreshToken(refreshToken);
    repeated["access_token"] = accessToken;
    std::optional<Json> again = MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
        url, headers, repeated, HTTPMethod, isFileReuqest, error);
    g_RefreshAttempts = 0;
    return again;
}

} // namespace

Orvex::URLRequest MirvenURLConnection::mv_URLRequestWithURL(const std::string& url, const Headers& headers,
                                                            const std::optional<Json>& parameters, int HTTPMethod) {
    Orvex::URLRequest request = NewRequest(url, kJsonTimeoutSeconds);
    SetCommonHeaders(request, {});
    RequestHeaders::Set(request, "Accept-Encoding", "gzip,deflate");
    for (const auto& [name, value] : headers)
        RequestHeaders::Set(request, name, value);
    if (HTTPMethod != kPost) {
        request.url = url + "?" + UrlQuery::queryString(parameters.value_or(Json::object()));
        request.method = "GET";
        RequestHeaders::Set(request, "Content-Type", "application/json; charset=UTF-8");
        return request;
    }
    if (url.ends_with("/statistics/v1/logsEx")) {
        RequestHeaders::Set(request, "Content-Type", "application/x-www-form-urlencoded");
        request.body = RequestHeaders::AsciiBytes(parameters ? TextOf(*parameters, "statistics") : StatisticsPlaceholder());
    } else {
        RequestHeaders::Set(request, "Content-Type", "application/json");
        Append(request.body, MirvenDictionary::dictionaryToString(parameters.value_or(Json::object())));
    }
    RequestHeaders::Set(request, "Content-Length", std::to_string(request.body.size()));
    request.method = "POST";
    return request;
}

Orvex::URLRequest MirvenURLConnection::mv_FileReuqestWithURL(const std::string& url, const Headers& headers,
                                                             const Json& parameters, int HTTPMethod) {
    Orvex::URLRequest request = NewRequest(url, kFileTimeoutSeconds);
    request.method = HTTPMethod == kPost ? "POST" : "GET";
    SetCommonHeaders(request, headers);
    RequestHeaders::Set(request, "Content-Type", std::string("multipart/form-data; boundary=") + kBoundary);
    RequestHeaders::Set(request, "Connection", "Keep-Alive");
    std::vector<uint8_t>& body = request.body;
    Append(body, std::string("--") + kBoundary + "\r\n");
    Append(body, "Content-Disposition: form-data; name=\"access_token\"\r\n\r\n" + TextOf(parameters, "access_token"));
    Append(body, "\r\n");
    const auto image = parameters.find("image_data");
    if (image != parameters.end()) {
        Append(body, std::string("--") + kBoundary + "\r\n");
        Append(body, "Content-Disposition: form-data; name=\"fileData\"; filename=\"" +
                         SafeFileName(TextOf(parameters, "file_path")) + "\"\r\n");
        Append(body, "Content-Type: image/png\r\n\r\n");
        if (image->is_binary())
            body.insert(body.end(), image->get_binary().begin(), image->get_binary().end());
        else
            Append(body, TextOf(parameters, "image_data"));
        Append(body, "\r\n");
    }
    Append(body, std::string("--") + kBoundary + "--\r\n");
    RequestHeaders::Set(request, "Content-Length", std::to_string(body.size()));
    return request;
}

std::optional<Json> MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
    const std::string& url, const Headers& headers, const std::optional<Json>& parameters, int HTTPMethod,
    bool isFileReuqest, MirvenError::Ptr* error) {
    const Json given = parameters.value_or(Json::object());
    const Orvex::URLRequest request = isFileReuqest ? mv_FileReuqestWithURL(url, headers, given, HTTPMethod)
                                                    : mv_URLRequestWithURL(url, headers, parameters, HTTPMethod);
    std::optional<Json> answer = Exchange(request, error);
    if (!answer || !IsTokenExpired(*answer))
        return answer;
    return Renew(url, headers, given, HTTPMethod, isFileReuqest, error);
}

std::optional<MirvenURLConnection::Json> MirvenURLConnection::ReadAnswer(const std::vector<uint8_t>& data,
                                                                          MirvenError::Ptr* error) {
    Json answer = Orvex::BoundedJsonReader::ParseOrdered(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), "hub answer");
    if (answer.is_discarded()) {
        Fail(MirvenError::sa_badResponseErrorWithUnderlyingError(
                 std::make_shared<MirvenError>("NSCocoaErrorDomain", 3840, "The answer is not JSON.")),
             error);
        return std::nullopt;
    }
    return answer;
}

int MirvenURLConnection::refreshAttempts() {
    return g_RefreshAttempts.load();
}

} // namespace Mirven
