// Runtime/Camera/ForwardLights.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class LightProbes;
struct ActiveLight;
struct ActiveLights;
struct VisibleNode;
struct Vector3f;

// One object's lights on the forward path: spherical-harmonics ambient, the main directional
// light, then the per-pixel lights followed by the per-vertex lights, with the fades that let a
// light change category without popping. Blocks follow one another in a loop's byte buffer, each
// block's light pointers right behind it.
struct ForwardLightsBlock {
    float sh[27] = {};
    const ActiveLight* mainLight = nullptr;
    int32_t additionalCount = 0;
    int32_t vertexCount = 0;
    float pixelFade = 1.0f;
    float vertexFade = 1.0f;

    const ActiveLight* const* GetLights() const {
        return reinterpret_cast<const ActiveLight* const*>(this + 1);
    }
    const ActiveLight* GetVertexLight(int32_t i) const { return GetLights()[additionalCount + i]; }
};
static_assert(sizeof(ForwardLightsBlock) % alignof(void*) == 0, "light pointers follow the block aligned");

// How one object is lit; the flags the forward loop works out per object.
struct ForwardLightsRequest {
    const int32_t* lightIndices = nullptr;
    int32_t lightCount = 0;
    bool lightmapped = false;
    bool dualLightmaps = false;
    bool vertexLitFallback = false;
    int32_t pixelLightCount = 0;
    bool noAdditivePasses = false;
    ColorRGBAf ambient;
    // The scene's probes while they hold a probe; null otherwise.
    const LightProbes* lightProbes = nullptr;
};

// Appends the object's block to the buffer.
void BuildForwardObjectLights(std::vector<uint8_t>& buffer, const ActiveLights& lights,
                              const VisibleNode& node, const ForwardLightsRequest& request);
// The vertex-lit block: a count and that many of the most important lights.
void BuildVertexObjectLights(std::vector<uint8_t>& buffer, const int32_t* lightIndices, int32_t lightCount,
                             const ActiveLights& lights, const VisibleNode& node);

struct LightImportance {
    int32_t index;
    float importance;
};
// Most important first, at the object's position.
void SortLightsByImportance(std::vector<LightImportance>& out, const int32_t* lightIndices, int32_t count,
                            const ActiveLights& lights, const Vector3f& position);
void AddLightToSH(float weight, const VisibleNode& node, const ActiveLight& light, ForwardLightsBlock& block);

// The built-in constants of a forward base pass and of one additive pass.
void SetSHConstants(const float sh[27]);
void SetupForwardBaseLights(const ForwardLightsBlock& block);
void SetupForwardAddLight(const ActiveLight& light, float fade);
void SetupVertexLights(int32_t count, const ActiveLight* const* lights);

} // namespace Orvex
