// Runtime/GfxDevice/GfxDevice.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/BuiltinInstanceLocations.h"
#include "Runtime/GfxDevice/BuiltinParamValues.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/VBO.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ShaderLang {
class PropertySheet;
struct TextureBinding;
} // namespace ShaderLang

namespace Orvex {

struct BoneInfluence;
struct ColorRGBAf;
class DynamicVBO;
class GPUSkinningInfo;
class GpuProgram;
class GpuProgramOutput;
class GpuProgramParameters;
class JobScheduler;
class RenderTexture;
// A device's fixed-function texture stages, made from a pass's stage descriptions; opaque here.
class TextureCombiners;
struct GfxTextureBinding;
struct IndexBufferData;
struct ShaderFloatRef;
struct ShaderVectorRef;
struct SkinMeshInfo;
struct VertexChannelBindings;

// A 32-bit name of a texture across the engine; 0 is no texture.
using TextureID = int32_t;

// Depth comparisons; disabled turns the depth test off.
enum CompareFunction : int32_t {
    kFuncDisabled = 0,
    kFuncNever,
    kFuncLess,
    kFuncEqual,
    kFuncLEqual,
    kFuncGreater,
    kFuncNotEqual,
    kFuncGEqual,
    kFuncAlways,
};

// The depth test and write of a draw. Default constructed, it is the default description.
struct DepthState {
    bool depthWrite = true;
    CompareFunction depthFunc = kFuncLEqual;

    bool operator==(const DepthState&) const = default;
};

// Blending of a draw; factor 1 is one and 0 zero, so one/zero for colour and alpha is blending off.
struct BlendState {
    int32_t srcColor = 1;
    int32_t dstColor = 0;
    int32_t srcAlpha = 1;
    int32_t dstAlpha = 0;
    int32_t colorOp = 0;
    int32_t alphaOp = 0;
    // Red in bit 3 down to alpha in bit 0.
    int32_t writeMask = 15;
    int32_t alphaTest = 0;
    int32_t flags = 0;

    bool operator==(const BlendState&) const = default;
};

struct StencilState {
    bool enabled = false;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    int32_t frontCompare = kFuncAlways, frontPass = 0, frontFail = 0, frontDepthFail = 0;
    int32_t backCompare = kFuncAlways, backPass = 0, backFail = 0, backDepthFail = 0;

    bool operator==(const StencilState&) const = default;
};

// Cull 0 off, 1 front faces, 2 back faces.
struct RasterState {
    int32_t cullMode = 2;
    float depthBias = 0.0f;
    float slopeScaledDepthBias = 0.0f;

    bool operator==(const RasterState&) const = default;
};

// One extra material value of a renderer's property block: kind is its rows (1 a vector, 4 a
// matrix), isTexture the texture's dimension (0 for values); the value starts at valueIndex.
struct GfxPropertyEntry {
    int32_t nameID = -1;
    uint8_t kind = 0;
    uint8_t componentCount = 0;
    uint8_t isTexture = 0;
    uint8_t spare = 0;
    int32_t valueIndex = 0;
    int32_t reserved = 0;
};

// Fog as the device applies it; mode 0 is off, 1 linear, others exponential kinds.
struct FogParams {
    int32_t mode = -1;
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};

// One light as vertex lighting sees it; type 1 is directional, any other is positional.
struct VertexLightDesc {
    float position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float spotDirection[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float range = 0.0f;
    float quadAtten = 0.0f;
    float spotAngle = 0.0f;
    int32_t type = 0;
};

// Topology of batched and immediate geometry.
enum GfxPrimitiveType : int32_t {
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip,
    kPrimitiveQuads,
    kPrimitiveLines,
    kPrimitiveLineStrip,
    kPrimitivePoints,
};

// Pixels a readback writes into: 4 bytes per pixel, RGBA, rows bottom first.
struct GfxImageTarget {
    uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    // The texture format of the pixels; RGBA32 by default.
    int32_t format = 4;
};

// Compute programs and buffers are named by the device; 0 is none.
using ComputeProgramHandle = uintptr_t;
using ComputeBufferID = uint32_t;
using ComputeConstantBufferHandle = uintptr_t;

// Primitives drawn from n indices or vertices of the topology; 0 where too few to make one.
uint32_t GetPrimitiveCount(uint32_t count, GfxPrimitiveType topology);

// The graphics device that all rendering goes through. The base holds the state every device shares
// (built-in shader values, fog, statistics, flags, back-buffer surfaces) and the bookkeeping that
// goes with it; every device implements the operations declared pure (GfxDeviceNull is the device
// of a player without graphics).
class GfxDevice {
public:
    GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;
    virtual ~GfxDevice();

    // Resets statistics and flags; every device constructor calls it again after its own set-up.
    void InitCommonState();

    // Forgets every cached render state, so that the next Set call reaches the graphics API.
    virtual void InvalidateState() = 0;
    virtual void BeforePluginRender() { InvalidateState(); }
    virtual void AfterPluginRender() { InvalidateState(); }
    // Runs each loaded plugin's render-event callback between the executing device's
    // BeforePluginRender and AfterPluginRender; nothing while no device is present.
    virtual void IssueRenderPluginEvent(int32_t eventId);
    virtual void SetDeviceValue(int32_t value) { m_DeviceValue = value; }
    int32_t GetDeviceValue() const { return m_DeviceValue; }
    // Flips clip-space y: "_ProjectionParams".x and the projection's y-producing elements.
    virtual void SetInvertProjection(bool invert);
    bool GetInvertProjection() const { return m_InvertProjection; }

    // Set and clear the inside-frame flag.
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    bool IsInsideFrame() const { return m_InsideFrame; }

    // False while the device cannot render (context lost).
    virtual bool IsValidState() = 0;
    // Tries to restore a lost device; true when rendering may go on.
    virtual bool HandleInvalidState() { return true; }
    // Takes and gives up the device's context for the calling thread.
    virtual void AcquireThreadOwnership() {}
    virtual void ReleaseThreadOwnership() {}

    // Hands the back buffer to the application shell, which also receives the frame statistics.
    virtual void PresentFrame() = 0;
    // The description is never given in this engine; the frame is presented as it stands.
    virtual void PresentDeviceFrame(const void* /*description*/) { PresentFrame(); }
    // False would leave a pending frame for the start of the next loop; every device presents at its end.
    virtual bool ShouldPresentAtFrameEnd() const = 0;

    // Forgets every cached render state, so that the next draw sets each state again.
    virtual void ResetStateCache() {}
    // Returns once the GPU has finished all submitted rendering.
    virtual void WaitForGpu() {}
    // Submits the work so far and waits for it, before the shell changes the surfaces under it.
    virtual void FinishRendering() = 0;
    virtual uint32_t InsertCPUFence() { return 0; }
    virtual uint32_t GetNextCPUFence() { return 0; }
    virtual void WaitOnCPUFence(uint32_t /*fence*/) {}

    // What Clear fills, in any combination.
    static constexpr uint32_t kClearColor = 1;
    static constexpr uint32_t kClearDepth = 2;
    static constexpr uint32_t kClearStencil = 4;
    static constexpr uint32_t kClearAll = kClearColor | kClearDepth | kClearStencil;
    // Fills the buffers of the current render target that the flags name, inside the scissor
    // rectangle while the scissor is enabled; write masks of the render states do not hold it back.
    virtual void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) = 0;
    // Equal descriptions give the same record, which lives as long as the device; null where the
    // device cannot express the state.
    virtual const DepthState* CreateDepthState(const DepthState& description) = 0;
    virtual const BlendState* CreateBlendState(const BlendState& description) = 0;
    virtual const StencilState* CreateStencilState(const StencilState& description) = 0;
    virtual const RasterState* CreateRasterState(const RasterState& description) = 0;
    virtual void SetDepthState(const DepthState* state) = 0;
    const DepthState* GetDepthState() const { return m_DepthState; }
    virtual void SetBlendState(const BlendState* state, float alphaReference) = 0;
    const BlendState* GetBlendState() const { return m_BlendState; }
    virtual void SetStencilState(const StencilState* state, int32_t stencilReference) = 0;
    virtual void SetRasterState(const RasterState* state) = 0;
    // Linear-to-sRGB conversion of the target; the OpenGL ES devices ignore it.
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() const = 0;
    // Swaps the front face for all following draws.
    virtual void SetUserBackfaceFlip(bool enable) = 0;
    virtual void SetWireframe(bool enable) = 0;
    virtual bool GetWireframe() const = 0;
    // In pixels of the current render target, origin bottom left.
    virtual void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void GetViewport(int32_t outRect[4]) const = 0;
    // The scissor rectangle also enables the scissor test.
    virtual void SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int32_t outRect[4]) const = 0;

    // Material passes record on a recording device only; here they are refused, logged.
    void RecordSetBlendState();
    void RecordSetMaterial();
    void RecordSetColor();
    void RecordEnableFog();
    // The record forms with the pass's values as literals or sheet properties, which a display-list
    // recording refreshes at each call; refused here like the forms above.
    virtual void RecordSetBlendState(const BlendState* /*state*/, const ShaderFloatRef& /*alphaReference*/,
                                     const ShaderLang::PropertySheet* /*sheet*/) {
        RecordSetBlendState();
    }
    virtual void RecordSetMaterial(const ShaderVectorRef& /*ambient*/, const ShaderVectorRef& /*diffuse*/,
                                   const ShaderVectorRef& /*specular*/, const ShaderVectorRef& /*emissive*/,
                                   const ShaderFloatRef& /*shininess*/, const ShaderLang::PropertySheet* /*sheet*/) {
        RecordSetMaterial();
    }
    virtual void RecordSetColor(const ShaderVectorRef& /*color*/, const ShaderLang::PropertySheet* /*sheet*/) {
        RecordSetColor();
    }
    virtual void RecordEnableFog(int32_t /*mode*/, const ShaderVectorRef& /*color*/, const ShaderFloatRef& /*start*/,
                                 const ShaderFloatRef& /*end*/, const ShaderFloatRef& /*density*/,
                                 const ShaderLang::PropertySheet* /*sheet*/) {
        RecordEnableFog();
    }
    bool IsRecording() const { return m_IsRecording; }

    // Recognises the program kind from the text and creates it for this process's renderer.
    virtual std::unique_ptr<GpuProgram> CreateGpuProgram(const char* text, GpuProgramOutput& output);
    // The six shader stages of a pass, in the order of its program slots.
    static constexpr int32_t kShaderStageCount = 6;
    // Sets a pass's programs with values from the sheet; the threadable devices refuse it, logged,
    // their callers prepare the values and call SetShadersThreadable.
    virtual void SetShadersMainThread(void* const passPrograms[kShaderStageCount],
                                      const ShaderLang::PropertySheet* sheet) = 0;
    // Destroys a pass's program entry through the shader system that made it.
    virtual void DeleteShaderPassProgram(void* passProgram) = 0;
    virtual void DeleteGpuProgram(std::unique_ptr<GpuProgram> program);
    // Whether a program of the stage is bound.
    virtual bool IsShaderActive(int32_t shaderStage) const = 0;
    // A uniform buffer of the size for the name, where the device has them.
    virtual void RegisterConstantBuffer(int32_t /*nameID*/, int32_t /*size*/) {}

    // Transforms. Setting the view resets the world matrix to the identity; the projection is also
    // the projection built-in.
    void SetWorldMatrixAndType(const Matrix4x4f& matrix, int32_t transformType);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual const Matrix4x4f& GetWorldMatrix() const = 0;
    virtual const Matrix4x4f& GetViewMatrix() const = 0;
    virtual const Matrix4x4f& GetProjectionMatrix() const = 0;
    // View times world.
    virtual void GetWorldViewMatrix(Matrix4x4f& out) const = 0;
    // The projection as the graphics API receives it.
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() const = 0;
    // A change of the mirrored flag swaps the front face.
    virtual void SetTransformType(int32_t scaleKind, bool mirrored) = 0;
    // While lighting is on, the OpenGL ES devices copy the material colours before each draw.
    virtual void SetFixedFunctionLightingFlags(bool lighting, bool separateSpecular, int32_t mode) = 0;
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emissive[4], float shininess) = 0;
    virtual void SetColor(const float color[4]) = 0;
    // Every draw calls it last: the device applies the property block and uploads what changed.
    virtual void BeforeDrawCall(bool immediateMode) = 0;
    virtual bool IsTexGenEnabled(int32_t unit) const = 0;
    virtual bool IsTextureProjected(int32_t unit) const = 0;
    virtual bool AnyTexGenEnabled() const = 0;
    virtual bool AnyTextureProjected() const = 0;
    // Pixels of the current target into 4 bytes per pixel, RGBA; false where nothing is read.
    virtual bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) = 0;
    // The rectangle of the current target into the image at the destination position.
    virtual bool ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t destX, int32_t destY) = 0;
    // Copies the rectangle of the current target into the surfaces of a render texture.
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t x,
                                       int32_t y, int32_t width, int32_t height) = 0;
    virtual void SetScaleParam(float scale);
    // The projection as a device with the top-left texture origin receives it: y flipped when
    // inverting, depth mapped from -w..w to 0..w; unchanged on the bottom-left origin.
    static void AdjustProjectionForDevice(Matrix4x4f& matrix, bool openGLTextureOrigin,
                                          bool invertProjection);

    // Lights and fog. Lights above 3 are ignored.
    virtual void SetLight(int32_t index, const VertexLightDesc& light) = 0;
    // From the index on, lights get colour zero and position (0, 0, 1, 0).
    virtual void DisableLights(int32_t firstLight) = 0;
    // Also the ambient built-in.
    virtual void SetAmbient(const float color[4]) = 0;
    virtual void EnableFog(const FogParams& fog) = 0;
    // Fog that was on gets mode 0 and density 0.
    virtual void DisableFog() = 0;
    const FogParams& GetFogParams() const { return m_Fog; }
    // Turns one light into the four built-in vectors of vertex light i in view space.
    void SetupVertexLight(int32_t index, const VertexLightDesc& light);

    // Immediate-mode geometry: a vertex takes the current normal, colour and coordinates, and the
    // end draws what was emitted.
    virtual void ImmediateBegin(GfxPrimitiveType topology) = 0;
    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    // The coordinates of all eight units.
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    // Units 0 to 7; others are reported and ignored.
    virtual void ImmediateTexCoord(int32_t unit, float x, float y, float z) = 0;
    virtual void ImmediateEnd() = 0;
    // Shape 0 a cube of half edge size, 1 a solid whose faces touch the sphere of that radius.
    void DrawImmediateShape(float x, float y, float z, float size, int32_t shape);

    // Texture combiners: null where the stages cannot be expressed on the device. Deleting frees
    // the device's object and nulls the caller's pointer.
    virtual TextureCombiners* CreateTextureCombiners(int32_t stageCount,
                                                     const ShaderLang::TextureBinding* stages,
                                                     const ShaderLang::PropertySheet* sheet,
                                                     bool hasVertexColorOrLighting, bool usesAddSpecular) = 0;
    virtual void DeleteTextureCombiners(TextureCombiners*& combiners) = 0;
    virtual void SetTextureCombiners(TextureCombiners* combiners, const ShaderLang::PropertySheet* sheet) = 0;

    // Textures of fixed-function passes: stage 2 samples them.
    virtual void SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture,
                            int32_t dimension, float mipBias) = 0;
    virtual void SetTextureTransform(int32_t unit, int32_t dimension, int32_t texGen, bool identity,
                                     const Matrix4x4f& matrix) = 0;
    // Filter 0 point, 1 bilinear, 2 trilinear; wrap 0 repeat, 1 clamp.
    virtual void SetTextureParams(TextureID texture, int32_t dimension, int32_t filter, int32_t wrap,
                                  int32_t anisoLevel, bool hasMipMaps, int32_t colorSpace) = 0;
    // A debugging name; the OpenGL ES devices ignore it.
    virtual void SetTextureName(TextureID texture, const char* name) = 0;
    // Uploads in the texture formats of the engine; a device reports the formats it cannot take.
    virtual void UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t* data, int32_t dataSize,
                                 int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                 uint32_t uploadFlags, int32_t skipMipLevels, int32_t usageMode,
                                 int32_t colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int32_t dataSize,
                                        int32_t mipLevel, int32_t x, int32_t y, int32_t width, int32_t height,
                                        int32_t format, int32_t colorSpace) = 0;
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int32_t dataSize,
                                   int32_t faceDataSize, int32_t size, int32_t format, int32_t mipCount,
                                   uint32_t uploadFlags, int32_t colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t width,
                                 int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                 uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;
    // Nothing in the engine asks these; they answer (1, 1) and do nothing.
    virtual void QueryValuePair(const int32_t /*query*/[6], int32_t outValues[2]) {
        outValues[0] = 1;
        outValues[1] = 1;
    }
    virtual void SubmitDataBlock(const int32_t /*header*/[4], const void* /*data*/, int32_t /*size*/,
                                 int32_t /*flags*/) {}

    // Binds one unit's texture on the executing device and, for units 0 to 7, its transform.
    static void ApplyTexEnvOnUnit(int32_t unit, int32_t samplerUnit, const GfxTextureBinding& binding);

    // The renderer's extra material values; the next draw applies them.
    virtual void SetMaterialProperties(const GfxPropertyEntry* entries, size_t entryCount, const float* values,
                                       size_t valueCount);
    const std::vector<GfxPropertyEntry>& GetPropertyEntries() const { return m_PropertyEntries; }
    const std::vector<float>& GetPropertyValues() const { return m_PropertyValues; }
    // They last for one draw: the device empties the list once it has applied it.
    void ClearMaterialProperties() {
        m_PropertyEntries.clear();
        m_PropertyValues.clear();
    }

    // Where the active programs of each of the six shader stages read the per-draw built-ins; the
    // device's own record of unread locations until programs are set.
    void SetStageBuiltinLocations(int32_t stage, const BuiltinInstanceLocations* locations);
    const BuiltinInstanceLocations& GetStageBuiltinLocations(int32_t stage) const {
        return *m_StageLocations[stage];
    }

    // Sizes of the current drawable where the device has one, else 0.
    virtual int32_t GetCurrentTargetWidth() const { return 0; }
    virtual int32_t GetCurrentTargetHeight() const { return 0; }
    // Entries nothing in the engine calls; they keep their places for the render-thread client.
    virtual void HookA() {}
    virtual void HookB(int32_t /*value*/) {}
    virtual void SyncHook(int32_t /*value*/) {}
    virtual void HookC(int32_t /*value*/) {}
    virtual void HookD(int32_t /*value*/) {}
    virtual int32_t QueryHook() { return 0; }
    // The camera passes it only where the platform layer supports it, which no platform here does.
    virtual int32_t SetCameraPlatformValue(int32_t /*value*/) { return 0; }
    // A render thread's statistics are copied to the main thread here; a real device has nothing to do.
    virtual void SynchronizeStats() {}

    // Render-texture formats: the devices answer what they support.
    virtual int32_t GetDefaultRTFormat() const { return 0; }
    virtual int32_t GetDefaultHDRRTFormat() const { return 2; }
    // After a context loss: buffers, render textures, shaders and textures are made again.
    virtual void ReloadResources() = 0;

    // Texture identifiers name device textures; a back end maps them to its native textures.
    // Ids are process-wide, never reused, the first 11.
    static TextureID CreateTextureID();
    static void FreeTextureID(TextureID /*id*/) {}
    static int32_t CreateRenderSurfaceID();
    static void FreeRenderSurfaceID(int32_t /*id*/) {}
    // The value a native texture is registered as; Metal wraps it in its own record.
    virtual intptr_t WrapNativeTexture(intptr_t nativeTexture) { return nativeTexture; }
    // The graphics API's device object and a texture's native name, where the device has them.
    virtual void* GetNativeDevice() { return nullptr; }
    virtual intptr_t GetNativeTextureName(TextureID /*textureID*/) { return 0; }
    // Enters the pair in the process's texture map; handle 0 removes the id.
    virtual void RegisterNativeTexture(TextureID textureID, intptr_t nativeTexture);
    // The handle the map holds for the id, 0 when none.
    static intptr_t GetNativeTextureNameBase(TextureID textureID);
    // Draws the texture over the whole viewport, neither blended nor depth tested.
    virtual void BlitTexture(TextureID /*textureID*/) {}

    // The surfaces the frame is rendered into; cameras without a target render here.
    RenderSurfaceHandle GetBackBufferColorSurface() const { return m_BackBufferColor; }
    RenderSurfaceHandle GetBackBufferDepthSurface() const { return m_BackBufferDepth; }
    void SetBackBufferColorDepthSurface(RenderSurfaceHandle color, RenderSurfaceHandle depth);
    // Render surfaces over the texture (0 for a surface without one); null where the device cannot
    // make them. Destroying nulls the caller's handle.
    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int32_t width, int32_t height,
                                                         int32_t samples, int32_t depth, int32_t dimension,
                                                         int32_t colorFormat, uint32_t flags) = 0;
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int32_t width, int32_t height,
                                                         int32_t samples, int32_t dimension,
                                                         int32_t depthFormat, uint32_t flags) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) = 0;
    // Up to kMaxColorTargets colour surfaces, into the mip level and cube face.
    static constexpr int32_t kMaxColorTargets = 8;
    virtual void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                  RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace) = 0;
    // One colour target, level 0, face 0.
    void SetRenderTargets(RenderSurfaceHandle color, RenderSurfaceHandle depth);
    // The flags are for the render-thread client; the devices ignore them.
    virtual void SetRenderTargetsWithFlags(int32_t colorCount, const RenderSurfaceHandle* colors,
                                           RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace,
                                           uint32_t /*flags*/) {
        SetRenderTargets(colorCount, colors, depth, mipLevel, cubeFace);
    }
    // Resolves a multisampled surface into a single-sampled one.
    virtual void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) = 0;
    // The surface's contents need not be kept past this point.
    virtual void DiscardContents(RenderSurfaceHandle& surface) = 0;
    // The client forgets what it tracked of the bound surfaces, or of one surface; devices track nothing.
    virtual void ResetActiveTargetsTracking() {}
    virtual void ResetSurfaceTracking(RenderSurfaceHandle /*surface*/) {}
    virtual void ResolveDepthIntoTexture(RenderSurfaceHandle /*color*/, RenderSurfaceHandle /*depth*/) {}
    // Null past the bound colour targets.
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int32_t index = 0) const = 0;
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() const = 0;
    // Render textures set 2 and clear the two lowest bits; the devices keep no flags.
    virtual void SetSurfaceFlags(RenderSurfaceHandle /*surface*/, uint32_t /*flags*/, uint32_t /*keepMask*/) {
    }
    // A value the Metal device keeps for its encoders; the GLES devices ignore it and read back 0.
    virtual void SetRenderPassFlag(int32_t /*value*/) {}
    virtual int32_t GetRenderPassFlag() const { return 0; }
    // What draws next over the current targets without clearing needs their contents; no device
    // here discards them, so none acts on it.
    virtual void MarkTargetContentsNeeded() {}
    // Written by render-texture activation and read by the cameras; not owned.
    void SetActiveRenderTexture(RenderTexture* texture) { m_ActiveRenderTexture = texture; }
    RenderTexture* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    // Both sides at most the capability record's maximum render-texture size.
    bool IsRenderTargetSizeSupported(int32_t width, int32_t height) const;

    // Vertex buffers: devices make their own kind and keep each in their list of live buffers.
    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* buffer) = 0;
    // Null while the device has no dynamic buffer; dynamic batches then cannot open.
    virtual DynamicVBO* GetDynamicVBO() = 0;
    void RegisterVBO(VBO& buffer) { m_VBOs.Add(buffer); }
    void UnregisterVBO(VBO& buffer) { m_VBOs.Remove(buffer); }
    void MarkAllVBOsLost();
    void RecreateAllVBOs();

    // Static batches: sub-meshes sharing one vertex buffer drawn with one index list.
    static constexpr uint32_t kStaticBatchIndexLimit = 49152;
    static uint32_t GetStaticBatchIndexLimit() { return kStaticBatchIndexLimit; }
    virtual bool BeginStaticBatching(const VertexChannelBindings& bindings, GfxPrimitiveType topology);
    // A mesh whose indices, with the strip joins, do not fit the batch is reported and left out.
    virtual void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                 uint32_t firstIndexByte, uint32_t indexCount);
    virtual void EndStaticBatching(VBO& buffer, const Matrix4x4f& matrix, int32_t transformType,
                                   int32_t unused);

    // Dynamic batches: small meshes transformed on the CPU into the dynamic buffer. A mesh past the
    // vertex or index capacity, or past 65,536 vertices, is reported and left out; without an open
    // batch these do nothing.
    static constexpr uint32_t kDynamicBatchVertexLimit = 65536;
    virtual bool BeginDynamicBatching(const VertexChannelBindings& bindings, uint32_t channelMask,
                                      uint32_t vertexCount, uint32_t indexCount, GfxPrimitiveType topology);
    virtual void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                  uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                  uint32_t firstIndexByte, uint32_t indexCount);
    virtual void EndDynamicBatching(int32_t transformType);
    // Vertices already packed in the batch's layout.
    virtual void DynamicBatchAppendVertices(const Matrix4x4f& matrix, const uint8_t* vertices,
                                            uint32_t vertexCount, const uint16_t* indices,
                                            uint32_t indexCount);
    virtual void AddBatchingStats(uint32_t triangles, uint32_t vertices, uint32_t calls);

    // CPU skinning on the job scheduler, each mesh straight into its destination buffer's stream 0.
    virtual void BeginSkinning(int32_t meshCount);
    // False, with the record's temporary memory freed, when the destination cannot be mapped or more
    // meshes come than BeginSkinning announced.
    virtual bool SkinMesh(SkinMeshInfo& info, VBO* destination);
    virtual void EndSkinning();
    // Skinning on the GPU: null where the device skins on the CPU only.
    virtual GPUSkinningInfo* CreateGPUSkinningInfo() = 0;
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* info) = 0;
    virtual void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) = 0;
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData,
                                      const BoneInfluence* influences, bool dirty) = 0;
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int32_t boneCount, const Matrix4x4f* poses) = 0;

    // Compute does not run on these devices: programs and buffers are never made. The eighteen
    // operations stand in the order of their commands.
    virtual void SetComputeBufferData(ComputeBufferID /*buffer*/, const void* /*data*/, size_t /*size*/) {}
    virtual void GetComputeBufferData(ComputeBufferID /*buffer*/, void* /*dest*/, size_t /*size*/) {}
    virtual void CopyComputeBufferCount(ComputeBufferID /*source*/, ComputeBufferID /*dest*/,
                                        uint32_t /*offset*/) {}
    virtual void SetRandomWriteTargetTexture(int32_t /*index*/, TextureID /*texture*/) {}
    virtual void SetRandomWriteTargetBuffer(int32_t /*index*/, ComputeBufferID /*buffer*/) {}
    virtual void ClearRandomWriteTargets() {}
    virtual ComputeProgramHandle CreateComputeProgram(const uint8_t* /*code*/, size_t /*codeSize*/) {
        return 0;
    }
    virtual void DestroyComputeProgram(ComputeProgramHandle& program) { program = 0; }
    virtual void CreateComputeConstantBuffers(int32_t count, const uint32_t* /*sizes*/,
                                              ComputeConstantBufferHandle* outBuffers);
    virtual void DestroyComputeConstantBuffers(int32_t /*count*/, ComputeConstantBufferHandle* /*buffers*/) {}
    virtual void CreateComputeBuffer(ComputeBufferID /*buffer*/, size_t /*count*/, size_t /*stride*/,
                                     uint32_t /*flags*/) {}
    virtual void DestroyComputeBuffer(ComputeBufferID /*buffer*/) {}
    // Per buffer: its size, its offset in the data and its bind point.
    virtual void UpdateComputeConstantBuffers(int32_t /*count*/, const ComputeConstantBufferHandle* /*buffers*/,
                                              uint32_t /*dirtyMask*/, size_t /*dataSize*/,
                                              const uint8_t* /*data*/, const uint32_t* /*sizes*/,
                                              const uint32_t* /*offsets*/, const int32_t* /*bindPoints*/) {}
    // Textures and input buffers with their bind points, samplers, and output buffers with the
    // texture written in place of a buffer and their bind points.
    virtual void UpdateComputeResources(int32_t /*textureCount*/, const TextureID* /*textures*/,
                                        const int32_t* /*textureBindPoints*/, int32_t /*samplerCount*/,
                                        const uint32_t* /*samplers*/, int32_t /*inBufferCount*/,
                                        const ComputeBufferID* /*inBuffers*/, const int32_t* /*inBindPoints*/,
                                        int32_t /*outBufferCount*/, const ComputeBufferID* /*outBuffers*/,
                                        const TextureID* /*outTextures*/, const uint32_t* /*outBindPoints*/) {}
    virtual void DispatchComputeProgram(ComputeProgramHandle /*program*/, int32_t /*x*/, int32_t /*y*/,
                                        int32_t /*z*/) {}
    // The last three have no meaning on these devices beyond their arguments.
    virtual void ComputeOperation16(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    virtual void ComputeOperation17(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    virtual void ComputeOperation18(int32_t /*a*/) {}
    // The process's scheduler unless one is chosen; without any the jobs run at once.
    void SetSkinningJobScheduler(JobScheduler* scheduler) { m_SkinningScheduler = scheduler; }

    // Statistics: the current record, and a saved copy the camera code restores.
    virtual void ResetFrameStats() { m_Stats.ResetCounters(); }
    virtual void BeginFrameStats() { m_Stats.BeginFrameTimer(); }
    virtual void EndFrameStats() { m_Stats.EndClientFrameTimer(); }
    virtual void SaveStats();
    virtual void RestoreStats();
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }

    BuiltinParamValues& GetBuiltinParamValues() { return m_BuiltinParams; }
    const BuiltinParamValues& GetBuiltinParamValues() const { return m_BuiltinParams; }

    // 8 OpenGL ES 2.0, 11 OpenGL ES 3.0, 16 Metal (stood in for by the recording device); 4 none.
    int32_t GetRenderer() const { return m_Renderer; }
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int32_t GetBackBufferDepthFormat() const { return m_BackBufferDepthFormat; }
    // Whether the device makes a program variant per fog mode for the threadable shader path.
    bool UsesPerFogModePrograms() const { return m_PerFogModePrograms; }
    // Bytes the device holds of uploaded textures, a 32-bit running total: shadow maps take a share
    // of the video memory left beside it.
    int32_t GetTextureUploadMemory() const { return m_TextureUploadMemory; }

protected:
    // Bookkeeping every device shares, called from the devices' own operations beside their API
    // work, so that the base's getters and built-ins see what was set.
    // One record per distinct description, kept as long as the device.
    const DepthState* InternState(const DepthState& description);
    const BlendState* InternState(const BlendState& description);
    const StencilState* InternState(const StencilState& description);
    const RasterState* InternState(const RasterState& description);
    void StoreDepthState(const DepthState* state) { m_DepthState = state; }
    void StoreBlendState(const BlendState* state) { m_BlendState = state; }
    void StoreStencilState(const StencilState* state) { m_StencilState = state; }
    const StencilState* GetStoredStencilState() const { return m_StencilState; }
    void StoreRasterState(const RasterState* state) { m_RasterState = state; }
    void StoreWireframe(bool enable) { m_Wireframe = enable; }
    bool GetStoredWireframe() const { return m_Wireframe; }
    void StoreViewport(int32_t x, int32_t y, int32_t width, int32_t height);
    void GetStoredViewport(int32_t outRect[4]) const;
    // Storing a rectangle enables the scissor.
    void StoreScissorRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void StoreScissorDisabled() { m_ScissorEnabled = false; }
    bool GetStoredScissorEnabled() const { return m_ScissorEnabled; }
    void GetStoredScissorRect(int32_t outRect[4]) const;
    void StoreWorldMatrix(const Matrix4x4f& matrix) { m_WorldMatrix = matrix; }
    // The view and view-projection built-ins; the world matrix becomes the identity.
    void StoreViewMatrix(const Matrix4x4f& matrix);
    // Also the projection built-in.
    void StoreProjectionMatrix(const Matrix4x4f& matrix);
    const Matrix4x4f& GetStoredWorldMatrix() const { return m_WorldMatrix; }
    const Matrix4x4f& GetStoredViewMatrix() const;
    const Matrix4x4f& GetStoredProjectionMatrix() const { return m_ProjectionMatrix; }
    void GetStoredWorldViewMatrix(Matrix4x4f& out) const;
    // Lights 0 to 3 become vertex-light built-ins; others are ignored.
    void StoreLight(int32_t index, const VertexLightDesc& light);
    void StoreLightsDisabled(int32_t firstLight);
    void StoreAmbient(const float color[4]);
    void StoreFog(const FogParams& fog) { m_Fog = fog; }
    void StoreFogDisabled();
    void StoreRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth);
    RenderSurfaceHandle GetStoredActiveColorSurface(int32_t index) const;
    RenderSurfaceHandle GetStoredActiveDepthSurface() const { return m_ActiveDepth; }
    // Through the shader system that made the entry; null is ignored.
    static void DestroyPassProgram(void* passProgram);
    // Units 0 to 7; others are reported, false.
    static bool AcceptsImmediateTexCoordUnit(int32_t unit);

    // Back ends forget a destroyed surface.
    void ForgetSurface(RenderSurfaceHandle surface);
    // A texture's upload of so many bytes, in place of what it held before; forgetting it, as it is
    // deleted or uploaded again, takes its bytes off the total.
    void RecordTextureUpload(TextureID texture, int64_t bytes);
    void ForgetTextureUpload(TextureID texture);

    bool m_InsideFrame = false;
    bool m_IsRecording = false;
    bool m_PerFogModePrograms = false;
    bool m_UsesOpenGLTextureCoords = false;
    bool m_UsesHalfTexelOffset = false;
    int32_t m_Renderer = 4;
    int32_t m_BackBufferDepthFormat = 0;

private:
    struct BatchState;
    bool AcceptsBatchMesh(uint32_t vertexCount, uint32_t indexCount) const;
    uint16_t* AppendShiftedIndices(uint16_t* out, const uint16_t* indices, uint32_t count, int32_t shift,
                                   bool joinStrip) const;
    void FinishDynamicMesh(uint32_t vertexCount, uint32_t indicesWritten);

    std::unordered_map<TextureID, int32_t> m_TextureUploadSizes;
    int32_t m_TextureUploadMemory = 0;
    BuiltinParamValues m_BuiltinParams;
    FogParams m_Fog;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    Matrix4x4f m_WorldMatrix;
    Matrix4x4f m_ProjectionMatrix;
    bool m_InvertProjection = false;
    bool m_ScissorEnabled = false;
    bool m_Wireframe = false;
    int32_t m_ScissorRect[4] = {0, 0, 0, 0};
    int32_t m_Viewport[4] = {0, 0, 0, 0};
    int32_t m_DeviceValue = 0;
    std::vector<std::unique_ptr<DepthState>> m_DepthStates;
    std::vector<std::unique_ptr<BlendState>> m_BlendStates;
    std::vector<std::unique_ptr<StencilState>> m_StencilStates;
    std::vector<std::unique_ptr<RasterState>> m_RasterStates;
    const DepthState* m_DepthState = nullptr;
    const BlendState* m_BlendState = nullptr;
    const StencilState* m_StencilState = nullptr;
    const RasterState* m_RasterState = nullptr;
    std::vector<GfxPropertyEntry> m_PropertyEntries;
    std::vector<float> m_PropertyValues;
    BuiltinInstanceLocations m_EmptyLocations;
    const BuiltinInstanceLocations* m_StageLocations[kShaderStageCount];
    RenderSurfaceHandle m_BackBufferColor = nullptr;
    RenderSurfaceHandle m_BackBufferDepth = nullptr;
    std::array<RenderSurfaceHandle, kMaxColorTargets> m_ActiveColors = {};
    int32_t m_ActiveColorCount = 0;
    RenderSurfaceHandle m_ActiveDepth = nullptr;
    RenderTexture* m_ActiveRenderTexture = nullptr;
    VBOList m_VBOs;
    std::unique_ptr<BatchState> m_Batch;
    JobScheduler* m_SkinningScheduler = nullptr;
};

// The installed device, or the device without graphics while none is installed.
GfxDevice& GetGfxDevice();
bool IsGfxDevicePresent();
// Not owned; null removes the installed device.
void SetGfxDevice(GfxDevice* device);

} // namespace Orvex
