/*
 * Drives rendering through OpenGL ES 3.0 on top of the shared GLES device, keeping records of what
 * is bound so that repeated requests can be skipped. SetRenderTargets binds at once and remembers
 * the target with its context and framebuffer generation; InvalidateState drops that record, so
 * the next BeginFrame binds the back buffer again. Discards act on the bound framebuffer or wait
 * on the surface until a target holding it is bound. Multisampled colour is resolved by blits
 * before it is read. Uploads bind through SetTexture, which keeps the unit records, while skinning
 * bypasses them and has them forgotten.
 */
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES3VBO.h"
#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES30.h"
#include "Runtime/GfxDevice/GLES/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESEnums.h"
#include "Runtime/GfxDevice/GLES/GLESProgramCache.h"
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES30.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceFormatsGLES30.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES30.h"
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinning.h"
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <limits>

namespace Orvex {

namespace {

// 2 is 2D, 3 a volume and 4 a cube map; 0 for every other dimension.
GLenum BindTargetOf(int32_t dimension) {
    switch (dimension) {
    case 2:
        return GL_TEXTURE_2D;
    case 3:
        return GL_TEXTURE_3D;
    case 4:
        return GL_TEXTURE_CUBE_MAP;
    default:
        // Zero is no GL texture target, so SetTexture can take it as the sign to leave the unit
        // alone.
        return 0;
    }
}

} // namespace

GfxDeviceGLES30::GfxDeviceGLES30(const GLESDeviceContextHooks& hooks) : GfxDeviceGLES(Level::ES30, hooks) {
    m_Immediate = std::make_unique<ImmediateModeGLES30>(*this);
    PrintfConsole("Creating OpenGL ES 3.0 graphics device\n");
    InvalidateState();
    // SetBlendState skips a state whose address matches the record; with null recorded, the first
    // real state is applied in full.
    m_State.currentBlendState = nullptr;
    m_State.currentStencilState = nullptr;
    m_State.currentRasterState = nullptr;
}

GfxDeviceGLES30::~GfxDeviceGLES30() {
    TransformFeedbackSkinning::Get().ReleaseSkinningPrograms();
    // The dynamic buffer and the immediate geometry both draw on the buffer pool, so they let go
    // of it before the pool deletes its buffers.
    m_DynamicVBO.reset();
    m_Immediate->Reset();
    BufferManagerGLES30::Get().DeleteAll();
    ReleaseFixedFunctionPrograms();
    // The hook is optional. It runs in the destructor's body, so the base part of the device still
    // exists while the shell is told.
    if (GetHooks().deviceDestroyed != nullptr)
        GetHooks().deviceDestroyed(kGLESDeviceKind30);
}

void GfxDeviceGLES30::BeginFrame() {
    GfxDeviceGLES::BeginFrame();
    const RenderSurfaceHandle color = GetBackBufferColorSurface();
    const RenderSurfaceHandle depth = GetBackBufferDepthSurface();
    if (!m_TargetBound || GetActiveRenderColorSurface(0) != color || GetActiveRenderDepthSurface() != depth) {
        // The viewport is read before the target changes and set again afterwards, so that binding
        // the back buffer leaves the caller's viewport as it was.
        int32_t viewport[4];
        GetViewport(viewport);
        SetRenderTargets(1, &color, depth, 0, -1);
        SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    // The scissor test limits glClear, so it is switched off for the clear. This goes straight to
    // GL and is undone below, which keeps the device's own record true when the method ends.
    const bool scissor = IsScissorEnabled();
    if (scissor)
        GL().disable(GL_SCISSOR_TEST);
    constexpr GLsizei kWholeSurface = 4096;
    GL().viewport(0, 0, kWholeSurface, kWholeSurface);
    GfxDeviceGLES::Clear(kClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    // The wide viewport above was set behind the device's stored one, so GetViewport still gives
    // the caller's rectangle to put back.
    int32_t viewport[4];
    GetViewport(viewport);
    GL().viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor)
        GL().enable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES30::EndFrame() {
    if (!m_TargetBound) {
        // The default framebuffer names its depth by buffer, a framebuffer object by attachment.
        GLint framebuffer = 0;
        GL().getIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        const GLenum attachment = framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        GL().invalidateFramebuffer(GL_FRAMEBUFFER, 1, &attachment);
    }
    BufferManagerGLES30::Get().AdvanceFrame();
    GfxDeviceGLES::EndFrame();
}

void GfxDeviceGLES30::ReloadResources() {
    m_Immediate->ForgetContextObjects();
    TransformFeedbackSkinning::Get().OnContextLost();
    // The pool forgets its dead buffers before the dynamic buffer is made again; in the other
    // order the new buffer could be built on names that went with the old context.
    BufferManagerGLES30::Get().InvalidateAll();
    if (m_DynamicVBO != nullptr)
        m_DynamicVBO->Recreate();
    ReleaseFixedFunctionPrograms();
    ClearFramebufferCache();
    GfxDeviceGLES::ReloadResources();
}

void GfxDeviceGLES30::SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                       RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace) {
    // The comparison below reads the current context and the framebuffer generation, so a context
    // change has to be taken up before it.
    FollowCurrentContext();
    const FramebufferAttachmentsGLES30 target = TargetAttachments(colorCount, colors, depth, mipLevel, cubeFace);
    // Equal attachments alone do not allow the bind to be skipped. Framebuffer objects belong to
    // one context, and a changed generation means the framebuffer bound earlier may no longer be
    // the cached one.
    if (m_TargetBound && target == m_ActiveTarget && m_ActiveContext == GetCurrentGLESContext() &&
        m_ActiveGeneration == GetFramebufferGeneration())
        return;
    // Taken before the bind so that it describes the old target; the same question after the bind
    // describes the new one.
    const bool hadColor = ActiveTargetHasColor();
    // A failed bind leaves the recorded target, context and generation untouched, and discards
    // that were pending stay pending on their surfaces.
    if (!BindRenderTargets(target))
        return;
    GetFrameStats().AddRenderTargetChange();
    m_TargetBound = true;
    m_ActiveTarget = target;
    m_ActiveContext = GetCurrentGLESContext();
    m_ActiveGeneration = GetFramebufferGeneration();
    // This has to follow the bind, because the invalidation acts on whichever framebuffer is bound
    // at that moment.
    ApplyPendingDiscards(target);
    // The colour mask the blend state gave depends on the target having colour.
    if (ActiveTargetHasColor() != hadColor)
        m_State.currentBlendState = nullptr;
}

namespace {

// All of these are normalised fixed-point formats, which glReadPixels can return as RGBA bytes;
// float and integer formats are absent because they need other read types.
constexpr uint32_t kScreenshotFormats[] = {GL_RGB8,  GL_RGBA4, GL_RGB5_A1, GL_RGBA8,         GL_RGB10_A2,
                                           GL_R8,    GL_RG8,   GL_SRGB8,   GL_SRGB8_ALPHA8, GL_RGB565};

bool IsScreenshotFormat(uint32_t internalFormat) {
    return std::find(std::begin(kScreenshotFormats), std::end(kScreenshotFormats), internalFormat) !=
           std::end(kScreenshotFormats);
}

// Both queries describe the framebuffer bound for drawing, so the answer holds for the back buffer
// only while that is bound. The zero starting values make a query that writes nothing count as
// single-sampled.
bool BackBufferIsMultisampled() {
    GLint sampleBuffers = 0;
    GLint samples = 0;
    GL().getIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    GL().getIntegerv(GL_SAMPLES, &samples);
    return sampleBuffers > 0 || samples > 1;
}

} // namespace

bool GfxDeviceGLES30::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) {
    const RenderSurfaceBase* color = GetActiveRenderColorSurface(0);
    // No active colour and no active depth together stand for the back buffer, which has no
    // surface in these slots to ask for its samples or format.
    if (color == nullptr && GetActiveRenderDepthSurface() == nullptr) {
        if (!BackBufferIsMultisampled())
            return GfxDeviceGLES::CaptureScreenshot(x, y, width, height, rgba);
        // glReadPixels is an error on a multisampled framebuffer, so the colour is resolved into a
        // single-sampled copy and read from there.
        return CaptureThroughTemporary(GetBoundFramebufferColorFormatGLES30(), x, y, width, height, rgba);
    }
    // A target is active from here on, so a null colour means a target of depth alone, with
    // nothing to read.
    if (color == nullptr || !IsScreenshotFormat(color->internalFormat)) {
        ReportError(0, "Active FBO is not compatible with screenshots");
        return false;
    }
    // Sample counts of 0 and 1 both mean plain storage, which can be read directly.
    if (color->samples < 2)
        return GfxDeviceGLES::CaptureScreenshot(x, y, width, height, rgba);
    return CaptureThroughTemporary(color->internalFormat, x, y, width, height, rgba);
}

void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t x,
                                             int32_t y, int32_t width, int32_t height) {
    const RenderSurfaceBase* source = GetActiveRenderColorSurface(0);
    const bool active = source != nullptr || GetActiveRenderDepthSurface() != nullptr;
    // A target of depth alone counts as not multisampled here, so it goes to the base method with
    // the plain sources.
    const bool multisampled = active ? source != nullptr && source->samples > 1 : BackBufferIsMultisampled();
    // The blits below need a single-sampled destination owned by the device and a rectangle that
    // is not empty and has no negative origin. Whatever fails this is left to the base copy.
    if (color == nullptr || !OwnsSurface(color) || color->samples > 1 || !multisampled || width <= 0 ||
        height <= 0 || x < 0 || y < 0) {
        GfxDeviceGLES::GrabIntoRenderTexture(color, depth, x, y, width, height);
        return;
    }
    const uint32_t format = source != nullptr ? source->internalFormat : GetBoundFramebufferColorFormatGLES30();
    // The back buffer has no surface to give its size, so the far corner of the rectangle serves
    // instead: x 10 and width 100 give 110, just enough to cover what is copied.
    const GLint sourceWidth = source != nullptr ? static_cast<GLint>(source->width) : x + width;
    const GLint sourceHeight = source != nullptr ? static_cast<GLint>(source->height) : y + height;
    // Saved before FramebufferFor, which may bind a framebuffer it makes; the source's name would
    // be lost otherwise.
    GLint bound = 0;
    GL().getIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Either is made on first need, which binds it.
    const GLuint into = FramebufferFor(color, nullptr);
    GLuint read = static_cast<GLuint>(bound);
    // ES 3.0 resolves multisampled colour only between equal formats and identical rectangles.
    // With x 16 and width 100 the source spans 16 to 116 and the destination 0 to 100, which GL
    // refuses, so the whole source is first resolved in place into a temporary of its own format.
    if (format != color->internalFormat || x != 0 || y != 0) {
        const GLuint resolved = FramebufferFor(GetTemporaryColorSurface(format, sourceWidth, sourceHeight), nullptr);
        GL().bindFramebuffer(GL_READ_FRAMEBUFFER, read);
        GL().bindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        GetGLESEntryPoints().blitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, sourceWidth, sourceHeight,
                                             GL_COLOR_BUFFER_BIT, GL_NEAREST);
        read = resolved;
    }
    // The framebuffer read here is the source itself when the formats match and the rectangle
    // starts at 0,0, and otherwise the resolved copy, which being single-sampled may be shifted or
    // converted.
    GL().bindFramebuffer(GL_READ_FRAMEBUFFER, read);
    GL().bindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    GetGLESEntryPoints().blitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                                         GL_NEAREST);
    // Binding to GL_FRAMEBUFFER sets the read and the draw binding together, which undoes both of
    // the separate binds above.
    GL().bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

bool GfxDeviceGLES30::CaptureThroughTemporary(uint32_t internalFormat, int32_t x, int32_t y, int32_t width,
                                              int32_t height, uint8_t* rgba) {
    // Refused before any GL call, so a false from here leaves the bindings untouched.
    if (rgba == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 || internalFormat == 0)
        return false;
    GLint bound = 0;
    GL().getIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Made on first need, which binds it.
    const GLuint resolved = FramebufferFor(GetTemporaryColorSurface(internalFormat, x + width, y + height), nullptr);
    GL().bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
    GL().bindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    // A multisampled resolve needs the same rectangle on both sides, so it starts at the origin
    // rather than at x,y. For x 20 and width 100 the blit covers 0 to 120, and the read below
    // takes 20 to 120 from the copy.
    GetGLESEntryPoints().blitFramebuffer(0, 0, x + width, y + height, 0, 0, x + width, y + height,
                                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    GL().bindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    // The base method reads from the framebuffer bound for reading, now the resolved copy, where
    // the rectangle lies at the same x,y as in the source.
    const bool read = GfxDeviceGLES::CaptureScreenshot(x, y, width, height, rgba);
    GL().bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return read;
}

void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    // A null colour is let through to AcceptsTarget, as only the depth surface is required here.
    if (depth == nullptr || !AcceptsTarget(color, depth)) {
        ReportError(0, "ResolveDepthIntoTexture needs a depth surface of the device");
        return;
    }
    GLint active = 0;
    GL().getIntegerv(GL_FRAMEBUFFER_BINDING, &active);
    const GLuint into = FramebufferFor(color, depth);
    // glReadBuffer changes the framebuffer bound for reading, so the destination is bound for that
    // one call; the active framebuffer keeps its own read buffer.
    GL().bindFramebuffer(GL_FRAMEBUFFER, into);
    GL().readBuffer(GL_NONE);
    GL().bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(active));
    GL().bindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    // Both rectangles take the destination's size, so nothing is scaled. glBlitFramebuffer accepts
    // only GL_NEAREST for depth.
    const auto width = static_cast<GLint>(depth->width);
    const auto height = static_cast<GLint>(depth->height);
    GetGLESEntryPoints().blitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT,
                                         GL_NEAREST);
    GL().bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(active));
}

void GfxDeviceGLES30::DiscardContents(RenderSurfaceHandle& surface) {
    if (surface == nullptr || !OwnsSurface(surface))
        return;
    // A surface may sit in more than one slot, so each match adds its bit: slots 0 and 2 give the
    // mask 5.
    uint32_t colorSlots = 0;
    for (int32_t slot = 0; slot < FramebufferAttachmentsGLES30::kMaxColorAttachments; ++slot)
        if (GetActiveRenderColorSurface(slot) == surface)
            colorSlots |= 1u << slot;
    const bool depth = GetActiveRenderDepthSurface() == surface;
    if (colorSlots != 0 || depth)
        InvalidateBound(colorSlots, depth);
    else
        surface->discardPending = true;
}

void GfxDeviceGLES30::ApplyPendingDiscards(const FramebufferAttachmentsGLES30& target) {
    uint32_t colorSlots = 0;
    for (int32_t slot = 0; slot < target.colorCount; ++slot) {
        RenderSurfaceBase* color = target.color[slot];
        if (color != nullptr && color->discardPending) {
            // The flag is cleared as it is used; left set, it would make a later bind throw away
            // what has been drawn since.
            color->discardPending = false;
            colorSlots |= 1u << slot;
        }
    }
    RenderSurfaceBase* depth = target.depth;
    // Without a texture or a renderbuffer the surface puts no depth into the framebuffer, so there
    // is nothing to invalidate and the flag stays.
    const bool depthPending = depth != nullptr && depth->discardPending &&
                              (depth->textureName != 0 || depth->renderbufferName != 0);
    if (depthPending)
        depth->discardPending = false;
    if (colorSlots != 0 || depthPending)
        InvalidateBound(colorSlots, depthPending);
}

void GfxDeviceGLES30::InvalidateBound(uint32_t colorSlots, bool depthStencil) {
    GLint framebuffer = 0;
    GL().getIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const bool object = framebuffer != 0;
    // Room for each colour slot and two more, since the default framebuffer names depth and
    // stencil separately while an object has one name for the pair.
    std::array<GLenum, FramebufferAttachmentsGLES30::kMaxColorAttachments + 2> attachments{};
    GLsizei count = 0;
    // On a framebuffer object the mask 5 adds GL_COLOR_ATTACHMENT0 and GL_COLOR_ATTACHMENT2, in
    // slot order.
    for (int32_t slot = 0; slot < FramebufferAttachmentsGLES30::kMaxColorAttachments; ++slot)
        if ((colorSlots & (1u << slot)) != 0)
            attachments[count++] = object ? GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(slot) : GL_COLOR;
    if (depthStencil && object)
        attachments[count++] = GL_DEPTH_STENCIL_ATTACHMENT;
    if (depthStencil && !object) {
        attachments[count++] = GL_DEPTH;
        attachments[count++] = GL_STENCIL;
    }
    // The named contents are undefined after this, which lets a tiled GPU skip writing them out to
    // memory.
    GL().invalidateFramebuffer(GL_FRAMEBUFFER, count, attachments.data());
}

void GfxDeviceGLES30::UseProgram(uint32_t program) {
    UseProgramCached(m_State.currentProgram, program);
}

GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo() {
    // The caller holds the object and returns it through DeleteGPUSkinningInfo. Null says that
    // skinning on the GPU is not available here, and deleting null later does no harm.
    return GetGLESCaps().hasTransformFeedbackSkinning ? new TransformFeedbackSkinningInfo(*this) : nullptr;
}

void GfxDeviceGLES30::DeleteGPUSkinningInfo(GPUSkinningInfo* info) {
    delete info;
}

void GfxDeviceGLES30::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) {
    if (info == nullptr)
        return;
    info->SkinOnGPU(lastThisFrame);
    // Without this a later SetTexture could find its texture still recorded on unit 0 and skip a
    // bind that the skinning pass has made necessary.
    ForgetSkinningBindings();
}

void GfxDeviceGLES30::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData,
                                           const BoneInfluence* influences, bool dirty) {
    if (info != nullptr)
        info->UpdateSourceData(vertexData, influences, dirty);
}

void GfxDeviceGLES30::UpdateSkinBonePoses(GPUSkinningInfo* info, int32_t boneCount, const Matrix4x4f* poses) {
    if (info == nullptr)
        return;
    info->UpdateBonePoses(boneCount, poses);
    ForgetSkinningBindings();
}

void GfxDeviceGLES30::ForgetSkinningBindings() {
    // No texture is recorded under -1, and SetTexture leaves early for name 0, so the next texture
    // set on unit 0 cannot match and is bound again.
    m_State.textureUnits[0].texture = -1;
    m_State.uniformBuffers.ForgetBoundSlot(0);
}

VBO* GfxDeviceGLES30::CreateVBO() {
    auto* buffer = new GLES3VBO(*this);
    RegisterVBO(*buffer);
    return buffer;
}

DynamicVBO* GfxDeviceGLES30::GetDynamicVBO() {
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = std::make_unique<DynamicGLES3VBO>(*this);
    // The device keeps ownership. Losing the context recreates the contents of the same object, so
    // the pointer lasts until the device is destroyed.
    return m_DynamicVBO.get();
}

void GfxDeviceGLES30::DeleteVBO(VBO* buffer) {
    // The buffer leaves the device's list as it is destroyed.
    delete buffer;
}

void GfxDeviceGLES30::DeleteTexture(TextureID texture) {
    // Asked before the deletion, after which the id may no longer lead to a GL name.
    const bool known = GetNativeTexture(texture) != 0;
    GfxDeviceGLES::DeleteTexture(texture);
    if (known && GetGLESCaps().isMaliEmulator) {
        GLuint spare = 0;
        GL().genTextures(1, &spare);
    }
}

void GfxDeviceGLES30::BindForUpload(TextureID texture, int32_t dimension) {
    // This has to precede SetTexture, which ignores an id that has no GL texture yet.
    TextureForUpload(texture);
    constexpr int32_t kFragmentStage = 2;
    // SetTexture leaves its stage, sampler unit and mip bias parameters unnamed, so only the unit,
    // the id and the dimension matter here.
    SetTexture(kFragmentStage, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
    // GL expects rows padded to four bytes by default. A row of three RGB texels takes 9 bytes,
    // and with the default GL would step 12 and read the next rows from the wrong place.
    GL().pixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void GfxDeviceGLES30::UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t* data,
                                      int32_t dataSize, int32_t width, int32_t height, int32_t format,
                                      int32_t mipCount, uint32_t, int32_t skipMipLevels, int32_t,
                                      int32_t colorSpace) {
    constexpr int32_t kDimension2D = 2;
    if (dimension != kDimension2D || width <= 0 || height <= 0 || mipCount <= 0) {
        ReportErrorFormat(0, "Texture %d of dimension %d, %dx%d with %d levels cannot be uploaded", texture,
                          dimension, width, height, mipCount);
        return;
    }
    TextureUploadGLES30 upload(format, colorSpace);
    BindForUpload(texture, kDimension2D);
    // A skip at or past the count would leave no level at all.
    const int32_t skip = std::clamp(skipMipLevels, 0, mipCount - 1);
    // Adds up the sizes of the levels passed over, each side halving but staying at least 1. A
    // 16x4 texture with a skip of 3 passes 16x4, 8x2 and 4x1, and the upload starts at 2x1.
    int64_t skipped = 0;
    for (int32_t level = 0; level < skip; ++level)
        skipped += TextureUploadGLES30::GetLevelDataSize(format, std::max(1, width >> level),
                                                         std::max(1, height >> level));
    // Data that ends within the skipped levels leaves 0 rather than a negative size, and a null
    // pointer is then passed on instead of one past the data.
    const int64_t left = data == nullptr ? 0 : std::max<int64_t>(dataSize - skipped, 0);
    int64_t bytes = 0;
    // The first level kept becomes GL's level 0, so the size is shifted by the skip and the count
    // shrinks with it: 10 levels with 2 skipped leave 8.
    const int32_t sent = upload.UploadLevels(GL_TEXTURE_2D, left > 0 ? data + skipped : nullptr, left,
                                             std::max(1, width >> skip), std::max(1, height >> skip),
                                             mipCount - skip, bytes);
    // The last level sent, so that a chain the data cut short stays complete.
    GL().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(sent, 1) - 1);
    RecordTextureUpload(texture, bytes);
}

void GfxDeviceGLES30::UploadTextureCube(TextureID texture, const uint8_t* data, int32_t dataSize,
                                        int32_t faceDataSize, int32_t size, int32_t format, int32_t mipCount,
                                        uint32_t, int32_t colorSpace) {
    // Dividing the total avoids the overflow that six times a large face size could cause. 600
    // bytes admit faces of up to 100 bytes.
    if (data == nullptr || faceDataSize < 0 || dataSize / 6 < faceDataSize || size <= 0) {
        ReportErrorFormat(0, "Cube texture %d holds %d bytes, not six faces of %d", texture, dataSize,
                          faceDataSize);
        return;
    }
    constexpr int32_t kDimensionCube = 4;
    TextureUploadGLES30 upload(format, colorSpace);
    BindForUpload(texture, kDimensionCube);
    int64_t bytes = 0;
    // The smallest count over the faces sets the level limit, because a cube map is complete only
    // when all six faces hold each level in use. Counts of 9, 9, 9, 7, 9 and 9 give 7, so the
    // highest level is 6.
    int32_t sent = mipCount;
    // GL numbers the face targets consecutively from positive X, so the data has to hold the faces
    // in that order, each faceDataSize bytes after the one before.
    for (int32_t face = 0; face < 6; ++face)
        sent = std::min(sent, upload.UploadLevels(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face),
                                                  data + static_cast<ptrdiff_t>(face) * faceDataSize,
                                                  faceDataSize, size, size, mipCount, bytes));
    GL().texParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, std::max(sent, 1) - 1);
    RecordTextureUpload(texture, bytes);
}

void GfxDeviceGLES30::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int32_t dataSize,
                                             int32_t mipLevel, int32_t x, int32_t y, int32_t width,
                                             int32_t height, int32_t format, int32_t) {
    // An update does not bring a texture into being: an id without a GL texture is dropped here,
    // before BindForUpload would make one.
    if (GetNativeTexture(texture) == 0)
        return;
    // Compressed rectangles take the plain internal format the texture was made with.
    TextureUploadGLES30 upload(format, 0);
    BindForUpload(texture, 2);
    upload.UploadSubImage(data, dataSize, mipLevel, x, y, width, height);
}

void GfxDeviceGLES30::InvalidateState() {
    GfxDeviceGLES::InvalidateState();
    // With this cleared, the next SetRenderTargets binds even when the surfaces are the same as
    // before.
    m_TargetBound = false;
}

bool GfxDeviceGLES30::ActiveTargetHasColor() const {
    // Neither colour nor depth means the back buffer, which has colour. The answer is false only
    // when depth is active and slot 0 is empty.
    return GetActiveRenderColorSurface(0) != nullptr || GetActiveRenderDepthSurface() == nullptr;
}

void GfxDeviceGLES30::SetBlendState(const BlendState* state, float alphaReference) {
    // States are told apart by address, not by content. The alpha reference is compared as well
    // because it can change while the state stays the same.
    if (state == m_State.currentBlendState && alphaReference == m_State.alphaRef)
        return;
    m_State.currentBlendState = state;
    StoreBlendState(state);
    // Null is recorded but changes nothing in GL, where the previous mask and blending stay until
    // a real state comes.
    if (state == nullptr)
        return;
    // The mask depends on the target as well as on the state, which is why SetRenderTargets clears
    // the recorded state when a target with colour gives way to one without, or the reverse.
    ApplyColorMask(ActiveTargetHasColor() ? state->writeMask : 0);
    const uint32_t factors[4] = {
        ToGLBlendSourceFactor(state->srcColor), ToGLBlendDestinationFactor(state->dstColor),
        ToGLBlendSourceFactor(state->srcAlpha), ToGLBlendDestinationFactor(state->dstAlpha)};
    const uint32_t operations[2] = {ToGLBlendOperation(state->colorOp), ToGLBlendOperation(state->alphaOp)};
    const bool blending =
        !(factors[0] == GL_ONE && factors[1] == GL_ZERO && factors[2] == GL_ONE && factors[3] == GL_ZERO);
    ApplyBlending(blending, factors, operations);
    ApplyAlphaTest(state->alphaTest, alphaReference);
}

void GfxDeviceGLES30::SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    // Setting a rectangle also turns the scissor test on. The record saves the enable call when it
    // is on already, while the rectangle itself is sent each time.
    if (m_State.scissorOn != 1) {
        GL().enable(GL_SCISSOR_TEST);
        m_State.scissorOn = 1;
    }
    StoreScissorRect(x, y, width, height);
    GL().scissor(x, y, width, height);
}

void GfxDeviceGLES30::SetTexture(int32_t, int32_t unit, int32_t, TextureID texture, int32_t dimension,
                                 float) {
    if (!AcceptsTextureUnit(unit))
        return;
    const auto name = static_cast<int32_t>(GetNativeTexture(texture));
    const GLenum target = BindTargetOf(dimension);
    if (name == 0 || target == 0)
        return;
    // A record counts only for units below the active count. A unit at or past it is bound again
    // even if its old record happens to hold the same name.
    if (unit < m_State.activeTextureUnitCount && m_State.textureUnits[unit].texture == name)
        return;
    SetActiveTextureUnit(unit);
    GL().bindTexture(target, static_cast<GLuint>(name));
    RecordUnitTexture(unit, name, dimension);
}

} // namespace Orvex
