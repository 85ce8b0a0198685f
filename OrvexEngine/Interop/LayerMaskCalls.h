// OrvexEngine/Interop/LayerMaskCalls.h
#pragma once
// The function types of OrvexEngine.LayerMask's internal calls, shared by the script side and the
// native bodies.
#include <cstdint>

namespace Orvex {

struct ManagedString;

struct LayerMaskCalls {
    using LayerToName = ManagedString*(int32_t layer);
    using NameToLayer = int32_t(ManagedString* layerName);
};

} // namespace Orvex
