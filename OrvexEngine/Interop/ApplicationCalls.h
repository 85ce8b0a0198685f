// OrvexEngine/Interop/ApplicationCalls.h
#pragma once
// The function types of OrvexEngine.Application's internal calls.
#include <cstdint>

namespace Orvex {

struct ApplicationCalls {
    using get_platform = int32_t();
};

} // namespace Orvex
