// Runtime/Camera/PrePassLighting.h
#pragma once
// The light pre-pass's light buffer: every active light drawn into one screen-sized texture from
// the depth and normals of the base pass, each through its quad or volume and restricted by the
// base pass's stencil marks.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Meshes/Vector4f.h"

#include <cstdint>

namespace Orvex {

class Light;
class Material;
class RenderLoop;
class RenderTexture;
struct ActiveLight;
struct ActiveLights;
struct LightLayerChannels;
struct PrePassContext;
struct PrePassReceiverBounds;
struct ShadowCullData;
struct StencilState;

// 2 for an area light, else the light's lightmapping while it is actually lightmapped, else 0.
int32_t GetLightmappingClass(const Light& light);
// The stencil channels of the layers the mask leaves out; 0 for a mask of every layer.
int32_t ComputeExcludedChannels(uint32_t cullingMask, const LightLayerChannels& channels);

// The one or two stencil passes a light draws with: under dual lightmaps a baked light reaches the
// unbaked pixels first, then the baked ones within the shadow distance.
struct PrePassLightPasses {
    int32_t count = 1;
    int32_t reference[2] = {};
    int32_t readMask[2] = {};
};
PrePassLightPasses GetPrePassLightPasses(int32_t lightmappingClass, bool dualLightmaps, int32_t excludedChannels);

// "icosphere.fbx" for a point light taller than a quarter of the view, "icosahedron.fbx" below,
// "pyramid.fbx" for a spot light.
const char* GetLightVolumeMeshName(int32_t lightType, float screenHeight);

// What every light of one light buffer shares.
struct PrePassLightState {
    RenderLoop& loop;
    ShadowCullData* shadowCullData;
    int32_t qualityShadows;
    int32_t lightmapsMode;
    RenderTexture*& lightBuffer;
    RenderTexture& mainTarget;
    const StencilState* disabledStencil;
    MinMaxAABB receiverBounds;
    Matrix4x4f savedView;
    Matrix4x4f savedProjection;
    Vector4f lightmapFade;
    const LightLayerChannels& channels;
    Material& lightingMaterial;
};

// Draws every active light into the light buffer, made by the first light drawn or, without
// one, a 16x16 texture of the empty value. Answers the main light's screen-space shadow texture,
// kept for release after the camera rendered, or null.
RenderTexture* RenderPrePassLighting(PrePassContext& context, const ActiveLights& lights, RenderTexture& mainTarget,
                                     int32_t depthTextureID, RenderTexture& normals, RenderTexture*& lightBuffer,
                                     const Vector4f& lightmapFade, const LightLayerChannels& channels,
                                     const PrePassReceiverBounds& receiverBounds);
// Destroys the lighting material, made again at the next light buffer; before the shader system
// stops.
void CleanupPrePassLightingMaterial();
// One light; answers its shadow texture for the main light, else null.
RenderTexture* RenderPrePassLight(PrePassLightState& state, const ActiveLight& active, bool isMainLight);
// The light's quad over its screen rectangle, or its volume mesh with the matrix, drawn with the
// current pass and states. A volume mesh that is missing draws the quad.
void DrawPrePassLightShape(RenderLoop& loop, const ActiveLight& active, const Matrix4x4f& lightMatrix, bool asQuad);

} // namespace Orvex
