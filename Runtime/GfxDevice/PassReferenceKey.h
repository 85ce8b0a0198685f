// Runtime/GfxDevice/PassReferenceKey.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstdint>

namespace Orvex {

// A pass a shader refers to, as the shader parser collects them in an ordered set. The second name
// takes no part in the order, so references differing only in it are one entry.
struct PassReferenceKey {
    EngineString firstName;
    EngineString secondName;
    EngineString thirdName;
    int32_t first = 0;
    int32_t second = 0;
    uint8_t flag = 0;

    // By flag, third name, second integer, first integer, then first name; names byte-wise with
    // the shorter of an equal prefix first.
    bool operator<(const PassReferenceKey& other) const;
};

} // namespace Orvex
