// Runtime/GfxDevice/GLES/GfxDeviceGLES.h
#pragma once
// The OpenGL ES device: render surfaces over the GL objects of the shell's displays or of its own,
// their framebuffers, the render target and back buffer, clearing, texture uploads, readbacks and
// the full-target texture blit. What both levels do alike lives here too: the state block of every
// GL value issued, so that a setter asked for what is in force makes no GL call; transforms; the
// fixed-function record and its generated programs; GLSL program slots and the per-draw set-up.
// It renders in whatever context is current; the shell's context hooks make the main display's
// context current.
#include "Runtime/GfxDevice/GLES/FramebufferAttachmentsGLES30.h"
#include "Runtime/GfxDevice/GLES/GLES2StateBlock.h"
#include "Runtime/GfxDevice/GLES/GLESDeviceContextHooks.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"

#include <memory>
#include <vector>

namespace Orvex {

class FixedFunctionProgramCachesGLES;
class FramebufferCacheGLES30;
class FixedFunctionProgramGLES;
class ImmediateModeGLES;
class GLESUniformSetter;
class UniformCache;

// Built-in vector indices the device writes: the fixed-function colour, the texture environment
// colours, the material (emission, ambient, diffuse, specular, shininess), alpha reference and fog.
constexpr int32_t kBuiltinCurrentColor = 101;
constexpr int32_t kBuiltinTexEnvColorFirst = 102;
constexpr int32_t kBuiltinTexEnvColorCount = 8;
constexpr int32_t kBuiltinMaterialFirst = 110;
constexpr int32_t kBuiltinMaterialCount = 5;
constexpr int32_t kBuiltinAlphaReference = 115;
constexpr int32_t kBuiltinFogColor = 116;
constexpr int32_t kBuiltinFogParams = 117;

class GfxDeviceGLES : public GfxThreadableDevice {
public:
    enum class Level { ES20, ES30 };

    ~GfxDeviceGLES() override;

    Level GetLevel() const { return m_Level; }

    bool IsValidState() override;
    // A context the shell recreated reloads everything; the state is invalidated either way.
    bool HandleInvalidState() override;
    // Every cached value becomes unknown, so the next setter issues its call in full; depth is
    // left off, fog unknown and the built-in values at their defaults.
    void InvalidateState() override;
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    bool ShouldPresentAtFrameEnd() const override { return true; }
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void PresentFrame() override;
    void FinishRendering() override;
    // 2.0 marks its buffers lost and remakes its dynamic buffer, 3.0 remakes every buffer; both then
    // reload render textures, shaders and textures.
    void ReloadResources() override;

    // Colour is left out on a target without colour; clearing colour restores the full colour
    // mask, clearing depth leaves the depth test off with writes on, clearing stencil leaves its
    // test off: the cached states are forgotten, so the next Set of a state applies it again.
    void Clear(uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil) override;
    const DepthState* CreateDepthState(const DepthState& description) override {
        return InternState(description);
    }
    const BlendState* CreateBlendState(const BlendState& description) override {
        return InternState(description);
    }
    const StencilState* CreateStencilState(const StencilState& description) override {
        return InternState(description);
    }
    const RasterState* CreateRasterState(const RasterState& description) override {
        return InternState(description);
    }
    void SetDepthState(const DepthState* state) override;
    void SetStencilState(const StencilState* state, int32_t stencilReference) override;
    void SetRasterState(const RasterState* state) override;
    void SetUserBackfaceFlip(bool enable) override;
    // The transform's flip of the front face.
    void SetFrontFaceFlip(bool flip);
    void DisableScissor() override;
    // OpenGL ES has neither sRGB writes nor wireframe: both are ignored.
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() const override { return false; }
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void GetViewport(int32_t outRect[4]) const override { GetStoredViewport(outRect); }
    bool IsScissorEnabled() const override { return GetStoredScissorEnabled(); }
    void GetScissorRect(int32_t outRect[4]) const override { GetStoredScissorRect(outRect); }
    const Matrix4x4f& GetViewMatrix() const override { return GetStoredViewMatrix(); }
    // Transforms: the world-view product is remade before a draw when either matrix changed.
    // Setting the view resets the world matrix to the identity.
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_State.worldMatrix; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_State.projectionMatrix; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return GetProjectionMatrix(); }
    void GetWorldViewMatrix(Matrix4x4f& out) const override;
    void SetTransformType(int32_t type, bool flip) override;

    // Fixed-function state, recorded for the generated programs.
    void SetFixedFunctionLightingFlags(bool lighting, bool specular, int32_t colorMaterialMode) override;
    // Shininess is stored as min(shininess, 1) x 128, 0 when negative.
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emission[4], float shininess) override;
    void SetColor(const float color[4]) override;
    void DisableLights(int32_t count) override;
    // Lights above 3 are ignored.
    void SetLight(int32_t index, const VertexLightDesc& light) override;
    void SetAmbient(const float color[4]) override;
    // Written by the vertex buffers: 5 is points.
    void SetPrimitiveKind(int32_t kind) { m_State.primitiveKind = kind; }
    void SetHasVertexColor(bool hasColor) { m_State.hasVertexColor = hasColor; }
    // glActiveTexture unless the unit is active already.
    void SetActiveTextureUnit(int32_t unit);

    // Texture combiners: a unit per stage of the pass's array, which the object points at. Refused
    // past the record's stage limit.
    TextureCombiners* CreateTextureCombiners(int32_t stageCount, const ShaderLang::TextureBinding* stages,
                                             const ShaderLang::PropertySheet* sheet,
                                             bool hasVertexColorOrLighting, bool usesAddSpecular) override;
    // Binds the units, takes their combiner words and colours, and puts fixed function in force.
    void SetTextureCombinersThreadable(TextureCombiners* combiners, const GfxTextureBinding* bindings,
                                       const ColorRGBAf* constantColors) override;
    // Makes the pass program's fog variant inside its GLSL program; the program itself draws it.
    std::unique_ptr<GpuProgram> CreateGpuProgramThreadable(void* passProgram, int32_t fogMode) override;
    // Deletes the generated fixed-function shaders and programs; draws make them again.
    void ReleaseFixedFunctionPrograms();

    void SetTextureTransform(int32_t unit, int32_t dimension, int32_t texGen, bool identity,
                             const Matrix4x4f& matrix) override;
    // False while a GPU program is current.
    bool IsTexGenEnabled(int32_t unit) const override;
    bool IsTextureProjected(int32_t unit) const override;
    bool AnyTexGenEnabled() const override;
    bool AnyTextureProjected() const override;

    // Stage 1's GLSL program (kind 6) with its table and a copy of its values; any other program
    // leaves none current.
    void SetShadersThreadable(const void* unused, GpuProgram* const programs[kShaderStageCount],
                              const GpuProgramParameters* const parameters[kShaderStageCount],
                              const uint8_t* const values[kShaderStageCount]) override;
    bool IsShaderActive(int32_t) const override { return m_State.currentGpuProgram != nullptr; }
    // Brings the built-in values, the program and its uniforms up to date before a draw; without a
    // GLSL program, the fixed-function program generated for the state. Built-ins inside uniform
    // blocks go into the blocks' copies, uploaded once per draw when changed. A draw whose program
    // failed to link is to be skipped: DrawHasProgram answers so.
    void BeforeDrawCall(bool immediateMode) override;
    bool DrawHasProgram() const { return m_State.drawHasProgram; }
    GLES2StateBlock& GetStateBlock() { return m_State; }

    // Immediate mode (ImmediateModeGLES, the level's form): batches of about 2,044 vertices.
    void ImmediateBegin(GfxPrimitiveType topology) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int32_t unit, float x, float y, float z) override;
    void ImmediateEnd() override;
    const ImmediateModeGLES& GetImmediateMode() const { return *m_Immediate; }
    // Fog is applied by the programs from the stored parameters.
    void EnableFog(const FogParams& fog) override { StoreFog(fog); }
    void DisableFog() override { StoreFogDisabled(); }
    void DeleteShaderPassProgram(void* passProgram) override { DestroyPassProgram(passProgram); }
    // A debugging name, which GL does not keep.
    void SetTextureName(TextureID, const char*) override {}

    // 2.0 skins on the CPU: there is no GPU skinning object; 3.0 makes its own.
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const BoneInfluence*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int32_t, const Matrix4x4f*) override {}

    // The device runs on the thread whose context is current; every combine mode has a program.
    void SetRunsOnRenderThread(bool) override {}
    bool IsCombineModeSupported(uint32_t) override { return true; }
    // GL names are registered through RegisterNativeTexture.
    int32_t RegisterNativeTextureThreadable(TextureID, intptr_t) override { return 0; }
    // The GL texture name the process's texture map holds for the id, 0 when none.
    uint32_t GetNativeTexture(TextureID textureID) const;
    void BlitTexture(TextureID textureID) override;
    intptr_t GetNativeTextureName(TextureID textureID) override {
        return GetNativeTextureNameBase(textureID);
    }

    // 3.0 keeps one uniform buffer per name and size in its state block's list, made on first
    // registration; 2.0 has none.
    void RegisterConstantBuffer(int32_t nameID, int32_t size) override;
    // 0 when none was registered.
    uint32_t GetConstantBuffer(int32_t nameID, int32_t size) const;

    // The mip levels follow each other in the data; the walk stops at the first one it does not
    // hold. Formats the GPU cannot take are converted or decompressed first (TextureUploadGLES).
    // The first upload of an id makes its GL texture. 2D and cube textures only.
    void UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t* data, int32_t dataSize,
                         int32_t width, int32_t height, int32_t format, int32_t mipCount,
                         uint32_t uploadFlags, int32_t skipMipLevels, int32_t usageMode,
                         int32_t colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t mipLevel,
                                int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                int32_t colorSpace) override;
    // Six faces of faceDataSize bytes each, in the order +x, -x, +y, -y, +z, -z.
    void UploadTextureCube(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t faceDataSize,
                           int32_t size, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                           int32_t colorSpace) override;
    // 2.0 refuses volumes; 3.0 uploads every level, slice after slice, unchanged or converted on the
    // CPU (never sRGB), refuses compressed ones, logged, and stops at a level past the data's end.
    void UploadTexture3D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t width,
                         int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                         uint32_t uploadFlags) override;
    void SetTextureParams(TextureID texture, int32_t dimension, int32_t filter, int32_t wrap,
                          int32_t anisoLevel, bool hasMipMaps, int32_t colorSpace) override;
    void DeleteTexture(TextureID texture) override;

    // Surfaces of the device's own GL objects: a colour texture registered under the id (2D, or a
    // cube map of dimension 4), or a renderbuffer without one; depth as a renderbuffer (format 0
    // none, 1 16-bit, 2 24-bit with stencil). 3.0 renderbuffers take more than one sample, and 2.0
    // ones with a multisampling extension (its textures with the render-to-texture one), up to its
    // limit. The
    // flags are kept (RenderSurfaceBase::kMipmapped allocates the mip chain). Destroying deletes
    // what the device made.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int32_t width, int32_t height,
                                                 int32_t samples, int32_t depth, int32_t dimension,
                                                 int32_t colorFormat, uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int32_t width, int32_t height,
                                                 int32_t samples, int32_t dimension, int32_t depthFormat,
                                                 uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    // 3.0 only, between surfaces of one size; the render target stays bound.
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;

    // Reads RGBA pixels from the bound target with glReadPixels; false, nothing written, only for
    // no destination, an empty rectangle or a negative origin. ReadbackImage clips the source to
    // the bound target and the destination to the image, moving both together; false when
    // nothing is left.
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    bool ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t destX, int32_t destY) override;
    // Into the colour surface's texture; multisampled and texture-less surfaces are refused.
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t x, int32_t y,
                               int32_t width, int32_t height) override;

    // A new surface over the texture or the renderbuffer (the other name 0), or the existing one
    // updated in place; registrations survive an update, the device's own framebuffers are made anew.
    RenderSurfaceHandle CreateColorSurface(RenderSurfaceHandle existing, uint32_t glTexture,
                                           uint32_t glRenderbuffer, uint32_t width, uint32_t height,
                                           bool use32BitColor, int32_t samples, bool backBuffer);
    RenderSurfaceHandle CreateDepthSurface(RenderSurfaceHandle existing, uint32_t glTexture,
                                           uint32_t glRenderbuffer, uint32_t width, uint32_t height,
                                           bool use24BitDepth, int32_t samples, bool backBuffer);
    // Null is ignored; a surface of another device is refused.
    void DestroySurface(RenderSurfaceHandle surface);
    bool OwnsSurface(RenderSurfaceHandle surface) const;
    // The framebuffer is bound whenever the pair becomes the render target in the context current
    // now; framebuffers are not shared between contexts, so in any other context the device binds
    // one of its own over the pair's texture and renderbuffers.
    void RegisterFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth, uint32_t framebuffer);
    // Binds the target's framebuffer and sets the viewport to the first colour surface (else the
    // depth surface); no surfaces is the current context's own framebuffer. 2.0 renders into one
    // colour target, 3.0 into up to four at once; at the level and, for a cube map, the face
    // (clamped to 0 to 5).
    using GfxThreadableDevice::SetRenderTargets;
    void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          int32_t mipLevel, int32_t cubeFace) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int32_t index = 0) const override {
        return GetStoredActiveColorSurface(index);
    }
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override { return GetStoredActiveDepthSurface(); }
    // The framebuffer the pair binds in the current context at the level and face, 0 when none is
    // known yet.
    uint32_t GetFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t mipLevel = 0,
                            int32_t cubeFace = -1) const;

protected:
    GfxDeviceGLES(Level level, const GLESDeviceContextHooks& hooks);

    // A level that defers its render target binds it here, before a clear or draw.
    virtual void ApplyPendingRenderTarget() {}
    // The state block mirrors the context current at its last invalidation: a target set in
    // another (a display's context made again) forgets every cached value and uniform buffer
    // binding first.
    void FollowCurrentContext();
    virtual bool ActiveTargetHasColor() const { return true; }
    // The active target's size: its colour surface's, else its depth surface's, else the current
    // EGL surface's.
    virtual void GetBoundTargetSize(int32_t& width, int32_t& height) const;
    static void GetTargetSize(const RenderSurfaceBase* surface, int32_t& width, int32_t& height);
    // Units of 32 or more are refused, logged.
    static bool AcceptsTextureUnit(int32_t unit);
    // The unit now holds the GL name: the units in use, its record and the texgen masks follow.
    void RecordUnitTexture(int32_t unit, int32_t name, int32_t dimension);
    void ApplyColorMask(int32_t mask);
    void ApplyBlending(bool blending, const uint32_t (&factors)[4], const uint32_t (&operations)[2]);
    void ApplyAlphaTest(int32_t function, float reference);

    const GLESDeviceContextHooks& GetHooks() const { return m_Hooks; }
    // The GL calls of the state objects, made in full where the cache shows a change. A stencil
    // face of compare 0 always passes on 2.0 and never on 3.0.
    void ApplyStencilToGL(const StencilState& state, int32_t reference) const;
    // 0 off, 1 front faces, 2 back faces.
    static void ApplyCullModeToGL(int32_t cullMode);
    // Polygon offset, off while both terms are 0.
    static void ApplyDepthBiasToGL(float slopeScaledBias, float constantBias);
    // Clockwise fronts when the transform's mirroring and the user's flip agree.
    static void ApplyFrontFaceToGL(bool mirrored, bool userFlip);
    // Both surfaces null or the device's own; others are refused, logged.
    bool AcceptsTarget(RenderSurfaceHandle color, RenderSurfaceHandle depth) const;
    // Binds the target's framebuffer, made on first need; false, nothing changed, when a surface is
    // refused.
    bool BindRenderTargets(const FramebufferAttachmentsGLES30& attachments);
    // Where the cache stands: equal before and after, the framebuffers bound in between still hold.
    uint64_t GetFramebufferGeneration() const;
    // The framebuffer key of a render target: the colour surfaces up to the level's limit, empty
    // slots at the end left out, and the face of a cube colour surface.
    FramebufferAttachmentsGLES30 TargetAttachments(int32_t colorCount, const RenderSurfaceHandle* colors,
                                                   RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace) const;
    // The pair's framebuffer in the current context, made on first need.
    uint32_t FramebufferFor(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t mipLevel = 0,
                            int32_t cubeFace = -1);
    // Rebuilds the mip chain of a surface made with both kMipmapped and kRegenerateMipmaps, once
    // rendering into it has ended; any other surface is left.
    void RegenerateMipmaps(const RenderSurfaceBase& surface);
    // After a context loss: forgets the device's own framebuffers, which went with the context,
    // without deleting them; each is made again on first use. Registered ones are the shell's.
    // Temporary surfaces go the same way.
    void ClearFramebufferCache();
    // A single-sampled colour renderbuffer surface of the format and size, kept for the next
    // resolve of that kind; 3.0 only.
    RenderSurfaceHandle GetTemporaryColorSurface(uint32_t internalFormat, int32_t width, int32_t height);
    // The id's GL texture, made and registered on its first upload.
    uint32_t TextureForUpload(TextureID texture);

    GLES2StateBlock m_State;
    const void* m_StateContext = nullptr;
    // Made by the level's constructor, before its first InvalidateState.
    std::unique_ptr<ImmediateModeGLES> m_Immediate;

private:
    struct BlitProgram;

    void ApplyFrontFace();
    void ApplyDepthFunction(int32_t previous, int32_t function);
    void ResetBuiltinValues();
    void UpdateTexGenMasks(int32_t unit);
    // The world-view and projection products, again only after a matrix changed.
    void UpdateTransformMatrices();
    void CopyFixedFunctionBuiltins();
    FixedFunctionProgramCachesGLES& GetFixedFunctionCaches() const;
    // The generated program of the state in force, made current with its built-in values.
    FixedFunctionProgramGLES& ApplyFixedFunctionState();
    void UploadBuiltinMatrices(const GpuProgramParameters& parameters, UniformCache& cache);
    void UploadTextureMatrices(const GpuProgramParameters& parameters, UniformCache& cache);
    // The renderer's own values for one draw, sent to the GLSL program when one is current; the
    // list is emptied either way.
    void ApplyMaterialProperties(const GpuProgramParameters* parameters, GLESUniformSetter* setter);

    RenderSurfaceHandle MakeOrUpdateSurface(RenderSurfaceHandle existing, bool colorSurface,
                                            uint32_t glTexture, uint32_t glRenderbuffer, uint32_t width,
                                            uint32_t height, bool fullPrecision, int32_t samples,
                                            bool backBuffer);
    // 2.0: the depth texture of its extension under the id.
    RenderSurfaceHandle CreateDepthTextureSurface(TextureID texture, int32_t width, int32_t height);
    // 3.0: a depth texture registered under the id, compared in hardware when sampled as a shadow map,
    // read as depth otherwise.
    RenderSurfaceHandle CreateDepthTextureSurfaceGLES30(TextureID texture, int32_t width, int32_t height,
                                                        int32_t depthFormat, bool shadowMap);
    // The sized GL format of a render texture's colour, 0 when the level cannot render into it.
    uint32_t ColorSurfaceFormat(int32_t colorFormat, uint32_t flags) const;
    void AllocateSurfaceTexture(uint32_t textureName, uint32_t target, uint32_t internalFormat, int32_t width,
                                int32_t height, bool mipmapped);
    int32_t StoredSamples(TextureID texture, int32_t samples) const;
    // Drops the device's own framebuffers over the surface, and the registered ones too when asked;
    // own ones are deleted where their context is current and kept for deletion once it is.
    void ForgetFramebuffersOf(RenderSurfaceHandle surface, bool registeredToo);
    bool EnsureBlitProgram();
    void ReapplyStatesAfterBlit();
    // On 2.0 a driver that needs it finishes rendering before an existing texture is re-uploaded.
    void FinishBeforeReupload(TextureID texture);

    Level m_Level;
    GLESDeviceContextHooks m_Hooks;
    std::vector<std::unique_ptr<RenderSurfaceBase>> m_Surfaces;
    std::unique_ptr<FramebufferCacheGLES30> m_FramebufferCache;
    std::vector<RenderSurfaceHandle> m_TemporarySurfaces;
    std::unique_ptr<BlitProgram> m_BlitProgram;
};

// Runs the shell's context initialisation first and makes the device of the API (1 or 2 the 2.0
// device, any other the 3.0); null, with the failure logged, when the shell has no context.
std::unique_ptr<GfxDeviceGLES> CreateGfxDeviceGLES(int32_t api, const GLESDeviceContextHooks& hooks);

// Enters the 2.0 and 3.0 devices in the device table for renderers 8 and 11, made over the hooks,
// and the GLSL programs in the program factory.
void InstallGfxDeviceGLES(const GLESDeviceContextHooks& hooks);

// The installed device when it is an OpenGL ES device of the API's level; otherwise null, logged.
GfxDeviceGLES* GetGfxDeviceGLESForAPI(int32_t api);

} // namespace Orvex
