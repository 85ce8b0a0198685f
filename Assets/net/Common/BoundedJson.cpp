// Assets/net/Common/BoundedJson.cpp
#include "Assets/net/Common/BoundedJson.h"

#include "Runtime/Core/Utilities/Log.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

template <typename Json>
Json ParseWithin(std::string_view text, const char* what) {
    bool tooDeep = false;
    // The callback's depth is the count of containers around the event; from the first container
    // past the bound on, nothing more is built, so the refused part costs no memory either.
    const auto bound = [&tooDeep](int depth, nlohmann::detail::parse_event_t event, Json&) {
        const bool opens = event == nlohmann::detail::parse_event_t::object_start ||
                           event == nlohmann::detail::parse_event_t::array_start;
        if (opens && depth >= BoundedJson::kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    Json document = Json::parse(text.begin(), text.end(), bound, false);
    if (!tooDeep)
        return document;
    Orvex::ReportErrorFormat(0, "%s: JSON nested deeper than %d levels is refused", what, BoundedJson::kMaxDepth);
    return Json(nlohmann::detail::value_t::discarded);
}

} // namespace

nlohmann::json BoundedJson::Parse(std::string_view text, const char* what) {
    return ParseWithin<nlohmann::json>(text, what);
}

nlohmann::ordered_json BoundedJson::ParseOrdered(std::string_view text, const char* what) {
    return ParseWithin<nlohmann::ordered_json>(text, what);
}

} // namespace Game
