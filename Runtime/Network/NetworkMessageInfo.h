// Runtime/Network/NetworkMessageInfo.h
#pragma once
// What a script's network callback learns of the message it handles: when it was sent (seconds of
// network time, -1 for a state being packed here), the sending player (-1 when none) and the view.
#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>

namespace Orvex {

struct NetworkMessageInfo {
    double timestamp = -1.0;
    int32_t sender = -1;
    NetworkViewID viewID;
};

} // namespace Orvex
