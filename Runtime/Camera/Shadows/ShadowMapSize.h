// Runtime/Camera/Shadows/ShadowMapSize.h
#pragma once
// How big and in which format a light's shadow map is: from the light's screen size, its shadow
// resolution, the device's limits and a share of the video memory still free.
#include <cstdint>

namespace Orvex {

struct Rectf;

enum ShadowMapFormat : int32_t { kShadowMapARGB32 = 0, kShadowMapDepth = 1, kShadowMapShadowmap = 3 };
// Every map has a 16-bit depth buffer.
constexpr int32_t kShadowMapDepthBuffer = 1;

// 3 minus the resolution (-1 takes the quality level's), the resolution first kept to 0..3.
int32_t CalculateShadowResolutionShift(int32_t resolution);
// The edge for a light of the type whose screen rectangle (viewport fractions) is given.
int32_t CalculateShadowMapSize(int32_t lightType, float viewportWidth, float viewportHeight, const Rectf& screenRect,
                               int32_t resolutionShift);
int32_t ChooseShadowMapFormat(int32_t lightType);
// Kilobytes the map may take: 30 % of the video memory not yet used.
int32_t CalculateShadowMapBudget(float videoMemoryMB, int64_t usedBytes);
// Halves the map while its estimate is not below the budget; false when it ends below 5 pixels.
bool FitShadowMapToBudget(int32_t& width, int32_t& height, int32_t format, bool cube, int32_t budgetKB);
// Bytes of video memory in use: texture uploads and render textures.
int64_t GetUsedVideoMemory();

} // namespace Orvex
