// MirvenHub/Common/HubAnswer.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"

#include <nlohmann/json.hpp>

namespace Mirven {

// The hub's answer: a JSON object with "error" (1000 for success) and "result".
class HubAnswer {
public:
    static constexpr int kSuccess = 1000;

    // "error" is 1000.
    static bool Succeeded(const nlohmann::ordered_json& answer);
    // An "error" number other than 1000; an answer without one is no refusal.
    static bool IsRefusal(const nlohmann::ordered_json& answer);
    // The hub's refusal: its "result" text (or the result's JSON) as the domain, "error" as the code.
    static MirvenError::Ptr Refusal(const nlohmann::ordered_json& answer);
    // The "result" value; null when absent.
    static nlohmann::ordered_json Result(const nlohmann::ordered_json& answer);
};

} // namespace Mirven
