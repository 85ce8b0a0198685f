// MirvenHub/Common/HubAnswer.cpp
#include "MirvenHub/Common/HubAnswer.h"

namespace Mirven {

using Json = nlohmann::ordered_json;

bool HubAnswer::Succeeded(const Json& answer) {
    if (!answer.is_object())
        return false;
    const auto error = answer.find("error");
    return error != answer.end() && error->is_number_integer() && error->get<int64_t>() == kSuccess;
}

bool HubAnswer::IsRefusal(const Json& answer) {
    if (!answer.is_object())
        return false;
    const auto error = answer.find("error");
    return error != answer.end() && error->is_number_integer() && error->get<int64_t>() != kSuccess;
}

MirvenError::Ptr HubAnswer::Refusal(const Json& answer) {
    const Json result = Result(answer);
    const std::string domain = result.is_null() ? std::string() : result.is_string() ? result.get<std::string>() : result.dump();
    const auto error = answer.is_object() ? answer.find("error") : answer.end();
    const long code = answer.is_object() && error != answer.end() && error->is_number_integer()
                          ? static_cast<long>(error->get<int64_t>())
                          : 0;
    return std::make_shared<MirvenError>(domain, code, domain);
}

Json HubAnswer::Result(const Json& answer) {
    if (!answer.is_object())
        return nullptr;
    const auto result = answer.find("result");
    return result == answer.end() ? Json() : *result;
}

} // namespace Mirven
