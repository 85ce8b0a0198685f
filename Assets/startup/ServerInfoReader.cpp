// Assets/startup/ServerInfoReader.cpp
#include "Assets/startup/ServerInfoReader.h"

#include "Assets/net/Common/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Game {
namespace {

// Anything but an object gives null, so the null document from Parse makes every reader return
// false without a test of its own. A key whose value is JSON null still counts as found.
const ServerInfoReader::Json* Find(const ServerInfoReader::Json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

} // namespace

ServerInfoReader::Json ServerInfoReader::Parse(std::string_view text) {
    Json document = BoundedJson::ParseOrdered(text, "Server information");
    // Valid JSON of another kind, such as an array or a bare number, is turned into the null
    // document here.
    if (!document.is_object())
        return Json();
    return document;
}

bool ServerInfoReader::Text(const Json& object, const char* key, std::optional<std::string>& value) {
    const Json* found = Find(object, key);
    if (found == nullptr)
        return false;
    // A present key always succeeds: for "name": 5 the result is true with an empty optional,
    // whereas a missing key gives false and keeps the old value.
    value = found->is_string() ? std::optional<std::string>(found->get<std::string>()) : std::nullopt;
    return true;
}

bool ServerInfoReader::Object(const Json& object, const char* key, const Json*& value) {
    const Json* found = Find(object, key);
    if (found == nullptr)
        return false;
    // The pointer is good only while the document that was read lives and is not modified.
    value = found->is_object() ? found : nullptr;
    return true;
}

bool ServerInfoReader::Boolean(const Json& object, const char* key, bool& value) {
    const Json* found = Find(object, key);
    if (found == nullptr || !found->is_boolean())
        return false;
    value = found->get<bool>();
    return true;
}

bool ServerInfoReader::Integer(const Json& object, const char* key, int64_t& value) {
    const Json* found = Find(object, key);
    // The kind test accepts signed and unsigned storage alike; the parser keeps non-negative
    // integers such as 5 as unsigned, so these go through the range test too.
    if (found == nullptr || !found->is_number_integer())
        return false;
    // A number above the signed range reads as unsigned; it is no 64-bit integer.
    if (found->is_number_unsigned() && found->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        return false;
    // 9223372036854775807 still arrives here, while 9223372036854775808 has been refused above, as
    // the conversion would turn it negative.
    value = found->get<int64_t>();
    return true;
}

} // namespace Game
