/*
 * Works out the edge length, format and memory limit of a shadow map before the texture is
 * acquired. For the three known light types the edge starts from a pixel count, is rounded up to a
 * power of two, lowered by the resolution shift and kept within limits; FitShadowMapToBudget may
 * then halve it further. Nothing is stored between calls, but the results follow the current
 * quality level, device limits and memory in use.
 */
#include "Runtime/Camera/Shadows/ShadowMapSize.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/QualityLevel.h"
#include "Runtime/Camera/Rectf.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr float kLargeVideoMemoryMB = 480.0f;
constexpr float kDirectionalScreenScale = 3.8f;
constexpr int32_t kOtherLightSize = 128;
constexpr float kBudgetShare = 0.3f;
constexpr int32_t kMinHalvedEdge = 10;
constexpr int32_t kMinEdge = 5;

// Rounds up. Zero and negative input give 1, and the stop at 2^30 keeps the shift from
// overflowing.
int32_t NextPowerOfTwo(int32_t n) {
    int32_t power = 1;
    while (power < n && power < (1 << 30))
        power <<= 1;
    return power;
}

// The shift comes before the cap, so a lower resolution does not always shrink the map: 7296
// rounds up to 8192, and under a cap of 4096 shifts 0 and 1 both give 4096, while shift 2 gives
// 2048. A size below the minimum becomes the minimum without a look at the cap.
int32_t Clamp(int32_t n, int32_t shift, int32_t minimum, int32_t cap) {
    const int32_t size = NextPowerOfTwo(n) >> shift;
    return size < minimum ? minimum : std::min(size, cap);
}

} // namespace

int32_t CalculateShadowResolutionShift(int32_t resolution) {
    const int32_t chosen = resolution == -1 ? GetCurrentQualityLevel().shadowResolution : resolution;
    // A stored value outside 0..3 would shift by a negative or oversized amount.
    return 3 - std::clamp(chosen, 0, 3);
}

int32_t CalculateShadowMapSize(int32_t lightType, float viewportWidth, float viewportHeight, const Rectf& screenRect,
                               int32_t resolutionShift) {
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    const bool large = caps.videoMemoryMB >= kLargeVideoMemoryMB;
    switch (lightType) {
    case kLightDirectional: {
        const int32_t n = static_cast<int32_t>(
            static_cast<float>(static_cast<int32_t>(std::max(viewportWidth, viewportHeight))) *
            kDirectionalScreenScale);
        return Clamp(n, resolutionShift, 32, std::min(large ? 4096 : 2048, caps.maxRenderTextureSize));
    }
    case kLightSpot: {
        const int32_t n = static_cast<int32_t>(
            2.0f * std::max(screenRect.width * viewportWidth, screenRect.height * viewportHeight));
        return Clamp(n, resolutionShift, 16, std::min(large ? 2048 : 1024, caps.maxRenderTextureSize));
    }
    case kLightPoint: {
        const int32_t n =
            static_cast<int32_t>(std::max(screenRect.width * viewportWidth, screenRect.height * viewportHeight));
        return Clamp(n, resolutionShift, 16, std::min(large ? 1024 : 512, caps.maxCubeMapSize));
    }
    default:
        return kOtherLightSize;
    }
}

int32_t ChooseShadowMapFormat(int32_t lightType) {
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    if (lightType == kLightPoint)
        return kShadowMapARGB32;
    if (!caps.hasNativeShadowMap || (lightType == kLightSpot && caps.noNativeShadowMapForSpots))
        return kShadowMapDepth;
    return kShadowMapShadowmap;
}

int32_t CalculateShadowMapBudget(float videoMemoryMB, int64_t usedBytes) {
    const int64_t usedKB = usedBytes / 1024;
    // Goes negative when more memory is in use than the device reports; no estimate is then below
    // the budget and the fit fails.
    const int64_t freeKB = static_cast<int64_t>(static_cast<int32_t>(videoMemoryMB * 1024.0f)) - usedKB;
    return static_cast<int32_t>(static_cast<float>(freeKB) * kBudgetShare);
}

bool FitShadowMapToBudget(int32_t& width, int32_t& height, int32_t format, bool cube, int32_t budgetKB) {
    const int32_t dimension = cube ? RenderTexture::kDimensionCube : Texture::kDimension2D;
    for (;;) {
        const int64_t estimate =
            EstimateRenderTextureMemory(width, height, 1, format, kShadowMapDepthBuffer, dimension, false) / 1024;
        if (estimate < budgetKB)
            break;
        // An edge below 10 halves to 4 at most, so leaving the loop this way always makes the
        // result false. Width and height stay shrunk in that case.
        const bool last = width < kMinHalvedEdge || height < kMinHalvedEdge;
        width /= 2;
        height /= 2;
        if (last)
            break;
    }
    return width >= kMinEdge && height >= kMinEdge;
}

int64_t GetUsedVideoMemory() {
    // Widened before the addition so that the sum is made in 64 bits.
    return int64_t{GetGfxDevice().GetTextureUploadMemory()} + RenderTexture::GetTotalMemorySize();
}

} // namespace Orvex
