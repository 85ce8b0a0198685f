// Assets/startup/ServerInfoReader.h
#pragma once
// Reads the values of a server-information answer by the answer's rules: a missing key fails; a
// boolean or an integer of another kind fails; a text or an object of another kind is taken as
// null. Integers are the numbers written without a decimal point ("1e3" and "1.0" are doubles).
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

class ServerInfoReader {
public:
    using Json = nlohmann::ordered_json;

    // The top-level object of the text; null (a null document) when the text is not a JSON object.
    static Json Parse(std::string_view text);

    // Each is false when the object is null or lacks the key; the value is left alone then.
    static bool Text(const Json& object, const char* key, std::optional<std::string>& value);
    // Null when the value is not an object; it points into the object read.
    static bool Object(const Json& object, const char* key, const Json*& value);
    // Also false when the value is of another kind.
    static bool Boolean(const Json& object, const char* key, bool& value);
    static bool Integer(const Json& object, const char* key, int64_t& value);
};

} // namespace Game
