// Assets/net/Common/BoundedJson.h
#pragma once
// The JSON reader for text from outside the program (server answers, record files). A value's
// copy and comparison recurse once per level of nesting, so a document nested deeper than
// kMaxDepth is refused while it is read, with one log line naming what was read.
#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Game {

class BoundedJson {
public:
    // The most containers a document may nest one inside another.
    static constexpr int kMaxDepth = 64;

    // The document, or a discarded value (is_discarded()) for text that is no JSON or nests too
    // deep. `what` names the source in the refusal's line.
    static nlohmann::json Parse(std::string_view text, const char* what);
    // The same, keeping the order of each object's keys.
    static nlohmann::ordered_json ParseOrdered(std::string_view text, const char* what);
};

} // namespace Game
