// Tools/HubServer/HubJson.h
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Orvex::HubJson {

using Json = nlohmann::ordered_json;

// The hub's answer: {"error": code} with "result" unless it is null.
Json Reply(int error, Json result = nullptr);
// The percent-decoded query of a request target, as texts.
Json QueryOf(const std::string& target);
// A text member, or the empty text; the text members of an array member.
std::string Text(const Json& parameters, const char* name);
std::vector<std::string> Texts(const Json& parameters, const char* name);

} // namespace Orvex::HubJson
