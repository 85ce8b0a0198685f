// Runtime/Graphics/AnisotropyLimits.h
#pragma once
#include <cstdint>

namespace Orvex {

// The process-wide user limits every texture's anisotropic filtering is clamped to when its
// sampler settings are applied; 1 to 16, both 1 at start.
void SetUserAnisotropyLimits(int32_t minimum, int32_t maximum);
void GetUserAnisotropyLimits(int32_t& minimum, int32_t& maximum);

} // namespace Orvex
