// Runtime/GfxDevice/GLES/GLESCaps.h
#pragma once
// What the OpenGL ES back end knows of its driver beyond the engine-wide capability record: GPU
// families, limits, extensions and the workarounds they call for. Filled once, before the device
// is made, and fixed for the process.
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <cstdint>
#include <string>

namespace Orvex {

struct GfxDeviceCaps;
struct GLESDeviceContextHooks;

// What the set-up reads of the driver and the device: the driver's strings (any may be null), how
// entries are found, and the shell's facts. Read from GL and the shell at creation; tests inject.
struct GLESCapsSource {
    const char* renderer = nullptr;
    const char* vendor = nullptr;
    const char* version = nullptr;
    const char* extensions = nullptr;
    GLProcLookup lookup = GetGLProcAddress;
    int32_t physicalMemoryMB = 0;
    int32_t deviceGeneration = 0;
    // The system version lies in [4.3, 5.0).
    bool systemVersion43To50 = false;
};
GLESCapsSource ReadGLESCapsSource(const GLESDeviceContextHooks& hooks);

struct GLESCaps {
    // GPU families, from the renderer string; the dynamic-data rules take every driver for PowerVR.
    bool gpuIsPowerVR = true;
    bool gpuIsMali = false;
    bool gpuIsAdreno = false;
    bool gpuIsTegra = false;
    bool gpuIsIntel = false;

    // Limits, read from GL.
    int32_t maxVertexAttribs = 0;
    int32_t maxVertexTextureUnits = 0;
    int32_t maxTexImageUnits = 1;
    int32_t maxRenderBufferSize = 0;
    int32_t maxSamplesQuery = 0;
    int32_t maxSamples = 0;
    int32_t maxDrawBuffers = 1;

    bool hasDebugMarker = false;
    bool hasAlphaTestQCOM = false;
    bool hasKHRDebug = false;
    // Some drivers forget uniform values unless the program in use is bound again.
    bool rebindSameProgram = false;
    bool avoidBufferSubData = false;

    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasRenderTextures = false;
    // 1 restricted, 2 full.
    int32_t npotSupport = 1;
    bool hasBGRATextures = false;
    // The APPLE form takes BGRA data into a GL_RGBA texture; the EXT and IMG forms into GL_BGRA_EXT.
    bool bgraUploadsAsRGBA = false;
    bool hasDXT1 = false;
    bool hasDXT3 = false;
    bool hasDXT5 = false;
    bool hasETC1 = false;
    bool hasATC[2] = {};
    bool hasPackedDepthStencil = false;
    // Never under ES 2.
    bool hasDepthCubeTextures = false;
    bool hasTwoSidedStencil = false;
    bool hasDepthStencilAttachment = false;
    bool hasDepthTextures = false;
    bool hasStencilDepthTextures = false;
    bool hasDepth24 = false;
    bool hasShadowSamplers = false;
    bool hasVertexHalfFloat = false;
    bool hasNonLinearDepth = false;
    bool hasMapBuffer = false;
    bool hasMapBufferRange = false;
    bool hasDrawBuffers = false;
    bool hasDiscardFramebuffer = false;
    bool hasHalfFloatLinearFilter = false;

    // Multisampling: at most one extension is used for render-to-texture, APPLE's for resolves.
    bool hasAppleMultisample = false;
    bool hasMultisampledRenderToTexture = false;
    bool hasMultisampling = false;
    // The copy the render surfaces read.
    bool surfacesUseMultisampledRenderToTexture = false;
    uint32_t halfFloatType = 0;
    bool hasProgramBinaryCache = false;
    bool useUniformBlocks = false;
    bool useHighpFragmentPrecision = false;

    // Workarounds.
    bool needsFullColorMaskWithBlend = false;
    bool emulateZeroColorMask = false;
    bool isMaliFamily = false;
    bool dropTinyGreaterAlphaTest = false;
    bool finishBeforeTextureReupload = false;
    bool useClientMemoryForDynamicData = false;
    bool useClientIndexArrays = false;
    bool useMappedDynamicBuffers = false;
    // Render-texture format 16 (R8), past the engine record's table.
    bool hasR8RenderTexture = false;
    // The emulator's driver needs a spare texture name made after each deletion.
    bool isMaliEmulator = false;
    // 3.0: dynamic buffers are written through mappings.
    bool mapDynamicBuffers = false;
    // 3.0 skins on the GPU through transform feedback, with bones in a uniform block where allowed;
    // the limits choose how the bones reach the skinning program.
    bool hasTransformFeedbackSkinning = false;
    bool useUniformBufferSkinning = false;
    int32_t maxUniformBlockSize = 0;
    int32_t maxVertexUniformComponents = 0;
};

// The 3.0 device's vertex layouts name eleven attributes at most.
constexpr int32_t kMaxVertexAttribsGLES30 = 11;

GLESCaps& GetGLESCaps();

// The text after "OpenGL ES <version> ", "n/a" when the version string is not of that form.
std::string ParseGLESVersionDetail(const char* version);
// The most texture stages the devices' fixed-function programs take with these vertex inputs.
int32_t MaxTexCombinerStagesGLES20(int32_t maxVertexAttribs);
// Physical memory rounded up to a power of two, a quarter of it.
float VideoMemoryMBFromPhysical(int32_t physicalMB);

// Chooses the APPLE, IMG or EXT multisampling entries by the extensions listed and found.
void SelectMultisampleExtension(const GLESCapsSource& source, GLESExtensionEntries& entries, GLESCaps& caps);
// The driver's strings, families, limits and debug features, shared by both devices; then the
// strings and the extension list go to the console.
void InitGLCommonCaps(const GLESCapsSource& source, const GLESExtensionEntries& entries, GfxDeviceCaps& caps,
                      GLESCaps& glesCaps);
// The entry points and multisampling, then the common set-up, then what 2.0 can do. Runs once, in
// the current context, before the 2.0 device is made.
void InitGLES20Caps(const GLESCapsSource& source, GLESExtensionEntries& entries, GfxDeviceCaps& caps,
                    GLESCaps& glesCaps);

// The core entries and multisampling, the common set-up, then what 3.0 has in core. Runs once, in the current context, before the 3.0
// device is made.
void InitGLES30Caps(const GLESCapsSource& source, GLESExtensionEntries& entries, GfxDeviceCaps& caps,
                    GLESCaps& glesCaps);

// Run once after the device is made: the light pre-pass needs shader level 30, render textures
// with a depth format, depth cube textures, packed depth-stencil and at least 450 MB of memory
// (0 is unknown and allows it).
void ComputeLightPrePassSupport(GfxDeviceCaps& caps, const GLESCaps& glesCaps, uint32_t physicalMemoryMB);

} // namespace Orvex
