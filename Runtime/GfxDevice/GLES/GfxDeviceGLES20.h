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
    int32_t GetDefaultRTFormat() const override;
    int32_t GetDefaultHDRRTFormat() const override;

    void SetBlendState(const BlendState* state, float alphaReference) override;

    // The back buffer's depth format code from its depth bits: 0 none, 1 16-bit, 2 more.
    void QueryBackBufferDepthFormat();
    // The render-texture format of the active target: its colour surface's, else read from the
    // bound framebuffer's channel bits.
    int32_t GetActiveTargetColorFormat() const;
    bool IsActiveTargetMultisampled() const;

    // Render targets are bound lazily: setting one records it, and the next draw, clear, read or
    // plug-in call binds its framebuffer, with the stored viewport and scissor, after discarding
    // what the target left behind asked to drop and clearing what the new one asked to clear; the
    // colour texture left then rebuilds its mip chain when its flags ask for it.
    using GfxDeviceGLES::SetRenderTargets;
    void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          int32_t mipLevel, int32_t cubeFace) override;
    void ApplyPendingRenderTarget() override;
    // The target bound now, which may differ from the active one until the next draw.
    void GetBoundTargetSize(int32_t& width, int32_t& height) const override;
    bool IsTargetBound() const { return m_TargetBound; }
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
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

    // From the pending render target, bound first.
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    // Units that held the texture forget it, so a GL name made again is bound again.
    void DeleteTexture(TextureID texture) override;

    // Units of 32 or more are refused, logged. A unit that already holds the texture only becomes
    // the active unit. The mip bias is not used here.
    void SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture,
                    int32_t dimension, float mipBias) override;
    // Binds a pending target, then the shared set-up. The first draw after the frame statistics'
    // last end opens the draw run.
    void BeforeDrawCall(bool immediateMode) override;

private:
    void EnsureDefaultFramebuffer();
    // The back buffer becomes the active target, to be cleared when it is bound.
    void ActivateClearedBackBuffer();
    void BindActiveFramebuffer();
    void DiscardAttachments(bool color, bool depthAndStencil);
    void LeaveBoundTarget();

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

    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;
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
// Whether the next draw's vertices carry colours, for the 2.0 device's fixed-function program.
void NoteGLES2VertexColor(bool hasColor);

} // namespace Orvex
