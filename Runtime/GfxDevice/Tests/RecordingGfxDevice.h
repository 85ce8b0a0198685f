// Runtime/GfxDevice/Tests/RecordingGfxDevice.h
#pragma once
#include "Runtime/GfxDevice/GfxThreadableDeviceNull.h"
#include "Runtime/GfxDevice/Tests/RecordingDynamicVBO.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex {

// A device for tests of the areas above the device: every command a back end implements appends
// its name and arguments to a list instead of drawing, while queries answer what the base recorded;
// its buffers live in CPU memory. It stands in for renderer 16 by default.
class RecordingGfxDevice : public GfxThreadableDeviceNull {
public:
    // Explicit, so a plain renderer number does not turn into a device by implicit conversion.
    explicit RecordingGfxDevice(int32_t renderer = 16);

    // Returns the live list in recording order. Later commands append to what this reference
    // shows, so copy the list to compare it before and after a step.
    const std::vector<std::string>& GetCalls() const { return m_Calls; }
    // Empties only the list: the hand-out switches, the surface index and the dynamic buffer keep
    // their state. A test can set up, clear, and then check just the calls of the step it is
    // about.
    void ClearCalls() { m_Calls.clear(); }
    // From now on render surfaces are handed out (never drawn into) rather than refused, so that
    // render textures can be created over the device.
    void HandOutRenderSurfaces() { m_HandsOutSurfaces = true; }
    // From now on texture combiners are handed out (never dereferenced), so that fixed-function
    // passes are supported.
    void HandOutTextureCombiners() { m_HandsOutCombiners = true; }

    // Enters a recording device of the renderer id in the device table for renderers 8, 11 and 16.
    static void EnterInFactoryTable();
    // The table is not part of a device, so a test that entered the recording device calls this
    // when done; otherwise later tests in the same process could still find the entry.
    static void RemoveFromFactoryTable();

    // The device commands from here on are marked override, so a signature that drifts from the
    // base breaks the build. Without the keyword, the method here would become a new one beside
    // the base's, and calls through the base would no longer be recorded.
    void InvalidateState() override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void FinishRendering() override;
    void Clear(uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil) override;
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void DisableScissor() override;
    void SetDepthState(const DepthState* state) override;
    void SetBlendState(const BlendState* state, float alphaReference) override;
    void SetStencilState(const StencilState* state, int32_t stencilReference) override;
    void SetRasterState(const RasterState* state) override;
    void SetSRGBWrite(bool enable) override;
    void SetUserBackfaceFlip(bool enable) override;
    void SetWireframe(bool enable) override;
    void SetFixedFunctionLightingFlags(bool lighting, bool separateSpecular, int32_t mode) override;
    // The sizes in brackets are not enforced, since array parameters are plain pointers: the
    // caller must pass four readable floats for each color.
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emissive[4], float shininess) override;
    void SetColor(const float color[4]) override;
    void SetLight(int32_t index, const VertexLightDesc& light) override;
    void DisableLights(int32_t firstLight) override;
    void SetAmbient(const float color[4]) override;
    void EnableFog(const FogParams& fog) override;
    void DisableFog() override;
    void BeforeDrawCall(bool immediateMode) override;
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void SetTransformType(int32_t scaleKind, bool mirrored) override;
    void ImmediateBegin(GfxPrimitiveType topology) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int32_t unit, float x, float y, float z) override;
    void ImmediateEnd() override;
    void ReloadResources() override;
    void DeleteShaderPassProgram(void* passProgram) override;
    void BlitTexture(TextureID textureID) override;
    // Stage, unit, sampler unit and dimension share one integer type, so swapped arguments still
    // compile. The recorded argument values are where such a mix-up shows.
    void SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture,
                    int32_t dimension, float mipBias) override;
    void SetTextureTransform(int32_t unit, int32_t dimension, int32_t texGen, bool identity,
                             const Matrix4x4f& matrix) override;
    void PresentDeviceFrame(const void* description) override;
    TextureCombiners* CreateTextureCombiners(int32_t stageCount, const ShaderLang::TextureBinding* stages,
                                             const ShaderLang::PropertySheet* sheet,
                                             bool hasVertexColorOrLighting, bool usesAddSpecular) override;
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderLang::PropertySheet* sheet) override;
    // Takes the pointer by reference, so the override can change the caller's own variable and not
    // just a copy of it.
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;
    void SetTextureParams(TextureID texture, int32_t dimension, int32_t filter, int32_t wrap,
                          int32_t anisoLevel, bool hasMipMaps, int32_t colorSpace) override;
    void SetTextureName(TextureID texture, const char* name) override;
    void UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t* data, int32_t dataSize,
                         int32_t width, int32_t height, int32_t format, int32_t mipCount,
                         uint32_t uploadFlags, int32_t skipMipLevels, int32_t usageMode,
                         int32_t colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t mipLevel,
                                int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                int32_t colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t faceDataSize,
                           int32_t size, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                           int32_t colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t width,
                         int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                         uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    // The color and depth variants differ in their fifth argument: here it is depth and dimension
    // comes sixth, while CreateRenderDepthSurface has no depth and takes dimension fifth. Both are
    // int32_t, so the compiler does not notice a call written for the other order.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int32_t width, int32_t height,
                                                 int32_t samples, int32_t depth, int32_t dimension,
                                                 int32_t colorFormat, uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int32_t width, int32_t height,
                                                 int32_t samples, int32_t dimension, int32_t depthFormat,
                                                 uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    using GfxThreadableDeviceNull::SetRenderTargets;
    // Declaring this override alone would hide the base's other SetRenderTargets overloads from
    // callers that hold a RecordingGfxDevice. The using declaration above keeps them visible.
    void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          int32_t mipLevel, int32_t cubeFace) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    bool ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t destX, int32_t destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t x, int32_t y,
                               int32_t width, int32_t height) override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData, const BoneInfluence* influences,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int32_t boneCount, const Matrix4x4f* poses) override;
    void SetTextureCombinersThreadable(TextureCombiners* combiners, const GfxTextureBinding* bindings,
                                       const ColorRGBAf* constantColors) override;
    // The three arrays run in parallel, indexed by shader stage. They arrive as plain pointers, so
    // the caller must supply kShaderStageCount entries in each, whatever the number of stages in
    // use.
    void SetShadersThreadable(const void* unused, GpuProgram* const programs[kShaderStageCount],
                              const GpuProgramParameters* const parameters[kShaderStageCount],
                              const uint8_t* const values[kShaderStageCount]) override;
    // The caller owns the returned program, which may outlive the device's call list.
    std::unique_ptr<GpuProgram> CreateGpuProgramThreadable(void* passProgram, int32_t fogMode) override;
    void SetRunsOnRenderThread(bool runsOnRenderThread) override;
    int32_t RegisterNativeTextureThreadable(TextureID textureID, intptr_t nativeTexture) override;
    // Recording vertex buffers, owned by the caller until DeleteVBO.
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* buffer) override;
    // Hands out the address of a member, so repeated calls give the same buffer. It lives as long
    // as the device and, unlike the buffers from CreateVBO, must not be deleted by the caller.
    DynamicVBO* GetDynamicVBO() override { return &m_DynamicVBO; }
    // The same object as GetDynamicVBO returns, under its concrete type, so tests can read its
    // recordings without a cast.
    RecordingDynamicVBO& GetRecordingDynamicVBO() { return m_DynamicVBO; }

protected:
    // For devices of single tests that record more calls.
    void Record(const std::string& call) { m_Calls.push_back(call); }

private:
    RenderSurfaceHandle NextSurface();

    // One string per recorded call, oldest first. An entry owns its text, so it stays valid after
    // the objects passed to the command are gone. Record appends without a lock, so the list must
    // not be read or cleared while another thread issues commands.
    std::vector<std::string> m_Calls;
    RecordingDynamicVBO m_DynamicVBO;
    static constexpr int kSurfaceCount = 64;
    // Size and alignment are both 16, so neighboring slots start exactly 16 bytes apart and each
    // has its own address with the low four bits zero. In an array starting at address 0x1000,
    // slot 1 is at 0x1010.
    struct alignas(16) SurfaceSlot {
        unsigned char bytes[16];
    };
    // The slots are zeroed and stored inside the device, 64 * 16 = 1024 bytes in all. A pointer to
    // a slot is valid only while this device exists.
    SurfaceSlot m_Surfaces[kSurfaceCount] = {};
    // Valid slot indices run from 0 to kSurfaceCount - 1, that is 0 to 63. ClearCalls does not
    // rewind this index.
    int m_NextSurface = 0;
    // Off at first, so creating a surface is refused until a test asks otherwise. The public
    // interface has no switch back: a test that needs refusal again makes a new device.
    bool m_HandsOutSurfaces = false;
    // Independent of the surface switch, so a test can have combiners handed out while render
    // surfaces are still refused.
    bool m_HandsOutCombiners = false;
};

} // namespace Orvex
