// MirvenHub/Common/HubAnswer.cpp
#include "MirvenHub/Common/HubAnswer.h"

#include <cstdlib>

namespace Mirven {

using Json = nlohmann::ordered_json;

std::optional<long> HubAnswer::ErrorCode(const Json& answer) {
    if (!answer.is_object())
        return std::nullopt;
    const auto error = answer.find("error");
    if (error == answer.end())
        return std::nullopt;
    if (error->is_number_integer())
        return static_cast<long>(error->get<int64_t>());
    if (error->is_number_float())
        return static_cast<long>(error->get<double>());
    if (!error->is_string())
        return 0;
    // Numeric text reads as its leading number, anything else as 0.
    return std::strtol(error->get_ref<const std::string&>().c_str(), nullptr, 10);
}

bool HubAnswer::Succeeded(const Json& answer) {
    return ErrorCode(answer) == kSuccess;
}

bool HubAnswer::IsRefusal(const Json& answer) {
    const std::optional<long> code = ErrorCode(answer);
    return code && *code != kSuccess;
}

MirvenError::Ptr HubAnswer::Refusal(const Json& answer) {
    const Json result = Result(answer);
    const std::string domain = result.is_null() ? std::string() : result.is_string() ? result.get<std::string>() : result.dump();
    const long code = ErrorCode(answer).value_or(0);
    return std::make_shared<MirvenError>(domain, code, domain);
}

MirvenError::Ptr HubAnswer::Failure(const std::optional<Json>& answer, MirvenError::Ptr error) {
    if (!answer)
        return error ? error : HttpRequestError();
    return IsRefusal(*answer) ? Refusal(*answer) : nullptr;
}

MirvenError::Ptr HubAnswer::HttpRequestError() {
    return std::make_shared<MirvenError>("http request error", 7, "http request error");
}

std::string HubAnswer::Text(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    return value.is_number_integer() ? std::to_string(value.get<int64_t>()) : std::string();
}

long HubAnswer::Integer(const Json& value) {
    if (value.is_number())
        return value.get<long>();
    return value.is_string() ? std::strtol(value.get_ref<const std::string&>().c_str(), nullptr, 10) : 0;
}

Json HubAnswer::Result(const Json& answer) {
    if (!answer.is_object())
        return nullptr;
    const auto result = answer.find("result");
    return result == answer.end() ? Json() : *result;
}

} // namespace Mirven
