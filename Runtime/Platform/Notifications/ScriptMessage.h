// Runtime/Platform/Notifications/ScriptMessage.h
#pragma once
// One call from native code to the scripts of a named game object, as the message queue holds it:
// plain records owning their texts, so no record shares storage with its sender.
#include <cstdint>
#include <string>

namespace Orvex {

struct ScriptMessageParameter {
    // Lists are a kind of the record that nothing produces or delivers: the queue refuses them.
    enum Kind : int32_t { kNone = 1, kInteger = 2, kFloat = 3, kString = 4, kList = 5 };

    int32_t kind = kNone;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct ScriptMessage {
    std::string objectName;
    std::string methodName;
    ScriptMessageParameter parameter;
};

} // namespace Orvex
