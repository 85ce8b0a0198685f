/*
 * Turns the driver's strings, extension list and integer limits into two capability records,
 * GfxDeviceCaps and GLESCaps. ReadGLESCapsSource gathers the strings and the platform hooks'
 * answers, and then InitGLES20Caps or InitGLES30Caps fills both records. The steps run in a fixed
 * order because later ones read what earlier ones leave, such as the GPU flags, the sample query
 * and the attribute count. The 3.0 path first runs the texture checks it shares with 2.0 and then
 * overwrites what its core guarantees. ComputeLightPrePassSupport works from the finished records.
 */
#include "Runtime/GfxDevice/GLES/GLESCaps.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GLESDeviceContextHooks.h"
#include "Runtime/GfxDevice/GLES/GLESFormatProbe.h"
#include "Runtime/GfxDevice/GLES/GLExtensions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Orvex {

namespace {

constexpr GLenum kMaxSamplesAPPLE = 36183;
constexpr GLenum kMaxSamplesIMG = 37173;

// Stands in for a string the driver did not return, because building a string from a null pointer
// is undefined.
const char* OrUnknown(const char* text) {
    return text != nullptr ? text : "<unknown>";
}

// A null text contains nothing, so a GPU or version test on a string the driver failed to give
// comes out false.
bool Contains(const char* text, const char* part) {
    return text != nullptr && std::strstr(text, part) != nullptr;
}

// The start value is also the answer when the driver rejects the name, since a failed
// glGetIntegerv raises an error and leaves the variable unwritten. Callers choose it to suit: 32
// for texture units, 1 for anisotropy, 0 elsewhere.
int32_t QueryInteger(GLenum name, int32_t start = 0) {
    GLint value = start;
    GL().getIntegerv(name, &value);
    return value;
}

// The cast checks nothing, so Function has to be the exact signature of the named entry point.
template <class Function>
Function Lookup(const GLESCapsSource& source, const char* name) {
    return reinterpret_cast<Function>(source.lookup(name));
}

// Takes the Apple pair of entry points only as a whole. If either name resolves to null, both
// slots are cleared so that a later null test cannot find half a pair, and the multisample flag
// and query are left as they were.
void SelectApple(const GLESCapsSource& source, GLESExtensionEntries& entries, GLESCaps& caps) {
    entries.renderbufferStorageMultisample =
        Lookup<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>(source, "glRenderbufferStorageMultisampleAPPLE");
    entries.resolveMultisampleFramebuffer =
        Lookup<PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC>(source, "glResolveMultisampleFramebufferAPPLE");
    if (entries.renderbufferStorageMultisample != nullptr &&
        entries.resolveMultisampleFramebuffer != nullptr) {
        caps.hasAppleMultisample = true;
        caps.maxSamplesQuery = kMaxSamplesAPPLE;
        return;
    }
    entries.renderbufferStorageMultisample = nullptr;
    entries.resolveMultisampleFramebuffer = nullptr;
}

void SelectRenderToTexture(const GLESCapsSource& source, bool img, GLESExtensionEntries& entries,
                           GLESCaps& caps) {
    // The storage slot is shared with the Apple path and is about to be overwritten, so
    // SelectApple's result is saved for the fallback at the end.
    const auto appleStorage = entries.renderbufferStorageMultisample;
    entries.renderbufferStorageMultisample = Lookup<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>(
        source, img ? "glRenderbufferStorageMultisampleIMG" : "glRenderbufferStorageMultisampleEXT");
    entries.framebufferTexture2DMultisample = Lookup<PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC>(
        source, img ? "glFramebufferTexture2DMultisampleIMG" : "glFramebufferTexture2DMultisampleEXT");
    if (entries.renderbufferStorageMultisample != nullptr &&
        entries.framebufferTexture2DMultisample != nullptr) {
        caps.hasMultisampledRenderToTexture = true;
        // The EXT variant is queried with the same enum as the Apple extension; IMG has its own.
        caps.maxSamplesQuery = img ? kMaxSamplesIMG : kMaxSamplesAPPLE;
        return;
    }
    // An incomplete pair puts the Apple storage function back if SelectApple succeeded. Otherwise
    // the slot is cleared, so no function stays behind without its partner.
    entries.framebufferTexture2DMultisample = nullptr;
    entries.renderbufferStorageMultisample = caps.hasAppleMultisample ? appleStorage : nullptr;
}

// The three names come from caps, where OrUnknown has already replaced nulls, so they can be
// printed with %s. The extension list is the raw pointer and needs its own null test.
void LogDriver(const GfxDeviceCaps& caps, const char* extensions) {
    PrintfConsole("Renderer: %s\n", caps.rendererString.c_str());
    PrintfConsole("Vendor:   %s\n", caps.vendorString.c_str());
    PrintfConsole("Version:  %s\n", caps.versionString.c_str());
    if (extensions == nullptr)
        PrintfConsole("glGetString(GL_EXTENSIONS) - failure");
    else if (IsVerboseConsole())
        PrintMessageLines(extensions);
}

void InitGLES2EntryPointsAndCaps(const GLESCapsSource& source, GLESExtensionEntries& entries,
                                 GfxDeviceCaps& caps, GLESCaps& glesCaps) {
    // The entry points come first because the later checks test them for null. The multisample
    // choice precedes InitGLCommonCaps, which queries the sample count with the enum chosen here.
    // The precision choice at the end follows it, since it reads the GPU flags set there.
    LoadGLES2ExtensionEntryPoints(entries, source.lookup);
    SelectMultisampleExtension(source, entries, glesCaps);
    glesCaps.surfacesUseMultisampledRenderToTexture = glesCaps.hasMultisampledRenderToTexture;
    glesCaps.hasMultisampling = glesCaps.hasAppleMultisample || glesCaps.hasMultisampledRenderToTexture;
    caps.hasMultisampling = glesCaps.hasMultisampling;
    caps.hasMultisampledRenderToTexture = glesCaps.hasMultisampledRenderToTexture;
    InitGLCommonCaps(source, entries, caps, glesCaps);
    // The OES enum differs in value from the core GL_HALF_FLOAT used on 3.0.
    // InitRenderTextureFormats hands it to the probe, so it must be set before that step.
    glesCaps.halfFloatType = GL_HALF_FLOAT_OES;
    // The binary cache itself is opened by the program layer, which may still turn it off.
    glesCaps.hasProgramBinaryCache = HasGLExtension(source.extensions, "GL_OES_get_program_binary") &&
                                     entries.getProgramBinary != nullptr && entries.programBinary != nullptr;
    glesCaps.useUniformBlocks = false;
    glesCaps.useHighpFragmentPrecision = glesCaps.gpuIsTegra || glesCaps.gpuIsAdreno;
}

// What both devices answer alike: the 16-bit single-channel format is converted before upload,
// restricted NPOT support takes compressed formats, and a clear honours the scissored viewport.
void InitSharedUploadAndClearCaps(GfxDeviceCaps& caps) {
    caps.hasAlphaLum16Textures = false;
    caps.npotExcludesCompressed = false;
    caps.hasNonFullscreenClear = true;
    // Framebuffer textures, cube faces included, of power-of-two edges regenerate their mip chain;
    // no volume texture is a target.
    caps.hasRenderTextures = true;
    caps.hasRenderToCubemap = true;
    caps.hasRenderTo3D = false;
    // Holds for 2.0 only in the end: InitGLES30Caps turns it off after the shared texture step.
    caps.hasRenderTargetMipmaps = true;
    caps.noCubeRenderTargetMipmaps = false;
    caps.noVolumeRenderTargetMipmaps = false;
    // A starting value; the 2.0 path replaces it in InitDepthAndBufferCaps once the half-float
    // filtering extension has been looked up.
    caps.hasHalfAndDepthFiltering = false;
}

// The limits both devices read the same way.
void InitTextureLimits(const GLESCapsSource& source, GfxDeviceCaps& caps, GLESCaps& glesCaps) {
    // ComputeLightPrePassSupport requires at least this level.
    caps.shaderLevel = 30;
    caps.maxLights = 4;
    InitSharedUploadAndClearCaps(caps);
    glesCaps.hasAnisoFilter = HasGLExtension(source.extensions, "GL_EXT_texture_filter_anisotropic");
    // The enum belongs to the extension, so it is queried only when that is listed. A level of 1
    // means no anisotropic filtering.
    caps.maxAnisoLevel = glesCaps.hasAnisoFilter ? QueryInteger(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 1) : 1;
    // Keeps the count within 1 to 32: a driver reporting 96 units gives 32, one reporting 8 gives
    // 8, and a rejected query gives the starting 32.
    const int32_t units = std::clamp(QueryInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 32), 1, 32);
    caps.maxTexUnits = units;
    glesCaps.maxTexImageUnits = units;
    caps.maxTexCoords = units;
    caps.maxTextureSize = QueryInteger(GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = QueryInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    glesCaps.maxRenderBufferSize = QueryInteger(GL_MAX_RENDERBUFFER_SIZE);
    // Render textures are bounded by the renderbuffer limit, which can differ from maxTextureSize
    // on the same driver.
    caps.maxRenderTextureSize = glesCaps.maxRenderBufferSize;
}

// Judges texture features by the extension list. On 3.0 several of them are core and need not be
// listed, so InitGLES30Caps sets those after this call; calling this later would undo its values.
void InitTextureCaps(const GLESCapsSource& source, GfxDeviceCaps& caps, GLESCaps& glesCaps) {
    auto has = [&source](const char* name) { return HasGLExtension(source.extensions, name); };
    InitTextureLimits(source, caps, glesCaps);
    glesCaps.hasMipLevelBias = has("GL_EXT_texture_lod_bias");
    glesCaps.hasMipMaxLevel = has("GL_APPLE_texture_max_level");
    caps.hasBlendMinMax = has("GL_EXT_blend_minmax");
    glesCaps.hasRenderTextures = true;
    // The conditional binds more loosely than ||, so either extension gives 2 and neither gives 1.
    glesCaps.npotSupport = has("GL_OES_texture_npot") || has("GL_ARB_texture_non_power_of_two") ? 2 : 1;
    caps.npotRenderTextures = glesCaps.npotSupport;
    caps.npotTextures = glesCaps.npotSupport;
    glesCaps.hasBGRATextures = has("GL_APPLE_texture_format_BGRA8888") ||
                               has("GL_EXT_texture_format_BGRA8888") || has("GL_IMG_texture_format_BGRA8888");
    // True only when Apple's is the sole BGRA extension listed. That one keeps GL_RGBA as the
    // internal format and takes BGRA as the pixel format, whereas the EXT form names BGRA for
    // both.
    glesCaps.bgraUploadsAsRGBA = has("GL_APPLE_texture_format_BGRA8888") &&
                                 !has("GL_EXT_texture_format_BGRA8888") &&
                                 !has("GL_IMG_texture_format_BGRA8888");
    // The s3tc extension covers all three DXT formats, while each of the others tested below
    // grants just one of them.
    const bool s3tc = has("GL_EXT_texture_compression_s3tc");
    glesCaps.hasDXT1 = s3tc || has("GL_EXT_texture_compression_dxt1");
    glesCaps.hasDXT3 =
        s3tc || has("GL_CHROMIUM_texture_compression_dxt3") || has("GL_ANGLE_texture_compression_dxt3");
    glesCaps.hasDXT5 =
        s3tc || has("GL_CHROMIUM_texture_compression_dxt5") || has("GL_ANGLE_texture_compression_dxt5");
    std::fill(std::begin(caps.hasPVRTC), std::end(caps.hasPVRTC), has("GL_IMG_texture_compression_pvrtc"));
    // Core formats from 3.0 on, never sampled by 2.0.
    std::fill(std::begin(caps.hasEACETC2), std::end(caps.hasEACETC2), false);
    glesCaps.hasETC1 = has("GL_OES_compressed_ETC1_RGB8_texture");
    std::fill(std::begin(glesCaps.hasATC), std::end(glesCaps.hasATC),
              has("GL_AMD_compressed_ATC_texture") || has("GL_ATI_texture_compression_atitc"));
}

// Shadow maps compare in the sampler where the driver can, for every light and filtered; shadows
// are never collected in screen space here.
void InitShadowCaps(GfxDeviceCaps& caps, bool nativeShadowMaps, bool softShadowsDisabled) {
    caps.hasNativeShadowMap = nativeShadowMaps;
    caps.noNativeShadowMapForSpots = false;
    caps.noNativeShadowMapFiltering = false;
    caps.hasScreenSpaceShadows = false;
    // The 2.0 path passes true and the 3.0 path false, so soft shadows stay disabled on 2.0 even
    // where shadow samplers give native shadow maps.
    caps.disableSoftShadows = softShadowsDisabled;
}

// Where a feature needs functions, both the extension name and the loaded pointers are tested: a
// lookup may return an address for something the driver does not support, and a listed extension
// may still lack its function. The GPU flags from InitGLCommonCaps must already be set.
void InitDepthAndBufferCaps(const GLESCapsSource& source, const GLESExtensionEntries& entries,
                            GfxDeviceCaps& caps, GLESCaps& glesCaps) {
    auto has = [&source](const char* name) { return HasGLExtension(source.extensions, name); };
    glesCaps.hasPackedDepthStencil = has("GL_OES_packed_depth_stencil");
    glesCaps.hasTwoSidedStencil = glesCaps.hasPackedDepthStencil;
    // Packed depth-stencil is enough on other GPUs, but on Adreno the cube map depth extension
    // must be listed too. Losing this flag also takes away hasStencilDepthTextures below.
    glesCaps.hasDepthStencilAttachment =
        glesCaps.hasPackedDepthStencil && !(glesCaps.gpuIsAdreno && !has("GL_OES_depth_texture_cube_map"));
    glesCaps.hasDepthTextures = has("GL_OES_depth_texture") || has("GL_GOOGLE_depth_texture");
    glesCaps.hasStencilDepthTextures = glesCaps.hasDepthStencilAttachment && glesCaps.hasDepthTextures;
    caps.hasDepthTextures = glesCaps.hasDepthTextures;
    glesCaps.hasDepth24 = has("GL_OES_depth24");
    glesCaps.hasShadowSamplers = has("GL_EXT_shadow_samplers");
    InitShadowCaps(caps, glesCaps.hasShadowSamplers, true);
    glesCaps.hasVertexHalfFloat = has("GL_OES_vertex_half_float");
    caps.hasVertexHalfFloat = glesCaps.hasVertexHalfFloat;
    caps.hasSRGBReadWrite = has("GL_EXT_sRGB") && has("GL_NV_sRGB_formats");
    glesCaps.hasNonLinearDepth = has("GL_NV_depth_nonlinear");
    glesCaps.hasMapBuffer =
        has("GL_OES_mapbuffer") && entries.mapBuffer != nullptr && entries.unmapBuffer != nullptr;
    // Both mapping extensions release through the same unmapBuffer entry, so it is tested for
    // each.
    glesCaps.hasMapBufferRange =
        has("GL_EXT_map_buffer_range") && entries.mapBufferRange != nullptr && entries.unmapBuffer != nullptr;
    glesCaps.hasDrawBuffers =
        has("GL_NV_draw_buffers") && has("GL_NV_fbo_color_attachments") && entries.drawBuffers != nullptr;
    // The limit is queried only when draw buffers are usable. A driver reporting 8 gives 4, and a
    // rejected query, which leaves 0, is raised to 1.
    glesCaps.maxDrawBuffers =
        glesCaps.hasDrawBuffers ? std::clamp(QueryInteger(GL_MAX_DRAW_BUFFERS), 1, 4) : 1;
    glesCaps.hasDiscardFramebuffer =
        has("GL_EXT_discard_framebuffer") && entries.discardFramebuffer != nullptr;
    glesCaps.hasHalfFloatLinearFilter = has("GL_OES_texture_half_float_linear");
    caps.hasHalfAndDepthFiltering = glesCaps.hasHalfFloatLinearFilter;
}

// What the devices themselves draw: fixed-function passes only where they generate programs for
// them, one colour target, the blend factors and equations of core ES 2, no 3D textures, grabs by
// copy.
void InitDeviceFeatureCaps(GfxDeviceCaps& caps, int32_t combinerStages) {
    // With too few vertex inputs MaxTexCombinerStagesGLES20 gives 0, which turns fixed function
    // off as a whole.
    caps.hasFixedFunction = combinerStages > 0;
    caps.maxTexCombinerStages = combinerStages;
    caps.maxRenderTargets = 1;
    caps.hasBlendColorFactors = true;
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSubtract = true;
    caps.hasBlendLogicOps = false;
    caps.has3DTextures = false;
    caps.allowsGrabPass = true;
}

void InitWorkarounds(const GLESCapsSource& source, GLESCaps& caps) {
    // Both conditions must hold, so a platform without these hooks, which reads as generation 0
    // and outside the range, never gets this workaround.
    caps.needsFullColorMaskWithBlend = source.deviceGeneration == 10 && source.systemVersion43To50;
    caps.emulateZeroColorMask = false;
    caps.isMaliFamily = caps.gpuIsMali;
    const bool powerVRRules = caps.gpuIsPowerVR || caps.gpuIsAdreno;
    caps.dropTinyGreaterAlphaTest = powerVRRules;
    // The version is matched as a substring: "OpenGL ES 2.0" qualifies and "OpenGL ES 3.0" does
    // not.
    caps.finishBeforeTextureReupload = powerVRRules && Contains(source.version, "OpenGL ES 2");
    caps.useClientMemoryForDynamicData = powerVRRules || caps.gpuIsMali;
    caps.useClientIndexArrays = true;
    caps.useMappedDynamicBuffers = false;
}

// Fills the table indexed by render texture format code. Depth and shadow entries copy flags that
// InitDepthAndBufferCaps has set, so that step must come first.
void InitRenderTextureFormats(const GLESCapsSource& source, GfxDeviceCaps& caps, GLESCaps& glesCaps) {
    auto has = [&source](const char* name) { return HasGLExtension(source.extensions, name); };
    bool* formats = caps.supportsRenderTextureFormat;
    formats[0] = true;
    formats[1] = glesCaps.hasDepthTextures;
    formats[3] = glesCaps.hasShadowSamplers;
    formats[8] = false;
    formats[10] = false;
    GLESFormatProbe probe;
    // Whether a texture of these 16-bit layouts can be rendered to is up to the driver on ES 2.0,
    // so each one is probed instead of being read from the extension list.
    formats[4] = probe.Probe(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    formats[5] = probe.Probe(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    formats[6] = probe.Probe(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
    const bool rg = has("GL_EXT_texture_rg");
    // Codes of the full-float formats (RGBA, R, RG), then of the half-float ones.
    struct FloatFormats {
        // True when the driver lists both the extension that allows textures of this type and the
        // one that allows rendering to them.
        bool listed;
        GLenum type;
        int32_t rgba, red, redGreen;
    };
    const FloatFormats floatFormats[] = {
        {has("GL_OES_texture_float") && has("GL_EXT_color_buffer_float"), GL_FLOAT, 11, 14, 12},
        {has("GL_OES_texture_half_float") && has("GL_EXT_color_buffer_half_float"), glesCaps.halfFloatType, 2,
         15, 13},
    };
    // The && stops before the probe when an extension is absent, so GL_RED_EXT and GL_RG_EXT are
    // not tried on a driver without GL_EXT_texture_rg. With the half-float pair but no texture_rg,
    // code 2 is probed while 15 and 13 are false.
    for (const FloatFormats& entry : floatFormats) {
        formats[entry.rgba] = entry.listed && probe.Probe(GL_RGBA, GL_RGBA, entry.type);
        formats[entry.red] = entry.listed && rg && probe.Probe(GL_RED_EXT, GL_RED_EXT, entry.type);
        formats[entry.redGreen] = entry.listed && rg && probe.Probe(GL_RG_EXT, GL_RG_EXT, entry.type);
    }
    glesCaps.hasR8RenderTexture = rg;
}

} // namespace

// One record for the process, created on the first call. It is returned by reference, so a change
// made through it is seen by later callers.
GLESCaps& GetGLESCaps() {
    static GLESCaps caps;
    return caps;
}

// Needs a current context, because glGetString has no answer without one. The renderer, vendor and
// version strings belong to the driver and are only pointed to. A missing hook counts as 0 MB,
// generation 0 or outside the version range.
GLESCapsSource ReadGLESCapsSource(const GLESDeviceContextHooks& hooks) {
    GLESCapsSource source;
    source.renderer = reinterpret_cast<const char*>(GL().getString(GL_RENDERER));
    source.vendor = reinterpret_cast<const char*>(GL().getString(GL_VENDOR));
    source.version = reinterpret_cast<const char*>(GL().getString(GL_VERSION));
    source.extensions = GetGLExtensionsString();
    source.physicalMemoryMB = hooks.getPhysicalMemoryMB != nullptr ? hooks.getPhysicalMemoryMB() : 0;
    source.deviceGeneration = hooks.getDeviceGeneration != nullptr ? hooks.getDeviceGeneration() : 0;
    source.systemVersion43To50 =
        hooks.isSystemVersionInRange != nullptr && hooks.isSystemVersionInRange("4.3", "5.0");
    return source;
}

// Returns what follows the version number: "OpenGL ES 3.0 build 7" gives "build 7". A null string,
// another prefix, or nothing after the number, as in "OpenGL ES 3.0", gives "n/a".
std::string ParseGLESVersionDetail(const char* version) {
    const char* const kUnparsed = "n/a";
    if (version == nullptr || std::strncmp(version, "OpenGL", 6) != 0)
        return kUnparsed;
    const char* es = std::strchr(version, ' ');
    if (es == nullptr || std::strncmp(es + 1, "ES", 2) != 0)
        return kUnparsed;
    const char* number = std::strchr(es + 1, ' ');
    // The cast matters because isdigit is undefined for negative values, which a plain char may
    // hold. If the string ends after the space, the terminator is read and is not a digit.
    if (number == nullptr || !std::isdigit(static_cast<unsigned char>(number[1])))
        return kUnparsed;
    const char* rest = std::strchr(number + 1, ' ');
    return rest != nullptr ? std::string(rest + 1) : kUnparsed;
}

int32_t MaxTexCombinerStagesGLES20(int32_t maxVertexAttribs) {
    // Position, normal and colour take an input of every draw; each stage takes one more.
    constexpr int32_t kReservedVertexInputs = 3;
    // 16 attributes leave 12 stages and 8 leave 4; with 4 or fewer the result is held at 0 instead
    // of going negative.
    return std::max(maxVertexAttribs - kReservedVertexInputs - 1, 0);
}

// Rounds physical memory up to a power of two and takes a quarter: 1000 MB becomes 1024 and gives
// 256, while 1025 becomes 2048 and gives 512. Zero or a negative size gives 0.
float VideoMemoryMBFromPhysical(int32_t physicalMB) {
    // 64 bits wide, because an input above 2^30 needs 2^31, which a signed 32-bit value cannot
    // hold.
    int64_t rounded = 1;
    while (rounded < physicalMB)
        rounded <<= 1;
    return physicalMB <= 0 ? 0.0f : static_cast<float>(rounded) / 4.0f;
}

// Apple's extension is tried first, so that render-to-texture, when complete, replaces its storage
// function and sample query, and otherwise falls back to them. If both IMG and EXT are listed,
// only the IMG names are looked up.
void SelectMultisampleExtension(const GLESCapsSource& source, GLESExtensionEntries& entries, GLESCaps& caps) {
    const bool apple = HasGLExtension(source.extensions, "GL_APPLE_framebuffer_multisample");
    const bool img = HasGLExtension(source.extensions, "GL_IMG_multisampled_render_to_texture");
    const bool ext = HasGLExtension(source.extensions, "GL_EXT_multisampled_render_to_texture");
    if (apple)
        SelectApple(source, entries, caps);
    if (img || ext)
        SelectRenderToTexture(source, img, entries, caps);
}

// Both devices run this early, but the entry points must be loaded and hasMultisampling decided
// beforehand, since the marker and debug checks test pointers and the sample count is queried
// here.
void InitGLCommonCaps(const GLESCapsSource& source, const GLESExtensionEntries& entries, GfxDeviceCaps& caps,
                      GLESCaps& glesCaps) {
    caps.rendererString = OrUnknown(source.renderer);
    caps.vendorString = OrUnknown(source.vendor);
    caps.versionString = OrUnknown(source.version);
    caps.driverVersionString = caps.versionString;
    caps.versionDetail = ParseGLESVersionDetail(source.version).c_str();
    caps.videoMemoryMB = VideoMemoryMBFromPhysical(source.physicalMemoryMB);
    glesCaps.maxVertexAttribs = QueryInteger(GL_MAX_VERTEX_ATTRIBS);
    caps.maxVaryingVectors = QueryInteger(GL_MAX_VARYING_VECTORS);
    caps.maxVectorParameters = QueryInteger(GL_MAX_VERTEX_UNIFORM_VECTORS);
    glesCaps.maxVertexTextureUnits = QueryInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
    // Zero means no multisample extension has chosen an enum, so the core 3.0 name is used.
    if (glesCaps.maxSamplesQuery == 0)
        glesCaps.maxSamplesQuery = GL_MAX_SAMPLES;
    // Skipped without multisampling, where a 2.0 driver would not know the enum.
    if (glesCaps.hasMultisampling)
        glesCaps.maxSamples = QueryInteger(static_cast<GLenum>(glesCaps.maxSamplesQuery));
    glesCaps.gpuIsPowerVR = true;
    glesCaps.gpuIsMali = Contains(source.renderer, "Mali");
    glesCaps.gpuIsAdreno = Contains(source.renderer, "Adreno");
    glesCaps.gpuIsTegra = Contains(source.renderer, "Tegra");
    glesCaps.gpuIsIntel = Contains(source.renderer, "Intel");
    auto has = [&source](const char* name) { return HasGLExtension(source.extensions, name); };
    glesCaps.hasDebugMarker =
        has("GL_EXT_debug_marker") && entries.pushGroupMarker != nullptr && entries.popGroupMarker != nullptr;
    glesCaps.hasAlphaTestQCOM = has("GL_QCOM_alpha_test") && entries.alphaFunc != nullptr;
    glesCaps.hasKHRDebug = has("GL_KHR_debug") && entries.debugMessageControl != nullptr &&
                           entries.debugMessageCallback != nullptr;
    glesCaps.avoidBufferSubData = false;
    LogDriver(caps, source.extensions);
}

void InitGLES20Caps(const GLESCapsSource& source, GLESExtensionEntries& entries, GfxDeviceCaps& caps,
                    GLESCaps& glesCaps) {
    // This step sets the GPU flags, the half-float type and the attribute count that the calls
    // below depend on. The format table comes last because it reads the depth texture and shadow
    // sampler flags.
    InitGLES2EntryPointsAndCaps(source, entries, caps, glesCaps);
    InitTextureCaps(source, caps, glesCaps);
    InitDepthAndBufferCaps(source, entries, caps, glesCaps);
    InitDeviceFeatureCaps(caps, MaxTexCombinerStagesGLES20(glesCaps.maxVertexAttribs));
    InitWorkarounds(source, glesCaps);
    InitRenderTextureFormats(source, caps, glesCaps);
}

void InitGLES30Caps(const GLESCapsSource& source, GLESExtensionEntries& entries, GfxDeviceCaps& caps,
                    GLESCaps& glesCaps) {
    auto has = [&source](const char* name) { return HasGLExtension(source.extensions, name); };
    LoadGLES3ExtensionEntryPoints(entries, source.lookup, GL());
    // Multisampling is core in 3.0. The flag is set before InitGLCommonCaps, which otherwise would
    // not query maxSamples, and the line after that call needs the count.
    glesCaps.hasMultisampling = true;
    InitGLCommonCaps(source, entries, caps, glesCaps);
    caps.hasMultisampling = glesCaps.maxSamples > 1;
    caps.hasMultisampledRenderToTexture = false;
    // Capped before the combiner stage count is worked out from it at the end.
    glesCaps.maxVertexAttribs = std::min(glesCaps.maxVertexAttribs, kMaxVertexAttribsGLES30);
    glesCaps.halfFloatType = GL_HALF_FLOAT;
    // The binary cache itself is opened by the program layer, which may still turn it off.
    glesCaps.hasProgramBinaryCache = entries.getProgramBinary != nullptr && entries.programBinary != nullptr;
    glesCaps.useUniformBlocks = true;
    glesCaps.useHighpFragmentPrecision = true;
    InitTextureCaps(source, caps, glesCaps);
    // Mip chains of render textures are not made on 3.0.
    caps.hasRenderTargetMipmaps = false;
    // A driver with 8 colour attachments gives 4, and a rejected query gives 1.
    glesCaps.maxDrawBuffers = std::clamp(QueryInteger(GL_MAX_COLOR_ATTACHMENTS), 1, 4);
    glesCaps.hasMipLevelBias = true;
    glesCaps.hasMipMaxLevel = true;
    caps.hasBlendMinMax = true;
    glesCaps.npotSupport = 2;
    caps.npotRenderTextures = 2;
    caps.npotTextures = 2;
    glesCaps.hasETC1 = true;
    std::fill(std::begin(caps.hasEACETC2), std::end(caps.hasEACETC2), true);
    glesCaps.hasPackedDepthStencil = true;
    glesCaps.hasDepthStencilAttachment = true;
    glesCaps.hasDepthTextures = true;
    glesCaps.hasStencilDepthTextures = true;
    glesCaps.hasTwoSidedStencil = true;
    caps.hasDepthTextures = true;
    glesCaps.hasShadowSamplers = true;
    InitShadowCaps(caps, true, false);
    glesCaps.hasVertexHalfFloat = true;
    caps.hasVertexHalfFloat = true;
    caps.hasSRGBReadWrite = false;
    // Stays off until ComputeLightPrePassSupport is run on the filled records.
    caps.hasLightPrePass = false;
    bool* formats = caps.supportsRenderTextureFormat;
    // These codes are taken as renderable without the probing done on 2.0.
    for (const int32_t renderable : {0, 1, 3, 4, 5, 6, 7, 8})
        formats[renderable] = true;
    formats[10] = false;
    glesCaps.hasR8RenderTexture = true;
    const bool floats = has("GL_EXT_color_buffer_float");
    // The full-float extension counts for half floats as well. With only the half-float one
    // listed, codes 2, 13 and 15 are true while 9, 11, 12 and 14 are false.
    const bool halves = floats || has("GL_EXT_color_buffer_half_float");
    for (const int32_t code : {9, 11, 12, 14})
        formats[code] = floats;
    for (const int32_t code : {2, 13, 15})
        formats[code] = halves;
    glesCaps.isMaliEmulator = Contains(source.renderer, "Mali OpenGL ES Emulator");
    // InitGLCommonCaps has cleared avoidBufferSubData, so this comes out false on Adreno and true
    // on other GPUs.
    glesCaps.mapDynamicBuffers = !glesCaps.gpuIsAdreno || glesCaps.avoidBufferSubData;
    glesCaps.hasTransformFeedbackSkinning = true;
    glesCaps.useUniformBufferSkinning = !glesCaps.gpuIsAdreno;
    glesCaps.maxUniformBlockSize = QueryInteger(GL_MAX_UNIFORM_BLOCK_SIZE);
    glesCaps.maxVertexUniformComponents = QueryInteger(GL_MAX_VERTEX_UNIFORM_COMPONENTS);
    InitDeviceFeatureCaps(caps, MaxTexCombinerStagesGLES20(glesCaps.maxVertexAttribs));
}

// Call it after the init functions, whose shader level, format table and depth flags it reads, and
// once hasDepthCubeTextures is settled. A memory size of 0 means unknown and passes; 449 MB is
// refused and 450 MB is enough.
void ComputeLightPrePassSupport(GfxDeviceCaps& caps, const GLESCaps& glesCaps, uint32_t physicalMemoryMB) {
    constexpr int32_t kDepthFormat = 1;
    caps.hasLightPrePass = caps.shaderLevel >= 30 && glesCaps.hasRenderTextures &&
                           caps.supportsRenderTextureFormat[kDepthFormat] && glesCaps.hasDepthCubeTextures &&
                           glesCaps.hasPackedDepthStencil &&
                           (physicalMemoryMB == 0 || physicalMemoryMB >= 450);
}

} // namespace Orvex
