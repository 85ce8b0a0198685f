// Runtime/Camera/Shadows/ShadowKeywords.h
#pragma once
// The global keywords that pick the shadow-receiving variant of shaders, and whether the device
// and quality level allow shadows at all.
#include <cstdint>

namespace Orvex {

enum ShadowKeyword : int32_t {
    kShadowsOff,
    kShadowsDepth,
    kShadowsScreen,
    kShadowsCube,
    kShadowsSoft,
    kShadowsSplitSpheres,
    kShadowsNative,
    kShadowKeywordCount
};

// The keyword's index; the keyword table registers all seven in the order above.
int32_t GetShadowKeywordIndex(ShadowKeyword keyword);
// The property id of "_ShadowProjectionParams".
int32_t GetShadowProjectionParamsID();

// Only "SHADOWS_OFF".
void ResetShadowKeywords();
// The variant for a light of the type (0 spot, 1 directional, 2 point) with the shadow type
// (1 hard, 2 soft), collected in screen space or not, soft shadows allowed or not.
void SetShadowKeywords(int32_t lightType, int32_t shadowType, bool screen, bool softAllowed);
// The device can render shadow maps of every light type.
bool CheckShadowSupport();
bool AreSoftShadowsEnabled();

} // namespace Orvex
