// Runtime/GfxDevice/GLES/GfxDeviceGLES20.h
#pragma once
// The OpenGL ES 2.0 device: the shell's API 1 or 2. It keeps every GL value it issues in its state
// block and skips calls that would change nothing; its render state objects are the base's, one
// per whole description.
#include "Runtime/GfxDevice/GLES/GLES2StateBlock.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include <memory>

namespace Orvex {

class DynamicGLES2VBO;
class ImmediateModeGLES;
class FixedFunctionProgramGLES;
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

class GfxDeviceGLES20 : public GfxDeviceGLES {
public:
    // The capability record must be filled first (CreateGfxDeviceGLES does it).
    explicit GfxDeviceGLES20(const GLESDeviceContextHooks& hooks);
    ~GfxDeviceGLES20() override;

    void InvalidateState() override;
    void BeforePluginRender() override { ApplyPendingRenderTarget(); }
    void AfterPluginRender() override { InvalidateState(); }
    void BeginFrame() override;
    // Adds the frame's draw run to its draw time.
    void EndFrame() override;
    // A draw run still open, begun after the last frame's end, is dropped with the counters.
    void ResetFrameStats() override;
    // Reloads with the base, then forgets the framebuffers of the lost context.
    void ReloadResources() override;
    // A context the shell recreated reloads everything; the state is invalidated either way.
    bool HandleInvalidState() override;
    int32_t GetDefaultRTFormat() const override;
    int32_t GetDefaultHDRRTFormat() const override;

    void SetBlendState(const BlendState* state, float alphaReference) override;
    void SetDepthState(const DepthState* state) override;
    void SetStencilState(const StencilState* state, int32_t stencilReference) override;
    void SetRasterState(const RasterState* state) override;
    void SetUserBackfaceFlip(bool enable) override;
    // The transform's flip of the front face.
    void SetFrontFaceFlip(bool flip);

    // Binds a pending target first. Colour is left out on a target without colour; clearing colour
    // restores the full colour mask, clearing depth leaves the depth test off with writes on,
    // clearing stencil leaves its test off: the cached states are forgotten, so the next Set of a
    // state applies it again.
    void Clear(uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil) override;

    // The back buffer's depth format code from its depth bits: 0 none, 1 16-bit, 2 more.
    void QueryBackBufferDepthFormat();
    // The render-texture format of the active target: its colour surface's, else read from the
    // bound framebuffer's channel bits.
    int32_t GetActiveTargetColorFormat() const;
    // True also when no colour surface is active: the back buffer has colour.
    bool ActiveTargetHasColor() const;
    bool IsActiveTargetMultisampled() const;

    // Render targets are bound lazily: setting one records it, and the next draw, clear, read or
    // plug-in call binds its framebuffer, with the stored viewport and scissor, after discarding
    // what the target left behind asked to drop and clearing what the new one asked to clear; the
    // colour texture left then rebuilds its mip chain when its flags ask for it.
    using GfxDeviceGLES::SetRenderTargets;
    void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          int32_t mipLevel, int32_t cubeFace) override;
    void ApplyPendingRenderTarget();
    bool IsTargetBound() const { return m_TargetBound; }
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void DisableScissor() override;
    // The contents need not be kept: an active surface is discarded when its target is left (with
    // the discard extension), and every surface is cleared when its target is next bound.
    void DiscardContents(RenderSurfaceHandle& surface) override;
    // Back-buffer surfaces stay; destroying one of the active target falls back to the back buffer.
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    // Clipped to the bound target and the image; false when nothing is left. A multisampled target
    // is read, or grabbed in part, through a single-sampled copy resolved for the call.
    bool ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t destX, int32_t destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t x, int32_t y,
                               int32_t width, int32_t height) override;
    // The framebuffer bound now, multisampled, resolved into the destination's texture through the
    // resolve extension: the source needs a renderbuffer, the destination a texture (else a warning
    // and nothing).
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;

    // The shell's back buffer becomes the active target, cleared when next bound; its registered
    // framebuffer is the default one from now on.
    void SetBackBufferSurfacesAndActivate(RenderSurfaceHandle color, RenderSurfaceHandle depth);

    // Vertex buffers: linked into the device's list, so that a lost context marks them lost.
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* buffer) override;
    // Made on first request.
    DynamicVBO* GetDynamicVBO() override;

    // Immediate mode (ImmediateModeGLES): batches of about 2,044 vertices drawn from client memory.
    void ImmediateBegin(GfxPrimitiveType topology) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int32_t unit, float x, float y, float z) override;
    void ImmediateEnd() override;
    const ImmediateModeGLES& GetImmediateMode() const { return *m_Immediate; }
    // From the pending render target, bound first.
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    // Units that held the texture forget it, so a GL name made again is bound again.
    void DeleteTexture(TextureID texture) override;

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

    // Texture combiners: a unit per stage of the pass's array, which the object points at. Refused
    // when the units and the three inputs every draw has (position, normal, colour) reach the
    // vertex attribute limit.
    TextureCombiners* CreateTextureCombiners(int32_t stageCount, const ShaderLang::TextureBinding* stages,
                                             const ShaderLang::PropertySheet* sheet,
                                             bool hasVertexColorOrLighting, bool usesAddSpecular) override;
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;
    // Takes each unit's texture and constant colour from the sheet, then sets them threadably.
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderLang::PropertySheet* sheet) override;
    // Binds the units, takes their combiner words and colours, and puts fixed function in force.
    void SetTextureCombinersThreadable(TextureCombiners* combiners, const GfxTextureBinding* bindings,
                                       const ColorRGBAf* constantColors) override;
    // Makes the pass program's fog variant inside its GLSL program; the program itself draws it.
    std::unique_ptr<GpuProgram> CreateGpuProgramThreadable(void* passProgram, int32_t fogMode) override;
    // Deletes the generated fixed-function shaders and programs; draws make them again.
    void ReleaseFixedFunctionPrograms();

    // Units of 32 or more are refused, logged. A unit that already holds the texture only becomes
    // the active unit. The mip bias is not used here.
    void SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture,
                    int32_t dimension, float mipBias) override;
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
    // Brings the target, the built-in values, the program and its uniforms up to date before a
    // draw; without a GLSL program, the fixed-function program generated for the state. A draw
    // whose program failed to link is to be skipped: DrawHasProgram answers so. The first draw
    // after the frame statistics' last end opens the draw run.
    void BeforeDrawCall(bool immediateMode) override;
    bool DrawHasProgram() const { return m_State.drawHasProgram; }

    GLES2StateBlock& GetStateBlock() { return m_State; }

private:
    void EnsureDefaultFramebuffer();
    // The back buffer becomes the active target, to be cleared when it is bound.
    void ActivateClearedBackBuffer();
    void BindActiveFramebuffer();
    void DiscardAttachments(bool color, bool depthAndStencil);
    void LeaveBoundTarget();
    void GetBoundTargetSize(int32_t& width, int32_t& height) const;

    void ApplyFrontFace();
    void ApplyColorMask(int32_t mask);
    void ApplyBlending(bool blending, const uint32_t (&factors)[4], const uint32_t (&operations)[2]);
    void ApplyAlphaTest(int32_t function, float reference);
    void ApplyDepthFunction(int32_t previous, int32_t function);
    void ResetBuiltinValues();
    void UpdateTexGenMasks(int32_t unit);
    // The world-view and projection products, again only after a matrix changed.
    void UpdateTransformMatrices();
    void CopyFixedFunctionBuiltins();
    // The generated program of the state in force, made current with its built-in values.
    FixedFunctionProgramGLES& ApplyFixedFunctionState();
    void UploadBuiltinMatrices(const BuiltinInstanceLocations& locations, UniformCache& cache);
    void UploadTextureMatrices(const BuiltinInstanceLocations& locations);
    // The renderer's own values for one draw, sent to the GLSL program when one is current; the
    // list is emptied either way.
    void ApplyMaterialProperties(const GpuProgramParameters* parameters, GLESUniformSetter* setter);

    bool CanResolveActiveTarget() const;
    // Resolves the bound framebuffer into the destination's framebuffer (null: the back buffer's),
    // which stays bound for drawing; nothing without the resolve extension.
    void ResolveIntoSurface(RenderSurfaceHandle destination);
    // The active multisampled colour resolved into a new surface whose framebuffer is then bound;
    // null, nothing bound, for a target that needs no resolve.
    RenderSurfaceHandle ResolveActiveIntoTemporary();
    // Binds the framebuffer again and destroys the temporary surface, if any.
    void ReleaseTemporary(RenderSurfaceHandle& temporary, int32_t framebuffer);
    int32_t GetBoundFramebufferName() const;

    GLES2StateBlock m_State;
    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;
    std::unique_ptr<ImmediateModeGLES> m_Immediate;
    bool m_TargetBound = false;
    // The colour texture's level and cube face of the active and of the bound target.
    int32_t m_ActiveMipLevel = 0;
    int32_t m_ActiveCubeFace = 0;
    RenderSurfaceHandle m_BoundColor = nullptr;
    RenderSurfaceHandle m_BoundDepth = nullptr;
    int32_t m_BoundMipLevel = 0;
    int32_t m_BoundCubeFace = 0;
    // The framebuffer bound when the device first needed one: the shell's back buffer.
    bool m_DefaultFramebufferKnown = false;
    uint32_t m_DefaultFramebuffer = 0;
    // A frame's draws are timed as one run, from the first draw's set-up to the frame's end, so
    // that a draw reads no clock of its own; 0 while no run is open.
    uint64_t m_DrawRunStart = 0;
};

// The state block of the 2.0 device while one exists, else null.
GLES2StateBlock* GetCurrentGLES2StateBlock();
// False only when a 2.0 device exists and its last BeforeDrawCall found no program to draw with.
bool GLES2DrawHasProgram();

} // namespace Orvex
