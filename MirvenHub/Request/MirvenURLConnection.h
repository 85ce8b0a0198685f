// MirvenHub/Request/MirvenURLConnection.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"
#include "Platform/Http/URLConnection.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Mirven {

// Builds and sends the hub's REST requests over verified HTTPS: JSON bodies, query strings or a
// multipart upload; the answer becomes a JSON object or an error, and an expired access token is
// renewed (one renewal at a time) before the request is repeated. Blocks its calling thread.
class MirvenURLConnection {
public:
    using Headers = std::map<std::string, std::string>;
    using Json = nlohmann::ordered_json;

    static constexpr const char* kBoundary = "----WebKitFormBoundaryZ8t9fGQYvBh8qFYB";
    static constexpr const char* kRefreshPath = "/account/idp/v1/auth/refresh";
    static constexpr int kPost = 1;

    static Orvex::URLRequest mv_URLRequestWithURL(const std::string& url, const Headers& headers,
                                                  const std::optional<Json>& parameters, int HTTPMethod);
    static Orvex::URLRequest mv_FileReuqestWithURL(const std::string& url, const Headers& headers,
                                                   const Json& parameters, int HTTPMethod);
    // The answer object, or nothing with the error filled when one is asked for.
    static std::optional<Json> mv_sendSynchronousRequestWithURLString(const std::string& url, const Headers& headers,
                                                                      const std::optional<Json>& parameters,
                                                                      int HTTPMethod, bool isFileReuqest,
                                                                      MirvenError::Ptr* error);
    // The JSON of a 200 answer's bytes, within the bounded reader's depth and size; nothing, with
    // a bad-response error filled when one is asked for, otherwise.
    static std::optional<Json> ReadAnswer(const std::vector<uint8_t>& data, MirvenError::Ptr* error);
    // Every certificate is verified.
    static bool allowsAnyHTTPSCertificateForHost(const std::string&) { return false; }

    // The 3401 answers not yet followed by a renewal that succeeded.
    static int refreshAttempts();
};

} // namespace Mirven
