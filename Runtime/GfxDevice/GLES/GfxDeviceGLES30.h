// Runtime/GfxDevice/GLES/GfxDeviceGLES30.h
#pragma once
// The OpenGL ES 3.0 device, which tells the shell when it is destroyed. It shares the 2.0
// device's state block, transforms, fixed-function programs (generated as GLSL ES 3.00, built-in
// matrices in uniform blocks) and GLSL programs, but binds its render targets at once, drops the
// 2.0 driver workarounds and binds 3D textures. Immediate geometry comes from the buffer pool
// (ImmediateModeGLES30), meshes from pooled vertex buffers (GLES3VBO), per-frame geometry from its
// dynamic buffer (DynamicGLES3VBO); skinned meshes are skinned by transform feedback
// (TransformFeedbackSkinningInfo). Its frames advance the process's buffer pool (BufferManagerGLES30).
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include <memory>

namespace Orvex {

class DynamicGLES3VBO;

class GfxDeviceGLES30 : public GfxDeviceGLES {
public:
    explicit GfxDeviceGLES30(const GLESDeviceContextHooks& hooks);
    ~GfxDeviceGLES30() override;

    // The state block's reset, and no target is known to be bound since.
    void InvalidateState() override;
    // Each frame starts on the back buffer cleared to opaque black, depth 1 and stencil 0, over
    // the whole surface whatever the viewport and scissor.
    void BeginFrame() override;
    // Without a target bound since the last reset, the back buffer's depth need not be stored;
    // then the buffer pool's frame advances.
    void EndFrame() override;
    // The pool's buffers die with the context, unlike those their users hold, which are made again.
    // The fixed-function and skinning programs and framebuffers went with it too.
    void ReloadResources() override;
    // Binds at once; the target already bound costs no GL call.
    using GfxDeviceGLES::SetRenderTargets;
    void SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          int32_t mipLevel, int32_t cubeFace) override;
    // Through the device's table of texture formats (TextureUploadGLES30), bound on unit 0: a skip
    // at or past the mip count leaves the last level, and the level limit is the last level sent.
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
    // The emulator's driver gets a spare texture name made after each deletion.
    void DeleteTexture(TextureID texture) override;

    // A one/zero blend for colour and alpha turns blending off; a target without colour writes none.
    void SetBlendState(const BlendState* state, float alphaReference) override;
    void SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    // Binds the id's GL texture (2D, 3D or cube) on the unit, which stays active; an unknown id or
    // dimension 1 leaves the unit as it was, a unit of 32 or more is refused, logged.
    void SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture,
                    int32_t dimension, float mipBias) override;

    // glUseProgram unless the program is in use already.
    void UseProgram(uint32_t program);

    // Skinning by transform feedback into the meshes' vertex buffers (TransformFeedbackSkinningInfo),
    // where the caps allow it; a null info is ignored. The skinning passes bind their own uniform
    // block, texture and program: the device's records of those are forgotten after them.
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData, const BoneInfluence* influences,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int32_t boneCount, const Matrix4x4f* poses) override;

    // Vertex buffers over the buffer pool (GLES3VBO), linked into the device's list so that a lost
    // context rebuilds them; the dynamic buffer is made on first need.
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* buffer) override;
    DynamicVBO* GetDynamicVBO() override;
    // An active target reads back only from colour of a format the read can take ("Active FBO is
    // not compatible with screenshots" otherwise); multisampled colour, the target's or the back
    // buffer's, is resolved first into a kept temporary of its format.
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override;
    // Copies the bound target's depth into the depth surface, over the pair's framebuffer; without
    // a depth surface it is refused, logged.
    void ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    // A multisampled source is resolved by blits into the destination's framebuffer, through a
    // kept temporary of its own format when the formats differ or the rectangle is offset; others
    // copy as the 2.0 device does.
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t x, int32_t y,
                               int32_t width, int32_t height) override;
    // A surface of the bound target is invalidated at once; any other when a target holding it is
    // next bound.
    void DiscardContents(RenderSurfaceHandle& surface) override;

protected:
    // False on a target of depth alone.
    bool ActiveTargetHasColor() const override;

private:
    // Makes the id's texture on first need, binds it on unit 0 and unpacks byte-aligned rows.
    void BindForUpload(TextureID texture, int32_t dimension);
    // Reads the rectangle after resolving the bound framebuffer's colour into a temporary of the
    // format, as large as the rectangle's far corner; the bound framebuffer is bound again.
    bool CaptureThroughTemporary(uint32_t internalFormat, int32_t x, int32_t y, int32_t width, int32_t height,
                                 uint8_t* rgba);

    // Invalidates the bound framebuffer's colour slots of the mask, depth and stencil as asked, by
    // buffer on the default framebuffer and by attachment on an object.
    static void InvalidateBound(uint32_t colorSlots, bool depthStencil);
    // Pending discards of the target just bound; a depth surface without storage keeps its own.
    static void ApplyPendingDiscards(const FramebufferAttachmentsGLES30& target);

    // Unit 0 and uniform slot 0 were bound behind the device's records.
    void ForgetSkinningBindings();

    bool m_TargetBound = false;
    // What the bound target is made of, while one is bound, in which context and cache state.
    FramebufferAttachmentsGLES30 m_ActiveTarget;
    const void* m_ActiveContext = nullptr;
    uint64_t m_ActiveGeneration = 0;
    std::unique_ptr<DynamicGLES3VBO> m_DynamicVBO;
};

} // namespace Orvex
