// Runtime/GfxDevice/GLES/GfxDeviceGLES.h
#pragma once
// The OpenGL ES device: render surfaces over the GL objects of the shell's displays, their
// framebuffers, the render target and back buffer, clearing and the full-target texture blit.
// It renders in whatever context is current; the shell's context hooks make the main display's
// context current.
#include "Runtime/GfxDevice/GLES/GLESDeviceContextHooks.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvex {

class GfxDeviceGLES : public GfxDevice {
public:
    enum class Level { ES20, ES30 };

    ~GfxDeviceGLES() override;

    Level GetLevel() const { return m_Level; }

    bool IsValidState() override;
    bool HandleInvalidState() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void PresentFrame() override;
    void FinishRendering() override;

    void Clear(const ColorRGBAf& color) override;
    void SetDepthState(const DepthState* state) override;
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void RegisterNativeTexture(uint32_t textureID, uint32_t nativeTexture) override;
    // 0 for an identifier that names no native texture.
    uint32_t GetNativeTexture(uint32_t textureID) const;
    void BlitTexture(uint32_t textureID) override;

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
    // Binds the pair's framebuffer and sets the viewport to the colour surface (else the depth
    // surface); a null pair is the current context's own framebuffer.
    void SetRenderTargets(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    // The framebuffer the pair binds in the current context, 0 when none is known yet.
    uint32_t GetFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) const;

protected:
    GfxDeviceGLES(Level level, const GLESDeviceContextHooks& hooks);

    const GLESDeviceContextHooks& GetHooks() const { return m_Hooks; }

private:
    struct Framebuffer;
    struct BlitProgram;

    RenderSurfaceHandle MakeOrUpdateSurface(RenderSurfaceHandle existing, bool colorSurface,
                                            uint32_t glTexture, uint32_t glRenderbuffer, uint32_t width,
                                            uint32_t height, bool fullPrecision, int32_t samples,
                                            bool backBuffer);
    const Framebuffer* FindFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth,
                                       const void* context) const;
    uint32_t MakeOwnFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth);
    // Drops the device's own framebuffers over the surface, and the registered ones too when asked;
    // own ones are deleted where their context is current and kept for deletion once it is.
    void ForgetFramebuffersOf(RenderSurfaceHandle surface, bool registeredToo);
    void DeletePendingFramebuffers();
    bool EnsureBlitProgram();

    Level m_Level;
    GLESDeviceContextHooks m_Hooks;
    std::vector<std::unique_ptr<RenderSurfaceBase>> m_Surfaces;
    std::vector<Framebuffer> m_Framebuffers;
    std::vector<Framebuffer> m_PendingDeletes;
    std::unordered_map<uint32_t, uint32_t> m_NativeTextures;
    std::unique_ptr<BlitProgram> m_BlitProgram;
};

// Runs the shell's context initialisation first and makes the device of the API (1 or 2 the 2.0
// device, any other the 3.0); null, with the failure logged, when the shell has no context.
std::unique_ptr<GfxDeviceGLES> CreateGfxDeviceGLES(int32_t api, const GLESDeviceContextHooks& hooks);

// The installed device when it is an OpenGL ES device of the API's level; otherwise null, logged.
GfxDeviceGLES* GetGfxDeviceGLESForAPI(int32_t api);

} // namespace Orvex
