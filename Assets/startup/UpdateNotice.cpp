// Assets/startup/UpdateNotice.cpp
#include "Assets/startup/UpdateNotice.h"

#include <nlohmann/json.hpp>

namespace Game {

// Turns the notice's JSON object into a typed value, all or nothing: the four entries are looked
// up and checked before one is read, so the typed reads below do not throw.
std::optional<UpdateNotice> UpdateNotice::Read(const nlohmann::ordered_json& notice) {
    if (!notice.is_object())
        return std::nullopt;
    const auto message = notice.find("message");
    const auto installUrl = notice.find("install_url");
    const auto version = notice.find("ver");
    const auto essential = notice.find("essential");
    const auto end = notice.end();
    // Each comparison with end precedes the type test, because an iterator at the end must not be
    // dereferenced.
    if (message == end || !message->is_string() || installUrl == end || !installUrl->is_string() ||
        version == end || !version->is_number_integer() || essential == end || !essential->is_boolean())
        return std::nullopt;
    UpdateNotice read;
    read.message = message->get<std::string>();
    read.installUrl = installUrl->get<std::string>();
    // Going through uint32_t keeps the low 32 bits: 4294967297 becomes 1.
    read.version = int32_t(uint32_t(version->get<int64_t>()));
    read.essential = essential->get<bool>();
    return read;
}

} // namespace Game
