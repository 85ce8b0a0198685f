// MirvenHub/Common/HubAnswer.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Mirven {

// The hub's answer: a JSON object with "error" (1000 for success) and "result".
class HubAnswer {
public:
    static constexpr int kSuccess = 1000;

    // "error" read as an integer (a number or numeric text); nothing when the answer has none.
    static std::optional<long> ErrorCode(const nlohmann::ordered_json& answer);
    // "error" is 1000.
    static bool Succeeded(const nlohmann::ordered_json& answer);
    // An "error" number other than 1000; an answer without one is no refusal.
    static bool IsRefusal(const nlohmann::ordered_json& answer);
    // The hub's refusal: its "result" text (or the result's JSON) as the domain, "error" as the code.
    static MirvenError::Ptr Refusal(const nlohmann::ordered_json& answer);
    // The check of a caller that sends itself: nothing for a success (or an answer without "error"),
    // the refusal, the transport's error, or "http request error" (7) when there was neither.
    static MirvenError::Ptr Failure(const std::optional<nlohmann::ordered_json>& answer, MirvenError::Ptr error);
    static MirvenError::Ptr HttpRequestError();
    // A value read as text (numbers as decimal text) or as an integer (numeric text read); others
    // give the empty text or 0.
    static std::string Text(const nlohmann::ordered_json& value);
    static long Integer(const nlohmann::ordered_json& value);
    // The "result" value; null when absent.
    static nlohmann::ordered_json Result(const nlohmann::ordered_json& answer);
};

} // namespace Mirven
