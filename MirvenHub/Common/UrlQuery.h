// MirvenHub/Common/UrlQuery.h
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Mirven {

// Query strings of the hub's requests: the escape of one text and the "k=v&k=v" text of a
// dictionary in its own order. The text and dictionary additions that the request code and the
// plain HTTP code each declare behave alike, so both use this one definition.
class UrlQuery {
public:
    static std::string urlEscape(const std::string& text);
    // Booleans read "true" and "false", texts stand as they are, other values as compact JSON.
    static std::string queryString(const nlohmann::ordered_json& dictionary);
};

} // namespace Mirven
