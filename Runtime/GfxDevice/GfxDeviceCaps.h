// Runtime/GfxDevice/GfxDeviceCaps.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstdint>

namespace Orvex {

// The driver's descriptions, kept apart so that the rest of the record copies as plain bytes.
struct GfxDeviceCapsTexts {
    EngineString rendererString;
    EngineString vendorString;
    EngineString versionDetail;
    EngineString versionString;
    EngineString driverVersionString;
};

constexpr int32_t kGfxDeviceCapsRenderTextureFormatCount = 16;
constexpr int32_t kGfxDeviceCapsCommonFlagCount = 15;

// The numeric capabilities. The defaults describe the least device the engine runs on; the device
// that is created replaces them.
struct GfxDeviceCapsValues {
    // 20, 30, ...; 30 or more allows the shader system's derived features.
    int32_t shaderLevel = 20;
    float videoMemoryMB = 16.0f;
    int32_t maxLights = 8;
    int32_t maxAnisoLevel = 1;
    int32_t maxTexUnits = 8;
    int32_t maxTexCoords = 1;
    int32_t maxTexCombinerStages = 1;
    int32_t maxTextureSize = 256;
    int32_t maxCubeMapSize = 64;
    int32_t maxRenderTextureSize = 128;
    int32_t maxRenderTargets = 1;
    bool hasFixedFunction = true;
    // Features assumed present until the device says otherwise.
    bool commonFlags[kGfxDeviceCapsCommonFlagCount] = {true, true, true, true, true, true, true, true,
                                                       true, true, true, true, true, true, true};
    // Indexed by render-texture format; formats 7 and 9 are always renderable.
    bool supportsRenderTextureFormat[kGfxDeviceCapsRenderTextureFormatCount] = {
        false, false, false, false, false, false, false, true, false, true};
    int32_t laterFlags[4] = {1, 1, 1, 1};
    // Textures and render targets can be read and written in sRGB, which linear rendering needs.
    bool hasSRGBReadWrite = false;
    // Vertex-to-fragment vectors a program may declare; shader patches that add varyings check it.
    int32_t maxVaryingVectors = 0;
    // Vector parameters a GPU program may have; 0 when the device sets no limit.
    int32_t maxVectorParameters = 0;
    // What a pass's state and grab passes may need; present until the device says otherwise, but
    // logical blend operations, which no device here has.
    bool hasBlendColorFactors = true;
    bool hasSeparateAlphaBlend = true;
    bool hasBlendSubtract = true;
    bool hasBlendMinMax = true;
    bool hasBlendLogicOps = false;
    bool has3DTextures = true;
    bool allowsGrabPass = true;
    // Non-power-of-two textures: 0 none, 1 restricted (no mip chain), 2 full; restricted support
    // may leave out the compressed formats.
    int32_t npotTextures = 1;
    // The 16-bit single-channel texture format (code 9) uploads as it is; OpenGL ES converts it.
    bool hasAlphaLum16Textures = false;
    bool npotExcludesCompressed = false;
    // Compressed formats sampled as they are, by code from the first: the four PVRTC formats (30 to
    // 33) and the seven EAC and ETC2 formats (41 to 47); others are decompressed at upload.
    bool hasPVRTC[4] = {};
    bool hasEACETC2[7] = {};
    // 0 none, 1 restricted, 2 full.
    int32_t npotRenderTextures = 1;
    // Set by the device after creation where lighting can be deferred to a light pre-pass.
    bool hasLightPrePass = false;
    // Depth can be sampled as a texture; the light pre-pass then hands its depth to the camera.
    bool hasDepthTextures = false;
    // Render textures can be multisampled.
    bool hasMultisampling = false;
    // A multisampled texture is drawn into and sampled as it is; without this a multisampled
    // render texture draws into its own surface and is resolved into the texture.
    bool hasMultisampledRenderToTexture = false;
    // Vertex channels may be half floats; meshes with stream compression keep compact layouts.
    bool hasVertexHalfFloat = false;
    // Whether Clear honours a viewport smaller than the target; where not, such clears draw a quad.
    bool hasNonFullscreenClear = true;
    // What render textures may be: any at all, cube and volume targets, mip chains (and whether
    // cube or volume targets are kept from them), and filtered half-float and depth formats.
    bool hasRenderTextures = true;
    bool hasRenderToCubemap = true;
    bool hasRenderTo3D = false;
    bool hasRenderTargetMipmaps = false;
    bool noCubeRenderTargetMipmaps = false;
    bool noVolumeRenderTargetMipmaps = false;
    bool hasHalfAndDepthFiltering = true;
    // Shadow maps: depth comparison in the sampler, and whether spot lights or filtering may use
    // it; shadows collected in screen space (which also allows cascades); soft shadows turned off.
    bool hasNativeShadowMap = false;
    bool noNativeShadowMapForSpots = false;
    bool noNativeShadowMapFiltering = false;
    bool hasScreenSpaceShadows = false;
    bool disableSoftShadows = false;
};

// The process's one capability record, filled by the device back end when it is created.
struct GfxDeviceCaps : GfxDeviceCapsTexts, GfxDeviceCapsValues {};

GfxDeviceCaps& GetGfxDeviceCaps();

} // namespace Orvex
