// Runtime/GfxDevice/Metal/GfxDeviceMetal.h
#pragma once
#include "Runtime/GfxDevice/GfxThreadableDeviceNull.h"

#include "Runtime/GfxDevice/FixedFunctionState.h"
#include "Runtime/GfxDevice/Metal/MetalConstantBuffer.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"
#include "Runtime/GfxDevice/Metal/MetalTextureStage.h"
#include "Runtime/GfxDevice/Metal/MetalVertexDescriptorCache.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace Orvex {

class DynamicMetalVBO;
class GpuProgramMetal;
class MetalBuffer;
class MetalDepthStencilState;
class MetalRenderPipelineState;
class MetalDevice;
class MetalSamplerState;
class MetalRenderCommandEncoder;
class MetalTexture;
class MetalFrameworkBundle;
struct MetalDeviceHooks;
struct RenderSurfaceMetal;

// The graphics device over the Metal framework (renderer 16). Frames take the shell's command
// buffer, passes open lazily on the current targets (MetalFrameState) and every encoder call is
// recorded by the framework stand-in. Operations the device does not perform yet keep the bodies
// of the device without graphics.
class GfxDeviceMetal : public GfxThreadableDeviceNull {
public:
    static constexpr int32_t kProgramKindCount = 6;
    static constexpr int32_t kShaderStageVertex = 1;
    static constexpr int32_t kShaderStageFragment = 2;
    static constexpr int32_t kTextureUnitCount = 32;
    static constexpr size_t kFogConstantBufferSize = 32768;

    // The capability record must be filled first (CreateGfxDeviceMetal does it).
    GfxDeviceMetal(const MetalDevice& device, const MetalFrameworkBundle& bundle);
    ~GfxDeviceMetal() override;

    void InvalidateState() override;

    // Frames: the shell's frame start sets the frame number, BeginFrame asks the shell to start
    // rendering once per frame number, and the present ends the pass and hands the frame over.
    void SetFrameNumber(int32_t frame);
    // From the command queue's worker: the GPU has finished the frame.
    static void SetCompletedFrameNumber(int32_t frame);
    int32_t GetFrameNumber() const { return m_FrameNumber; }
    void BeginFrame() override;
    void EndFrame() override;
    bool IsValidState() override { return true; }
    void PresentFrame() override { PresentBackBuffer(); }
    void PresentBackBuffer();
    bool ShouldPresentAtFrameEnd() const override { return true; }
    void FinishRendering() override {}

    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) override;
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    // The scissor covers the whole target; the rectangle last set is still answered.
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    bool IsShaderActive(int32_t shaderStage) const override;

    // Transforms. The device projection is the given one made Metal's: render textures run
    // top-down here, and the inverted projection flips it.
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_WorldMatrix; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_PassedProjection; }
    // The projection built-in, which the invert-projection flag flips in place.
    const Matrix4x4f& GetDeviceProjectionMatrix() const override {
        return GetBuiltinParamValues().GetMatrix(BuiltinParamValues::kMatrixProjection);
    }
    void GetWorldViewMatrix(Matrix4x4f& out) const override;
    void SetInvertProjection(bool invert) override;
    void SetTransformType(int32_t scaleKind, bool mirrored) override;
    void SetUserBackfaceFlip(bool enable) override;
    void SetWireframe(bool enable) override;
    bool GetWireframe() const override { return m_Wireframe; }
    // State objects: the base keeps one record per description; setting one that differs marks
    // what the next draw sends again. The blend state is read at every draw.
    void SetBlendState(const BlendState* state, float alphaReference) override;
    void SetRasterState(const RasterState* state) override;
    void SetDepthState(const DepthState* state) override;
    void SetStencilState(const StencilState* state, int32_t stencilReference) override;
    int32_t GetStencilReference() const { return m_StencilReference; }
    // The next pass that opens the surface does not load its contents.
    void DiscardContents(RenderSurfaceHandle& surface) override;
    // Winding and fill mode, and depth-stencil state, are sent again at the next draw.
    bool IsRasterDirty() const { return m_RasterDirty; }
    bool IsDepthStencilDirty() const { return m_DepthStencilDirty; }
    // A changed flag sends the encoder's state again at the next draw.
    void SetRenderPassFlag(int32_t value) override;
    int32_t GetRenderPassFlag() const override { return m_RenderPassFlag; }

    // Fixed-function state, turned into program text by the generator.
    void SetFixedFunctionLightingFlags(bool lighting, bool separateSpecular, int32_t mode) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetAmbient(const float color[4]) override;
    void DisableLights(int32_t firstLight) override;
    void SetLight(int32_t index, const VertexLightDesc& light) override;
    TextureCombiners* CreateTextureCombiners(int32_t stageCount, const ShaderLang::TextureBinding* stages,
                                             const ShaderLang::PropertySheet* sheet, bool hasVertexColorOrLighting,
                                             bool usesAddSpecular) override;
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;
    // The threadable base's: the null base below this device sets nothing.
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderLang::PropertySheet* sheet) override;
    void SetTextureCombinersThreadable(TextureCombiners* combiners, const GfxTextureBinding* bindings,
                                       const ColorRGBAf* constantColors) override;
    void SetTextureTransform(int32_t unit, int32_t dimension, int32_t texGen, bool identity,
                             const Matrix4x4f& matrix) override;
    bool IsTexGenEnabled(int32_t unit) const override;
    bool IsTextureProjected(int32_t unit) const override;
    bool AnyTexGenEnabled() const override;
    bool AnyTextureProjected() const override;
    const MetalTextureStage& GetTextureStage(int32_t unit) const { return m_Stages[unit]; }
    uint32_t GetTexGenPositionMask() const { return m_TexGenPositionMask; }
    uint32_t GetTexGenNormalMask() const { return m_TexGenNormalMask; }
    MetalVertexDescriptorCache& GetVertexDescriptorCache() { return m_VertexDescriptors; }
    int32_t GetTextureStageCount() const { return m_StageCount; }
    float GetShininess() const { return m_Shininess; }
    int32_t GetLightCount() const { return m_LightCount; }

    // The pass's programs with their prepared values: the constant ring gets a block part per
    // program with a constant buffer, and each program applies its values.
    void SetShadersThreadable(const void* channels, GpuProgram* const programs[kShaderStageCount],
                              const GpuProgramParameters* const parameters[kShaderStageCount],
                              const uint8_t* const values[kShaderStageCount]) override;
    GpuProgramMetal* GetCurrentProgram(int32_t kind) const { return m_CurrentPrograms[kind]; }

    // Before every draw, after its vertex streams are bound: programs (generated ones for
    // fixed-function passes), the pipeline and depth-stencil states from their caches, the raster
    // state and the fog constants. False, with the draw to be skipped, without a layout or where
    // the programs or the pipeline could not be made.
    bool PrepareDraw(const MetalCachedVertexDescriptor* layout, const VertexChannelBindings& channels);
    // Opens the pass, writes the per-object built-ins of each program's block and binds the blocks.
    void BeforeDrawCall(bool immediateMode) override;
    // The fixed-function record of the current state for a draw with these channels.
    FixedFunctionState BuildFixedFunctionState(const VertexChannelBindings& channels) const;
    size_t GetPipelineStateCount() const { return m_PipelineStates.size(); }
    // As vertex buffer stream + 1, unless the same buffer and offset are bound for the stream.
    void SetVertexStreamBuffer(const std::shared_ptr<MetalBuffer>& buffer, size_t offset, int32_t stream);
    // Four floats 1.0 as vertex buffer 5, for program inputs the mesh lacks.
    void BindDefaultAttributeBuffer();

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* buffer) override;
    // Immediate drawing: vertices collected one at a time, flushed in pieces of whole primitives
    // from 2044 vertices on, drawn through the dynamic buffer.
    void ImmediateBegin(GfxPrimitiveType topology) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int32_t unit, float x, float y, float z) override;
    void ImmediateEnd() override;
    size_t GetImmediateVertexCount() const { return m_ImmediateVertices.size(); }
    uint32_t GetImmediateColor() const { return m_ImmediateCurrent.color; }

    // Readbacks end the pass, wait for the GPU and go on in a new command buffer; the next draw
    // opens a new pass. Rectangles are clipped to the target; false where there is nothing to read.
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    bool ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX,
                       int32_t destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t x, int32_t y,
                               int32_t width, int32_t height) override;

    // Made on first use: 1 MiB of vertices and 64 KiB of indices per ring entry.
    DynamicVBO* GetDynamicVBO() override;

    using GfxDevice::SetRenderTargets;
    void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          int32_t mipLevel, int32_t cubeFace) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int32_t index = 0) const override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override;
    int32_t GetCurrentTargetWidth() const override;
    int32_t GetCurrentTargetHeight() const override;

    void* GetNativeDevice() override { return const_cast<MetalDevice*>(&m_SystemDevice); }

    // Render surfaces: render textures' colour and depth buffers over textures of their own;
    // the shell's back-buffer surfaces (flag 0x40) bring theirs.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int32_t width, int32_t height, int32_t samples,
                                                 int32_t depth, int32_t dimension, int32_t colorFormat,
                                                 uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int32_t width, int32_t height, int32_t samples,
                                                 int32_t dimension, int32_t depthFormat, uint32_t flags) override;
    // An externally-owned surface is left alone, the caller's handle with it.
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    // The pass resolves; the destination's ID comes to name the resolved texture.
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;

    // Textures by ID. An upload remakes the ID's texture when its size, format or levels differ.
    void SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture, int32_t dimension,
                    float mipBias) override;
    // Takes effect when the texture is next bound.
    void SetTextureParams(TextureID texture, int32_t dimension, int32_t filter, int32_t wrap, int32_t anisoLevel,
                          bool hasMipMaps, int32_t colorSpace) override;
    void SetTextureName(TextureID texture, const char* name) override;
    void UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t* data, int32_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t skipMipLevels,
                         int32_t usageMode, int32_t colorSpace) override;
    // Into the given level, clipped to it.
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t mipLevel, int32_t x,
                                int32_t y, int32_t width, int32_t height, int32_t format, int32_t colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t faceDataSize,
                           int32_t size, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                           int32_t colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t width, int32_t height,
                         int32_t depth, int32_t format, int32_t mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    // Native textures are MetalTexture addresses; the wrapped form is a texture entry.
    intptr_t WrapNativeTexture(intptr_t nativeTexture) override;
    void RegisterNativeTexture(TextureID textureID, intptr_t nativeTexture) override;
    int32_t RegisterNativeTextureThreadable(TextureID textureID, intptr_t nativeTexture) override;
    void UnregisterNativeTexture(TextureID textureID);
    intptr_t GetNativeTextureName(TextureID textureID) override;

    // Fog: the built-in values, and a new 32-byte record in the fog constant ring whenever they
    // change, so that a draw still in flight keeps reading its own.
    void EnableFog(const FogParams& fog) override;
    void DisableFog() override;
    int32_t GetFogWriteOffset() const { return m_FogWriteOffset; }

    // One state per key, made on first use.
    std::shared_ptr<MetalSamplerState> GetSamplerState(const MetalSamplerKey& key);
    // False for an ID without a texture entry.
    bool BindTextureAndSampler(int32_t kind, int32_t unit, int32_t samplerUnit, TextureID texture);

    // -1 where nothing is known to be bound.
    TextureID GetBoundTexture(int32_t kind, int32_t unit) const { return m_BoundTextures[kind][unit]; }
    MetalConstantBuffer& GetConstantBuffer() { return m_ConstantBuffer; }
    const MetalBuffer* GetDefaultAttributeBuffer() const { return m_DefaultAttributeBuffer.get(); }
    const MetalBuffer* GetFogConstantBuffer() const { return m_FogConstantBuffer.get(); }

private:
    const MetalDevice& m_SystemDevice;
    int32_t m_FrameNumber = 0;
    int32_t m_LastStartedFrame = 0;
    MetalConstantBuffer m_ConstantBuffer;
    // Non-zero where a program of the kind is set.
    std::array<uintptr_t, kProgramKindCount> m_ProgramGiven{};
    // As the shader-setting operation gave them, and as drawn (generated for fixed function).
    std::array<GpuProgramMetal*, kProgramKindCount> m_Programs{};
    std::array<GpuProgramMetal*, kProgramKindCount> m_CurrentPrograms{};
    std::array<const GpuProgramParameters*, kProgramKindCount> m_CurrentParameters{};
    std::array<const GpuProgramParameters*, kProgramKindCount> m_Parameters{};
    VertexChannelBindings m_ChannelBindings;
    Matrix4x4f m_WorldMatrix;
    Matrix4x4f m_PassedProjection;
    mutable Matrix4x4f m_WorldView;
    // 1 world, 2 view, 4 projection; world or view ask for a new world-view product.
    mutable uint32_t m_TransformDirty = 0;
    int32_t m_TransformType = -1;
    bool m_OddNegativeScale = false;
    bool m_UserBackfaceFlip = false;
    bool m_Wireframe = false;
    const BlendState* m_CurrentBlend = nullptr;
    const RasterState* m_CurrentRaster = nullptr;
    const DepthState* m_CurrentDepth = nullptr;
    const StencilState* m_CurrentStencil = nullptr;
    int32_t m_StencilReference = -1;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
    int32_t m_RenderPassFlag = 0;
    std::array<MetalTextureStage, 8> m_Stages;
    int32_t m_StageCount = 0;
    uint32_t m_TexGenPositionMask = 0;
    uint32_t m_TexGenNormalMask = 0;
    float m_Shininess = 0.0f;
    std::array<int32_t, 8> m_LightTypes{};
    int32_t m_LightCount = 0;
    int32_t m_ColorMaterialMode = 0;
    bool m_LightingOn = false;
    bool m_SpecularOn = false;
    std::array<std::array<TextureID, kTextureUnitCount>, kProgramKindCount> m_BoundTextures{};
    std::shared_ptr<MetalBuffer> m_DefaultAttributeBuffer;
    std::shared_ptr<MetalBuffer> m_FogConstantBuffer;
    std::map<MetalSamplerKey, std::shared_ptr<MetalSamplerState>> m_SamplerStates;
    MetalVertexDescriptorCache m_VertexDescriptors;
    using PipelineKey = std::tuple<const GpuProgramMetal*, const GpuProgramMetal*, const MetalVertexDescriptor*,
                                   const BlendState*, std::array<uint32_t, 4>, uint32_t, uint32_t, int32_t, uint32_t,
                                   uint8_t, uint8_t>;
    using DepthStencilKey = std::tuple<const DepthState*, const StencilState*, bool>;
    std::map<PipelineKey, std::shared_ptr<MetalRenderPipelineState>> m_PipelineStates;
    std::map<DepthStencilKey, std::shared_ptr<MetalDepthStencilState>> m_DepthStencilStates;
    std::shared_ptr<MetalRenderPipelineState> m_LastPipelineState;
    struct StreamBinding {
        const MetalBuffer* buffer = nullptr;
        size_t offset = 0;
    };
    std::array<StreamBinding, 4> m_VertexStreams{};
    std::unique_ptr<DynamicMetalVBO> m_DynamicVBO;
    // Position, normal, colour bytes and four texture coordinates: 76 bytes.
    struct ImmediateVertexData {
        float position[3];
        float normal[3];
        uint32_t color;
        float texCoords[4][3];
    };
    std::vector<ImmediateVertexData> m_ImmediateVertices;
    ImmediateVertexData m_ImmediateCurrent{};
    GfxPrimitiveType m_ImmediateTopology = kPrimitiveTriangles;
    bool m_ImmediateColorGiven = false;
    struct Readback;
    // The rectangle of the surface, clipped to it, top row first in the engine format of its pixels.
    bool ReadbackTexturePixels(RenderSurfaceMetal* surface, int32_t x, int32_t y, int32_t width, int32_t height,
                               Readback& out);
    void ContinueInNewCommandBuffer();
    PipelineKey MakePipelineKey(const MetalCachedVertexDescriptor& layout, int32_t fogMode) const;
    const std::shared_ptr<MetalRenderPipelineState>& GetRenderPipelineState(const PipelineKey& key);
    const std::shared_ptr<MetalDepthStencilState>& GetDepthStencilState(const DepthStencilKey& key);
    void UseFixedFunctionPrograms(const VertexChannelBindings& channels);
    void ApplyEncoderState(MetalRenderCommandEncoder& encoder, int32_t fogMode);
    void WriteInstanceBuiltins(int32_t kind, const Matrix4x4f& worldView);
    // The renderer's pending property values the kind's program reads: textures are set, values
    // written into its block part.
    void WriteChangedShaderProperties(int32_t kind);
    int32_t m_FogWriteOffset = 0;
    // Parameters and colour last written.
    std::array<float, 8> m_LastFogValues;

    struct TextureShape;
    // The ID's texture when it has this shape, else a new one entered for the ID.
    MetalTexture* PrepareUploadTexture(TextureID id, const TextureShape& shape, size_t trackedBytes);
    void UploadTextureLevel(const uint8_t* data, int32_t format, int32_t width, int32_t height, MetalTexture& texture,
                            int32_t uploadFormat, uint32_t level, uint32_t slice, uint32_t z);
    void CreateSurfaceTexture(RenderSurfaceMetal& surface, int32_t dimension, uint32_t pixelFormat);
};

// Initialises rendering through the shell, fills the capabilities and makes the device; null
// without a system Metal device or the framework bundle.
std::unique_ptr<GfxDeviceMetal> CreateGfxDeviceMetal();
// Keeps the shell's hooks and enters the device in the factory for renderer 16.
void InstallGfxDeviceMetal(const MetalDeviceHooks& hooks);

} // namespace Orvex
