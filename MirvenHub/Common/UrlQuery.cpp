// MirvenHub/Common/UrlQuery.cpp
#include "MirvenHub/Common/UrlQuery.h"

#include "MirvenHub/Common/MirvenString.h"

#include <nlohmann/json.hpp>

namespace Mirven {
namespace {

std::string Description(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

std::string UrlQuery::urlEscape(const std::string& text) {
    return MirvenString::mv_URLStringByAddingPercentEscapes(text);
}

std::string UrlQuery::queryString(const nlohmann::ordered_json& dictionary) {
    std::string query;
    if (!dictionary.is_object())
        return query;
    for (const auto& [key, value] : dictionary.items()) {
        if (!query.empty())
            query += '&';
        query += urlEscape(key) + '=' + urlEscape(Description(value));
    }
    return query;
}

} // namespace Mirven
