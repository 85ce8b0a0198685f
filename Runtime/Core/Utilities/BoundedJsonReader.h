// Runtime/Core/Utilities/BoundedJsonReader.h
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>

namespace Orvex {

// The JSON reader for text from outside the program (server answers, chat messages, files a peer
// or a user can write). A value's copy and written form recurse once per level of nesting, and
// every value costs memory, so a document nested deeper than kMaxDepth or holding more than
// kMaxElements values is refused while it is read, with one log line naming what was read and
// why; the reading stops there.
class BoundedJsonReader {
public:
    // The most containers a document may nest one inside another.
    static constexpr int kMaxDepth = 64;
    // The most values (containers and scalars) a document may hold.
    static constexpr size_t kMaxElements = size_t(1) << 20;

    // The document, or a discarded value (is_discarded()) for text that is no JSON or exceeds a
    // bound. `what` names the source in the refusal's line.
    static nlohmann::json Parse(std::string_view text, const char* what);
    // The same, keeping the order of each object's keys.
    static nlohmann::ordered_json ParseOrdered(std::string_view text, const char* what);
};

} // namespace Orvex
