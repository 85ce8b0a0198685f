/*
 * Drives an OpenGL ES 2.0 context, with render targets bound lazily. Setting a target only records
 * it; ApplyPendingRenderTarget later binds its framebuffer, replays the stored viewport and
 * scissor, and runs the clears its surfaces asked for. BeforeDrawCall, readback and grabs go
 * through that step first, so GL calls that depend on the framebuffer must come after it. Surfaces
 * carry two one-shot flags, clearOnEnter and discardOnLeave, which are set when contents may be
 * dropped and consumed on the next bind or leave. Multisampled targets are resolved into a texture
 * before they are read. Blend, scissor and texture calls compare against the shared state block to
 * skip repeated GL work.
 */
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/GfxDevice/BuiltinParamValues.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESEnums.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES20.h"
#include "Runtime/GfxDevice/GLES/RenderSurfaceBase.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"


#include <algorithm>

namespace Orvex {

namespace {

// Points into the device that owns the block, so it is null before the first device and after the
// last one; the free functions below have to cope with null.
GLES2StateBlock* g_CurrentStateBlock = nullptr;

constexpr int32_t kDimension2D = 2;
constexpr int32_t kDimensionCube = 4;

// What a blend state comes to on the active target.
struct BlendSetup {
    // Channel write bits: 0 writes nothing and 15 writes all four channels.
    int32_t mask;
    bool blending;
    // In order: source colour, destination colour, source alpha, destination alpha.
    uint32_t factors[4];
    // The colour operation, then the alpha operation.
    uint32_t operations[2];
};

// Translates the state to GL values first, then adjusts the mask for the target and the driver
// capabilities. The three adjustments exclude each other, and the first that matches wins.
BlendSetup MakeBlendSetup(const BlendState& state, bool hasColor, bool multisampled) {
    BlendSetup setup{state.writeMask,
                     true,
                     {ToGLBlendSourceFactor(state.srcColor), ToGLBlendDestinationFactor(state.dstColor),
                      ToGLBlendSourceFactor(state.srcAlpha), ToGLBlendDestinationFactor(state.dstAlpha)},
                     {ToGLBlendOperation(state.colorOp), ToGLBlendOperation(state.alphaOp)}};
    // Source times one plus destination times zero is just the source, so blending can be switched
    // off when both the colour and alpha factors are ONE, ZERO.
    setup.blending = !(setup.factors[0] == GL_ONE && setup.factors[1] == GL_ZERO &&
                       setup.factors[2] == GL_ONE && setup.factors[3] == GL_ZERO);
    const GLESCaps& caps = GetGLESCaps();
    // Tested before the zero-mask emulation, so a target without colour gets a plain zero mask and
    // never the emulated one.
    if (!hasColor) {
        setup.mask = 0;
    } else if (setup.mask == 0 && caps.emulateZeroColorMask) {
        // Blending that keeps the target as it is, where a zero mask misbehaves.
        setup = {15, true, {GL_ZERO, GL_ONE, GL_ZERO, GL_ONE}, {GL_FUNC_ADD, GL_FUNC_ADD}};
    } else if (setup.mask != 0 && setup.mask != 15 && setup.blending && caps.needsFullColorMaskWithBlend &&
               multisampled) {
        // A partial mask such as 7 becomes 15 here, so the channels the state left out are written
        // as well. Without blending, or on a single-sampled target, the 7 is kept.
        setup.mask = 15;
    }
    return setup;
}

// A render-texture format code from the channel bits of the bound framebuffer.
int32_t FormatFromChannelBits() {
    // Starts at zero so that a query that writes nothing matches no entry and ends in the
    // fallback.
    GLint bits[4] = {};
    GL().getIntegerv(GL_RED_BITS, &bits[0]);
    GL().getIntegerv(GL_GREEN_BITS, &bits[1]);
    GL().getIntegerv(GL_BLUE_BITS, &bits[2]);
    GL().getIntegerv(GL_ALPHA_BITS, &bits[3]);
    struct Entry {
        GLint red, green, blue, alpha;
        int32_t format;
    };
    // All four sizes must match exactly: 5, 6, 5, 0 gives 4, while 8, 8, 8, 0 matches no row and
    // falls through to 0, the same code as 8, 8, 8, 8.
    const Entry entries[] = {{8, 8, 8, 8, 0}, {4, 4, 4, 4, 5}, {5, 5, 5, 1, 6}, {5, 6, 5, 0, 4}};
    for (const Entry& entry : entries)
        if (bits[0] == entry.red && bits[1] == entry.green && bits[2] == entry.blue && bits[3] == entry.alpha)
            return entry.format;
    return 0;
}

} // namespace

GLES2StateBlock* GetCurrentGLES2StateBlock() {
    return g_CurrentStateBlock;
}

// The state block is published before InvalidateState runs, so anything reached from there that
// asks for the current block gets this device's.
GfxDeviceGLES20::GfxDeviceGLES20(const GLESDeviceContextHooks& hooks)
    : GfxDeviceGLES(Level::ES20, hooks) {
    m_Immediate = std::make_unique<ImmediateModeGLES20>(*this);
    g_CurrentStateBlock = &m_State;
    PrintfConsole("Creating OpenGLES2.0 graphics device\n");
    // The base has run the common-state initialisation and set the OpenGL ES fields.
    InvalidateState();
    // A null cached state makes the first SetBlendState with a real state differ from the cache,
    // so it is issued rather than skipped.
    m_State.currentBlendState = nullptr;
    m_State.currentStencilState = nullptr;
    m_State.currentRasterState = nullptr;
    m_State.framebuffer = 0;
    m_State.resolveFramebuffer = 0;
    QueryBackBufferDepthFormat();
}

GfxDeviceGLES20::~GfxDeviceGLES20() {
    // The process-wide caches hold this device's programs; a later device must not meet their names.
    ReleaseFixedFunctionPrograms();
    // Both helpers were built on this device, so they go while the base and the published state
    // block still exist.
    m_Immediate.reset();
    m_DynamicVBO.reset();
    // Another device may have published its own block since; only this device's pointer is taken
    // back.
    if (g_CurrentStateBlock == &m_State)
        g_CurrentStateBlock = nullptr;
}

// The caller holds the buffer and gives it back through DeleteVBO; registering it does not hand
// over ownership.
VBO* GfxDeviceGLES20::CreateVBO() {
    auto* buffer = new GLES2VBO(*this);
    RegisterVBO(*buffer);
    return buffer;
}

void GfxDeviceGLES20::DeleteVBO(VBO* buffer) {
    // The buffer leaves the device's list as it is destroyed.
    delete buffer;
}

// The device keeps ownership: callers get the same pointer each time and must not delete it or use
// it after the device is gone.
DynamicVBO* GfxDeviceGLES20::GetDynamicVBO() {
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>(*this);
    return m_DynamicVBO.get();
}

void GfxDeviceGLES20::SetBackBufferSurfacesAndActivate(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    if (!AcceptsTarget(color, depth))
        return;
    // The surfaces are stored first because ActivateClearedBackBuffer reads them back from the
    // device.
    SetBackBufferColorDepthSurface(color, depth);
    // Marked known before the activation, since SetRenderTargets would otherwise query GL and
    // replace this framebuffer with whichever one is bound.
    m_DefaultFramebufferKnown = true;
    m_DefaultFramebuffer = GetFramebuffer(color, depth);
    ActivateClearedBackBuffer();
}

// Requests the clear and leaves it to the next bind, so a target change that follows at once costs
// no GL clear here.
void GfxDeviceGLES20::ActivateClearedBackBuffer() {
    RenderSurfaceHandle color = GetBackBufferColorSurface();
    RenderSurfaceHandle depth = GetBackBufferDepthSurface();
    for (RenderSurfaceHandle surface : {color, depth})
        if (surface != nullptr)
            surface->clearOnEnter = true;
    SetRenderTargets(1, &color, depth, 0, 0);
    // SetRenderTargets returns early when the back buffer is already active, which would leave the
    // clear request waiting. Dropping the bound mark forces a new bind, and with it the clear.
    m_TargetBound = false;
}

void GfxDeviceGLES20::InvalidateState() {
    GfxDeviceGLES::InvalidateState();
    // Binding is left out unless this is the installed device, which also covers the call made
    // from the constructor before installation. When the target is already bound, the call returns
    // at once.
    if (IsGfxDevicePresent() && &GetGfxDevice() == this)
        ApplyPendingRenderTarget();
}

void GfxDeviceGLES20::BeginFrame() {
    GfxDeviceGLES::BeginFrame();
    // Every frame starts on a cleared back buffer rather than loading the last one.
    ActivateClearedBackBuffer();
}

void GfxDeviceGLES20::EndFrame() {
    // Depth is not needed after the frame, so it is dropped while its framebuffer is still bound.
    // An offscreen target bound at this point keeps its depth.
    if (m_BoundDepth != nullptr && m_BoundDepth == GetBackBufferDepthSurface())
        DiscardAttachments(false, true);
    TextureUploadGLES::EndFrame();
    // With a first draw at tick 1000 and the frame's end at 1600, 600 ticks are added. A start of
    // 0 means nothing was drawn, and then no time is added.
    if (m_DrawRunStart != 0)
        GetFrameStats().AddDrawTicks(GetMonotonicTicks() - m_DrawRunStart);
    m_DrawRunStart = 0;
    GfxDeviceGLES::EndFrame();
}

void GfxDeviceGLES20::ResetFrameStats() {
    // Left open, the run would add ticks from before the reset to the new counters at the next
    // EndFrame.
    m_DrawRunStart = 0;
    GfxDeviceGLES::ResetFrameStats();
}

// Records the new target and closes the old one without binding anything. The order matters: the
// old target's discards need both its framebuffer and the old active surfaces, so they come before
// the new ones are stored.
void GfxDeviceGLES20::SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                       RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace) {
    FollowCurrentContext();
    const RenderSurfaceHandle color = colorCount > 0 ? colors[0] : nullptr;
    if (!AcceptsTarget(color, depth))
        return;
    // One colour surface at most: a count of 4 becomes 1 and a negative count becomes 0.
    const int32_t count = std::clamp(colorCount, 0, 1);
    // Compared with the active target, not the bound one, so setting a pending target again is
    // free and leaves a viewport chosen in between untouched.
    if (color == GetActiveRenderColorSurface(0) && depth == GetActiveRenderDepthSurface() &&
        mipLevel == m_ActiveMipLevel && cubeFace == m_ActiveCubeFace)
        return;
    GetFrameStats().AddRenderTargetChange();
    // Has to happen before another framebuffer is bound, because the default one is learned by
    // asking GL what is bound now.
    EnsureDefaultFramebuffer();
    LeaveBoundTarget();
    StoreRenderTargets(count, colors, depth);
    m_ActiveMipLevel = mipLevel;
    m_ActiveCubeFace = cubeFace;
    m_TargetBound = false;
    // The viewport is reset to the whole surface, sized by colour first and by depth for a
    // depth-only target. With neither surface, the stored viewport stays.
    const RenderSurfaceBase* sized = color != nullptr ? color : depth;
    if (sized != nullptr)
        StoreViewport(0, 0, static_cast<int32_t>(sized->width), static_cast<int32_t>(sized->height));
}

void GfxDeviceGLES20::EnsureDefaultFramebuffer() {
    if (m_DefaultFramebufferKnown)
        return;
    m_DefaultFramebufferKnown = true;
    GLint bound = 0;
    GL().getIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    m_DefaultFramebuffer = static_cast<uint32_t>(bound);
    // Asked at the same moment because the depth bits also belong to the bound framebuffer.
    QueryBackBufferDepthFormat();
}

// Does nothing while the target is already bound, so each draw can call it cheaply. Otherwise it
// copies the active target to the bound fields, binds, clears on request and finally rebuilds the
// mip chain of the target left.
void GfxDeviceGLES20::ApplyPendingRenderTarget() {
    if (m_TargetBound)
        return;
    EnsureDefaultFramebuffer();
    // Set before the clear below, so a nested call to this method from Clear returns at once
    // instead of binding again.
    m_TargetBound = true;
    // Kept before the field is overwritten, since the old colour surface is still needed for its
    // mip chain at the end.
    const RenderSurfaceHandle left = m_BoundColor;
    m_BoundColor = GetActiveRenderColorSurface(0);
    m_BoundDepth = GetActiveRenderDepthSurface();
    m_BoundMipLevel = m_ActiveMipLevel;
    m_BoundCubeFace = m_ActiveCubeFace;
    BindActiveFramebuffer();
    uint32_t flags = 0;
    if (m_BoundColor != nullptr && m_BoundColor->clearOnEnter)
        flags |= kClearColor;
    // One request on the depth surface clears depth and stencil together.
    if (m_BoundDepth != nullptr && m_BoundDepth->clearOnEnter)
        flags |= kClearDepth | kClearStencil;
    // The requests are used up here; left set, they would wipe the surface's contents each time it
    // was bound again.
    for (RenderSurfaceHandle surface : {m_BoundColor, m_BoundDepth})
        if (surface != nullptr)
            surface->clearOnEnter = false;
    // Clears to opaque black, far depth 1 and stencil 0, limited to the buffers that asked for it.
    if (flags != 0)
        Clear(flags, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    if (left != nullptr)
        RegenerateMipmaps(*left);
}

void GfxDeviceGLES20::BindActiveFramebuffer() {
    const bool backBuffer = m_BoundColor == nullptr && m_BoundDepth == nullptr;
    GL().bindFramebuffer(GL_FRAMEBUFFER, backBuffer ? m_DefaultFramebuffer
                                                    : FramebufferFor(m_BoundColor, m_BoundDepth,
                                                                     m_BoundMipLevel, m_BoundCubeFace));
    // Both rectangles are sent again because SetViewport and SetScissorRect only store their
    // values while a target is pending.
    int32_t rect[4];
    GetViewport(rect);
    GL().viewport(rect[0], rect[1], rect[2], rect[3]);
    GetScissorRect(rect);
    GL().scissor(rect[0], rect[1], rect[2], rect[3]);
}

// Both flags are read before they are reset, and the reset happens even if no target is bound, so
// a request lasts for one leave only.
void GfxDeviceGLES20::LeaveBoundTarget() {
    const bool color = m_BoundColor != nullptr && m_BoundColor->discardOnLeave;
    const bool depth = m_BoundDepth != nullptr && m_BoundDepth->discardOnLeave;
    for (RenderSurfaceHandle surface : {m_BoundColor, m_BoundDepth})
        if (surface != nullptr)
            surface->discardOnLeave = false;
    if (m_TargetBound && (color || depth))
        DiscardAttachments(color, depth);
}

void GfxDeviceGLES20::DiscardAttachments(bool color, bool depthAndStencil) {
    const auto discard = GL().ext.discardFramebuffer;
    if (!GetGLESCaps().hasDiscardFramebuffer || discard == nullptr || !(color || depthAndStencil))
        return;
    // GL is asked directly because the framebuffer bound at this moment decides which set of names
    // the extension accepts.
    GLint bound = 0;
    GL().getIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const RenderSurfaceHandle active = GetActiveRenderColorSurface(0);
    // The window system's own framebuffer names its buffers, not attachments.
    const bool windowBuffers = bound == 0 && (active == nullptr || active->backBuffer);
    const GLenum windowNames[] = {GL_COLOR_EXT, GL_DEPTH_EXT, GL_STENCIL_EXT};
    const GLenum attachmentNames[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    const GLenum* names = windowBuffers ? windowNames : attachmentNames;
    // Both name lists run colour, depth, stencil, so a start and a count describe each case. Depth
    // without colour starts at the second name with count 2; colour alone starts at the first with
    // count 1.
    const GLenum* first = color ? names : names + 1;
    const GLsizei count = static_cast<GLsizei>((color ? 1 : 0) + (depthAndStencil ? 2 : 0));
    discard(GL_FRAMEBUFFER, count, first);
}

void GfxDeviceGLES20::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    StoreViewport(x, y, width, height);
    // While a target is pending, another framebuffer may be bound; the stored rectangle reaches GL
    // with the new one.
    if (m_TargetBound)
        GL().viewport(x, y, width, height);
}

void GfxDeviceGLES20::SetScissorRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    StoreScissorRect(x, y, width, height);
    if (m_TargetBound)
        GL().scissor(x, y, width, height);
    // The scissor test is not tied to a framebuffer, so it is switched on even while a target is
    // pending. Any recorded value other than 1 counts as not enabled.
    if (m_State.scissorOn != 1) {
        GL().enable(GL_SCISSOR_TEST);
        m_State.scissorOn = 1;
    }
}

void GfxDeviceGLES20::DiscardContents(RenderSurfaceHandle& surface) {
    if (surface == nullptr)
        return;
    // A surface is compared only with the active slot of its own kind, colour or depth.
    const bool active = surface->colorSurface ? surface == GetActiveRenderColorSurface(0)
                                              : surface == GetActiveRenderDepthSurface();
    // An inactive surface has no framebuffer to be left, so it gets only the clear request.
    surface->discardOnLeave = active && GetGLESCaps().hasDiscardFramebuffer;
    surface->clearOnEnter = true;
}

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& surface) {
    if (surface == nullptr || surface->backBuffer)
        return;
    const bool active = surface == GetActiveRenderColorSurface(0) || surface == GetActiveRenderDepthSurface();
    // The switch comes before the destruction, so SetRenderTargets can still read the old
    // surface's flags while leaving it.
    if (active) {
        ReportError(0, "RenderTexture warning: Destroying active render texture. Switching to main context.");
        RenderSurfaceHandle color = GetBackBufferColorSurface();
        SetRenderTargets(1, &color, GetBackBufferDepthSurface(), 0, 0);
    }
    // The bound fields can lag behind the active ones and still name this surface. Clearing them
    // keeps the next bind from rebuilding mipmaps on a destroyed surface.
    if (m_BoundColor == surface || m_BoundDepth == surface) {
        m_BoundColor = m_BoundDepth = nullptr;
        m_TargetBound = false;
    }
    GfxDeviceGLES::DestroyRenderSurface(surface);
    // Deleting GL objects resets the bindings that held them, so the cached state no longer
    // matches. This call also binds the fallback target when this is the installed device.
    InvalidateState();
}

void GfxDeviceGLES20::GetBoundTargetSize(int32_t& width, int32_t& height) const {
    // Colour decides when both are bound; with neither, null is handed to GetTargetSize.
    const RenderSurfaceBase* sized = m_BoundColor != nullptr ? m_BoundColor : m_BoundDepth;
    GetTargetSize(sized, width, height);
}

bool GfxDeviceGLES20::ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width,
                                    int32_t height, int32_t destX, int32_t destY) {
    // Without this, the read would come from the previous target, as a newly set one is only
    // recorded.
    ApplyPendingRenderTarget();
    // Taken before the resolve changes the binding, so the framebuffer can be put back afterwards.
    const GLint remembered = GetBoundFramebufferName();
    // Null for a target that needs no resolve; the base then reads the bound framebuffer itself.
    RenderSurfaceHandle resolved = ResolveActiveIntoTemporary();
    const bool read = GfxDeviceGLES::ReadbackImage(image, x, y, width, height, destX, destY);
    ReleaseTemporary(resolved, remembered);
    return read;
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t x,
                                            int32_t y, int32_t width, int32_t height) {
    if (color == nullptr || color->backBuffer)
        return;
    ApplyPendingRenderTarget();
    const GLint remembered = GetBoundFramebufferName();
    const RenderSurfaceBase* active = GetActiveRenderColorSurface(0);
    // A multisampled target grabbed whole resolves straight into the texture.
    if (active != nullptr && CanResolveActiveTarget() && x == 0 && y == 0 &&
        width == static_cast<int32_t>(active->width) && height == static_cast<int32_t>(active->height)) {
        // A 1024 by 768 target grabbed from 0, 0 at 1024 by 768 takes this path and needs no
        // temporary surface. A smaller or shifted rectangle goes through the temporary below,
        // because the resolve takes no rectangle.
        ResolveIntoSurface(color);
        GL().bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(remembered));
        return;
    }
    RenderSurfaceHandle resolved = ResolveActiveIntoTemporary();
    GfxDeviceGLES::GrabIntoRenderTexture(color, depth, x, y, width, height);
    ReleaseTemporary(resolved, remembered);
}

void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface) {
        ReportLogMessage("RenderTexture: Resolving non-color surfaces.", 0, "", 0, kLogWarning, 0, 0);
        return;
    }
    if (source->renderbufferName == 0 || destination->textureName == 0) {
        ReportLogMessage("RenderTexture: Resolving NULL buffers.", 0, "", 0, kLogWarning, 0, 0);
        return;
    }
    ResolveIntoSurface(destination);
    // The destination's framebuffer is left bound for drawing: the active target binds again at
    // the next draw.
    m_TargetBound = false;
}

// All three are needed: more than one sample, the capability flag, and a loaded entry point.
bool GfxDeviceGLES20::CanResolveActiveTarget() const {
    return IsActiveTargetMultisampled() && GetGLESCaps().hasAppleMultisample &&
           GL().ext.resolveMultisampleFramebuffer != nullptr;
}

// Takes whatever framebuffer is bound as the source, so callers must have the multisampled one
// bound.
void GfxDeviceGLES20::ResolveIntoSurface(RenderSurfaceHandle destination) {
    const auto resolve = GL().ext.resolveMultisampleFramebuffer;
    if (!GetGLESCaps().hasAppleMultisample || resolve == nullptr)
        return;
    // Depth is dropped while the multisampled framebuffer is still bound, and its flag is reset so
    // that LeaveBoundTarget does not discard it again later.
    if (m_BoundDepth != nullptr && m_BoundDepth->discardOnLeave) {
        DiscardAttachments(false, true);
        m_BoundDepth->discardOnLeave = false;
    }
    // Must be read before the draw binding changes, since it becomes the read side of the resolve.
    const GLint resolved = GetBoundFramebufferName();
    const GLuint into = destination != nullptr ? FramebufferFor(destination, GetBackBufferDepthSurface())
                                               : m_DefaultFramebuffer;
    GL().bindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, into);
    GL().bindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, static_cast<GLuint>(resolved));
    resolve();
    // The multisampled colour is not needed once resolved.
    if (GetGLESCaps().hasDiscardFramebuffer && GL().ext.discardFramebuffer != nullptr) {
        // Aimed at the read framebuffer, which is the multisampled source; the freshly resolved
        // destination is on the draw side.
        const GLenum colorAttachment = GL_COLOR_ATTACHMENT0;
        GL().ext.discardFramebuffer(GL_READ_FRAMEBUFFER_APPLE, 1, &colorAttachment);
    }
    // The colour request has been dealt with here, so leaving the target must not repeat it on
    // another framebuffer.
    if (m_BoundColor != nullptr)
        m_BoundColor->discardOnLeave = false;
}

RenderSurfaceHandle GfxDeviceGLES20::ResolveActiveIntoTemporary() {
    const RenderSurfaceBase* active = GetActiveRenderColorSurface(0);
    if (active == nullptr || !CanResolveActiveTarget())
        return nullptr;
    // Matches the active surface in size and in colour format, using the same codes as
    // GetActiveTargetColorFormat: 0 for full precision, else 4.
    RenderSurfaceHandle temporary = CreateRenderColorSurface(
        CreateTextureID(), static_cast<int32_t>(active->width), static_cast<int32_t>(active->height), 1, 0, 2,
        active->fullPrecision ? 0 : 4, 0);
    if (temporary == nullptr)
        return nullptr;
    ResolveIntoSurface(temporary);
    // The resolve leaves the temporary bound for drawing only, with reads still going to the
    // multisampled source. Binding it to GL_FRAMEBUFFER makes the following read come from the
    // temporary.
    GL().bindFramebuffer(GL_FRAMEBUFFER, GetFramebuffer(temporary, GetBackBufferDepthSurface()));
    return temporary;
}

void GfxDeviceGLES20::ReleaseTemporary(RenderSurfaceHandle& temporary, int32_t framebuffer) {
    // The old framebuffer comes back first, so the temporary's is no longer bound when it is
    // destroyed. The base's destroy is called directly, which avoids the state invalidation in
    // this class's override.
    GL().bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    if (temporary != nullptr)
        GfxDeviceGLES::DestroyRenderSurface(temporary);
}

int32_t GfxDeviceGLES20::GetBoundFramebufferName() const {
    GLint bound = 0;
    GL().getIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

// Object names from the old context mean nothing in the new one, so the programs, framebuffers and
// immediate-mode objects are forgotten before the base reloads.
void GfxDeviceGLES20::ReloadResources() {
    ReleaseFixedFunctionPrograms();
    ClearFramebufferCache();
    m_State.framebuffer = 0;
    m_State.resolveFramebuffer = 0;
    m_TargetBound = false;
    // Makes the next target change or bind ask GL again which framebuffer is the default.
    m_DefaultFramebufferKnown = false;
    m_Immediate->ForgetContextObjects();
    GfxDeviceGLES::ReloadResources();
}

void GfxDeviceGLES20::QueryBackBufferDepthFormat() {
    GLint bits = 0;
    // The answer describes the bound framebuffer, so the back buffer's must be bound during this
    // call. For example, 16 bits give 1, while 24 bits give 2.
    GL().getIntegerv(GL_DEPTH_BITS, &bits);
    m_BackBufferDepthFormat = bits == 0 ? 0 : bits == 16 ? 1 : 2;
}

int32_t GfxDeviceGLES20::GetActiveTargetColorFormat() const {
    // The active surface is used even if it is not bound yet; the back buffer's colour surface
    // stands in when none is active, and GL is asked only when both are null.
    RenderSurfaceHandle color = GetActiveRenderColorSurface(0);
    if (color == nullptr)
        color = GetBackBufferColorSurface();
    if (color == nullptr)
        return FormatFromChannelBits();
    // Colour surfaces here are 32-bit or RGB565.
    return color->fullPrecision ? 0 : 4;
}

int32_t GfxDeviceGLES20::GetDefaultRTFormat() const {
    const int32_t format = GetActiveTargetColorFormat();
    // The range is checked before the code is used as an index. An RGB565 target gives 4, which is
    // returned only if entry 4 is supported; otherwise the result is 0.
    const bool supported = format >= 0 && format < kGfxDeviceCapsRenderTextureFormatCount &&
                           GetGfxDeviceCaps().supportsRenderTextureFormat[format];
    return supported ? format : 0;
}

int32_t GfxDeviceGLES20::GetDefaultHDRRTFormat() const {
    // Prefers format code 2 and otherwise settles for the ordinary default, so the result can be a
    // lower-range format.
    return GetGfxDeviceCaps().supportsRenderTextureFormat[2] ? 2 : GetDefaultRTFormat();
}

bool GfxDeviceGLES20::IsActiveTargetMultisampled() const {
    const RenderSurfaceHandle color = GetActiveRenderColorSurface(0);
    return color != nullptr && color->samples > 1;
}

void GfxDeviceGLES20::SetBlendState(const BlendState* state, float alphaReference) {
    // Comparing pointers is enough because the base keeps one state object per description. The
    // alpha reference is passed separately, so it has to be compared too.
    if (state == m_State.currentBlendState && alphaReference == m_State.alphaRef)
        return;
    m_State.currentBlendState = state;
    StoreBlendState(state);
    // Null is recorded but sends nothing, so GL keeps its previous blending and the next real
    // state is applied in full.
    if (state == nullptr)
        return;
    const BlendSetup setup = MakeBlendSetup(*state, ActiveTargetHasColor(), IsActiveTargetMultisampled());
    ApplyColorMask(setup.mask);
    ApplyBlending(setup.blending, setup.factors, setup.operations);
    int32_t alphaTest = state->alphaTest;
    // On drivers with this flag, a greater-than test against a tiny reference is turned off: 0.005
    // disables it and 0.5 keeps it. A float 0.01 widens to slightly below the double 0.01, so it
    // is disabled as well.
    if (alphaTest == kFuncGreater && GetGLESCaps().dropTinyGreaterAlphaTest &&
        static_cast<double>(alphaReference) <= 0.01)
        alphaTest = kFuncDisabled;
    ApplyAlphaTest(alphaTest, alphaReference);
}

bool GLES2DrawHasProgram() {
    const GLES2StateBlock* state = GetCurrentGLES2StateBlock();
    return state == nullptr || state->drawHasProgram;
}

void NoteGLES2VertexColor(bool hasColor) {
    // Without a 2.0 device there is no block to write to, and the note is dropped.
    if (g_CurrentStateBlock != nullptr)
        g_CurrentStateBlock->hasVertexColor = hasColor;
}

void GfxDeviceGLES20::BeforeDrawCall(bool immediateMode) {
    // Read before the target is bound, so the time for binding and clearing counts as draw time.
    // Later draws in the run find a nonzero start and skip the clock.
    if (m_DrawRunStart == 0)
        m_DrawRunStart = GetMonotonicTicks();
    ApplyPendingRenderTarget();
    GfxDeviceGLES::BeforeDrawCall(immediateMode);
}

void GfxDeviceGLES20::SetTexture(int32_t, int32_t unit, int32_t, TextureID texture, int32_t dimension,
                                 float) {
    if (!AcceptsTextureUnit(unit))
        return;
    const auto name = static_cast<int32_t>(GetNativeTexture(texture));
    // Comes before the early return because callers may go on to work on the active unit even when
    // the texture is already there.
    SetActiveTextureUnit(unit);
    // Only units below the tracked count have a record to compare with; a unit above it is bound
    // again on each call.
    if (unit < m_State.activeTextureUnitCount && m_State.textureUnits[unit].texture == name)
        return;
    if (dimension == kDimensionCube)
        GL().bindTexture(GL_TEXTURE_CUBE_MAP, static_cast<GLuint>(name));
    else if (dimension == kDimension2D)
        GL().bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
    // Recorded after the bind, so the same texture on this unit can be skipped next time.
    RecordUnitTexture(unit, name, dimension);
}

} // namespace Orvex
