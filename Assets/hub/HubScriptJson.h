// Assets/hub/HubScriptJson.h
#pragma once
// How the scripts' side of the hub reads the bridge's texts: a text that is not the JSON it must
// be, a missing member or one of the wrong kind raises a script exception, which ends the
// handling of that message and leaves the rest as it was. Lines go to the engine's log.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Game::HubScript {

using Json = nlohmann::ordered_json;

void Print(const std::string& line);
[[noreturn]] void Fail(const std::string& message);

Json ParseObject(const std::string& text);
int64_t IntegerMember(const Json& object, const char* name);
bool BoolMember(const Json& object, const char* name);
// A text member that may be null.
std::optional<std::string> TextMember(const Json& object, const char* name);
const Json& ArrayMember(const Json& object, const char* name);
// Written back as the scripts' writer does: compact, members in their order.
std::string Write(const Json& value);

} // namespace Game::HubScript
