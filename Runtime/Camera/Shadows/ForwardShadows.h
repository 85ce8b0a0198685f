// Runtime/Camera/Shadows/ForwardShadows.h
#pragma once
// The forward loop's shadows: a map rendered for every shadow-casting light that reaches a
// receiver, and the receiver constants set before each receiving draw.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>

namespace Orvex {

class Camera;
class RenderTexture;
struct ActiveLight;
struct ShadowCollectorState;
struct ShadowCullData;

struct ShadowedLight {
    const ActiveLight* light = nullptr;
    // A temporary texture; null until rendered, or when the light got none.
    RenderTexture* shadowMap = nullptr;
    Matrix4x4f shadowMatrices[4];
    MinMaxAABB receiverBounds;
    // The map was collected into a screen texture, which shadowMap now is.
    bool screenSpace = false;
};

// The property id of "_ShadowMapTexture".
int32_t GetShadowMapTexturePropertyID();
// Renders the light's map for its receivers (widened a little) with the loop's view matrix; a
// directional light's is collected into a screen texture where the device can.
void RenderLightShadowMap(ShadowedLight& shadowed, ShadowCullData& data, const ShadowCollectorState& collect,
                          bool dualLightmapsInForward, bool clearFirst);
// The map, its matrix, the light's range and the fade of the camera's shadow distance for the
// receiving passes.
void SetupShadowReceiverParams(Camera& camera, const ActiveLight& light, RenderTexture& shadowMap,
                               const Matrix4x4f shadowMatrices[4], bool dualLightmapsInForward);
// "_ShadowOffsets0" to 3: the four half-texel taps soft shadows take around a texel of the map.
void SetShadowOffsets(const RenderTexture& shadowMap);
// Gives the map back to the temporary pool.
void ReleaseShadowMap(ShadowedLight& shadowed);

} // namespace Orvex
