// Runtime/Graphics/AnisotropyLimits.h
#pragma once
#include <cstdint>

namespace Orvex {

// The process-wide user limits every texture's anisotropic filtering is held within when its
// sampler settings are applied; 1 and 16 at start. Values outside 1 to 16 are reported but kept,
// as the anisotropic-filtering quality setting and screenshots set them deliberately.
void SetUserAnisotropyLimits(int32_t minimum, int32_t maximum);
void GetUserAnisotropyLimits(int32_t& minimum, int32_t& maximum);

} // namespace Orvex
