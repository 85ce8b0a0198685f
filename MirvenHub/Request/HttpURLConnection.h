// MirvenHub/Request/HttpURLConnection.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"
#include "Platform/Http/URLConnection.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Mirven {

// Plain HTTP requests for the server monitor's probes: any server, raw answer bytes, no JSON and
// no tokens. Method codes: 0 POST of ASCII text, 1 POST of bytes carried as doubly Base64 text,
// 2 GET, 3 PUT and 4 DELETE (with code 0's body); others build no request that can be sent.
class HttpURLConnection {
public:
    using Headers = std::map<std::string, std::string>;

    static Orvex::URLRequest _mv_HttpRequest(const std::string& url, const std::optional<Headers>& headers,
                                             const std::optional<std::string>& body, int HTTPMethod);
    // The answer bytes, also for a status other than 200 (error 7); nothing when none arrived or
    // the answer passed its cap (error 6).
    static std::optional<std::vector<uint8_t>> mv_sendHttpRequest(const std::string& url,
                                                                  const std::optional<Headers>& headers,
                                                                  const std::optional<std::string>& body,
                                                                  int HTTPMethod, MirvenError::Ptr* error);
};

} // namespace Mirven
