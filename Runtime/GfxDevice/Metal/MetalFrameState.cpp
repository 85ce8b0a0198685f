/*
 * Records a frame's render passes into a Metal command buffer, opening each pass late so that a
 * clear can become its load action. Setting targets ends the running pass and moves passState to
 * kTargetsSet; the first clear or EnsureRenderPass then builds a descriptor from those targets and
 * moves it to kPassOpen. EndRenderPass moves it to kPassClosed and drops colour 0 and depth, after
 * which a draw falls back to the back buffer. Viewport and scissor are kept between passes and
 * sent to each new encoder. BeginMetalFrame has to supply a command buffer before a pass can get
 * an encoder.
 */
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include "Platform/Metal/MetalBlitCommandEncoder.h"
#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalFrameworkBundle.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalDeviceHooks.h"

#include <initializer_list>

namespace Orvex {
namespace {

// Indexed by ClassIndex, so the names must stay in that enum's order; a swap would let
// LookUpClasses succeed with the wrong class in a slot.
constexpr const char* kClassNames[MetalFrameState::kClassCount] = {
    "MTLDepthStencilDescriptor",
    "MTLStencilDescriptor",
    "MTLRenderPipelineDescriptor",
    "MTLRenderPipelineColorAttachmentDescriptor",
    "MTLRenderPassDescriptor",
    "MTLRenderPassAttachmentDescriptor",
    "MTLRenderPassColorAttachmentDescriptor",
    "MTLRenderPassDepthAttachmentDescriptor",
    "MTLRenderPassStencilAttachmentDescriptor",
    "MTLSamplerDescriptor",
    "MTLVertexDescriptor",
    "MTLVertexAttributeDescriptor",
    "MTLVertexBufferLayoutDescriptor",
    "MTLTextureDescriptor",
};

using Attachment = MetalRenderPassAttachment;

// A clear wins over the surface's own load byte, since the old contents are replaced either way.
// Without one, kLoadDiscard gives up the contents and any other value loads them.
Attachment::LoadAction LoadActionFor(const RenderSurfaceMetal& surface, bool cleared) {
    if (cleared)
        return Attachment::kLoadClear;
    return surface.loadAction == RenderSurfaceMetal::kLoadDiscard ? Attachment::kLoadDontCare
                                                                  : Attachment::kLoadLoad;
}

// A multisampled colour target always resolves, whatever its store byte says.
void SetColorStore(MetalRenderPassColorAttachment& attachment, const RenderSurfaceMetal& surface) {
    // On a colour surface secondTexture is the resolve target; on a depth surface OpenRenderPass
    // takes the same field as the stencil texture.
    if (surface.samples > 1) {
        attachment.storeAction = Attachment::kStoreMultisampleResolve;
        attachment.resolveTexture = surface.secondTexture;
        return;
    }
    attachment.storeAction =
        surface.storeAction == RenderSurfaceMetal::kStoreDiscard ? Attachment::kStoreDontCare : Attachment::kStoreStore;
}

// Multisampled depth and stencil are never kept past the pass.
Attachment::StoreAction DepthStoreFor(const RenderSurfaceMetal& surface) {
    return surface.storeAction == RenderSurfaceMetal::kStoreDiscard || surface.samples > 1 ? Attachment::kStoreDontCare
                                                                                          : Attachment::kStoreStore;
}

// The two bytes are hints for a single pass. Clearing them once read keeps a discard meant for one
// pass from reaching a later one.
void ResetActionBytes(RenderSurfaceMetal& surface) {
    surface.loadAction = 0;
    surface.storeAction = 0;
}

// The plain fields, texture ID through the externally-owned flag, and both textures.
void CopySurface(RenderSurfaceMetal& to, const RenderSurfaceMetal* from) {
    // Null leaves the record as it was, so a missing surface keeps the earlier one.
    if (from != nullptr)
        to = *from;
}

} // namespace

MetalFrameState& GetMetalFrameState() {
    static MetalFrameState state;
    return state;
}

bool MetalFrameState::LookUpClasses(const MetalFrameworkBundle& bundle) {
    bool all = true;
    for (int i = 0; i < kClassCount; ++i) {
        classes[i] = bundle.ClassNamed(kClassNames[i]);
        // The loop does not stop at a miss: every slot is filled, and a failed look-up leaves null
        // just where a class is missing.
        all = all && classes[i] != nullptr;
    }
    return all;
}

void MetalFrameState::EndRenderPass() {
    // In kTargetsSet there is nothing to end, and returning here keeps the new targets for the
    // pass still to come.
    if (passState != kPassOpen)
        return;
    // The encoder has to end before the mipmaps are made, as a command buffer allows one active
    // encoder at a time.
    if (encoder != nullptr)
        encoder->EndEncoding();
    encoder = nullptr;
    // Reads colour 0, so it runs before the targets are dropped below.
    GenerateTargetMipmaps();
    passState = kPassClosed;
    targets.colors[0] = nullptr;
    targets.depth = nullptr;
}

void MetalFrameState::GenerateTargetMipmaps() {
    const RenderSurfaceMetal* color = targets.colors[0];
    constexpr uint32_t kAutoMipmaps = RenderSurfaceMetal::kFlagMipmapped | RenderSurfaceMetal::kFlagAutoMipmaps;
    // Both flags have to be set; a surface with kFlagMipmapped alone keeps whatever its levels
    // hold.
    if (color == nullptr || color->texture == nullptr || (color->flags & kAutoMipmaps) != kAutoMipmaps ||
        commandBuffer == nullptr)
        return;
    if (std::shared_ptr<MetalBlitCommandEncoder> blit = commandBuffer->NewBlitCommandEncoder()) {
        blit->GenerateMipmaps(color->texture);
        blit->EndEncoding();
    }
}

void MetalFrameState::EndEncoderForCopy() {
    for (RenderSurfaceMetal* target : {targets.colors[0], targets.depth})
        if (target != nullptr)
            ResetActionBytes(*target);
    if (encoder != nullptr)
        encoder->EndEncoding();
    encoder = nullptr;
}

void MetalFrameState::SetRenderTargetsState(const Targets& newTargets) {
    // Comes before the assignment because ending the old pass still reads the old colour 0.
    EndRenderPass();
    targets = newTargets;
    const RenderSurfaceMetal* color = targets.colors[0];
    // The size of the chosen mip level: a 1024 by 512 target at level 2 gives 256 by 128.
    const int32_t width = color != nullptr ? color->width >> targets.mipLevel : 0;
    const int32_t height = color != nullptr ? color->height >> targets.mipLevel : 0;
    // Only stored, as no encoder is open; OpenRenderPass sends both. This replaces earlier
    // rectangles, so a caller wanting its own sets it after the targets.
    viewport = {0, 0, width, height};
    scissor = viewport;
    passState = kTargetsSet;
}

// Clearing is chosen per attachment: with clearFlags 5 (kClearColor and kClearStencil) colour and
// stencil are cleared, while depth follows its load byte. Stencil comes before depth in the
// parameters, the reverse of ClearTargets.
void MetalFrameState::OpenRenderPass(uint32_t clearFlags, const ColorRGBAf& clearColor, int32_t clearStencil,
                                     float clearDepth) {
    MetalRenderPassDescriptor descriptor;
    const uint32_t face = static_cast<uint32_t>(targets.cubeFace);
    // A gap is skipped without closing up: with colours 0 and 2 set and colorCount 3, colour 2
    // still lands in attachment 2.
    for (int32_t i = 0; i < targets.colorCount && i < kMaxColorTargets; ++i) {
        RenderSurfaceMetal* surface = targets.colors[i];
        if (surface == nullptr || surface->texture == nullptr)
            continue;
        MetalRenderPassColorAttachment& attachment = descriptor.colorAttachments[i];
        attachment.texture = surface->texture;
        attachment.slice = face;
        attachment.level = static_cast<uint32_t>(targets.mipLevel);
        attachment.clearColor = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
        attachment.loadAction = LoadActionFor(*surface, (clearFlags & kClearColor) != 0);
        SetColorStore(attachment, *surface);
        // Has to follow the load and store choices above, which read these bytes.
        ResetActionBytes(*surface);
    }
    if (RenderSurfaceMetal* depth = targets.depth) {
        if (depth->texture != nullptr) {
            MetalRenderPassDepthAttachment& attachment = descriptor.depthAttachment;
            attachment.texture = depth->texture;
            attachment.slice = face;
            attachment.clearDepth = clearDepth;
            attachment.loadAction = LoadActionFor(*depth, (clearFlags & kClearDepth) != 0);
            attachment.storeAction = DepthStoreFor(*depth);
        }
        if (depth->secondTexture != nullptr) {
            MetalRenderPassStencilAttachment& attachment = descriptor.stencilAttachment;
            attachment.texture = depth->secondTexture;
            attachment.slice = face;
            attachment.clearStencil = static_cast<uint32_t>(clearStencil);
            attachment.loadAction = LoadActionFor(*depth, (clearFlags & kClearStencil) != 0);
            attachment.storeAction = DepthStoreFor(*depth);
        }
        // Depth and stencil share one pair of bytes, so it is cleared after both have read it.
        ResetActionBytes(*depth);
    }
    // Without a command buffer the pass still counts as open but has a null encoder, which is why
    // the Apply methods and EndRenderPass test for one.
    encoder = commandBuffer != nullptr ? commandBuffer->NewRenderCommandEncoder(descriptor) : nullptr;
    passState = kPassOpen;
    // A new encoder inherits no state from the last, so the stored rectangles are sent again.
    ApplyViewport();
    ApplyScissor();
}

void MetalFrameState::EnsureRenderPass() {
    if (passState == kPassOpen)
        return;
    // A closed pass nulled its targets; drawing on must not open a pass on nothing.
    if (passState == kPassClosed)
        TargetBackBuffer();
    // Flags 0 ask for no clear, so the colour, stencil and depth values here have no effect.
    OpenRenderPass(0, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 0, 1.0f);
}

void MetalFrameState::TargetBackBuffer() {
    static bool s_Logged = false;
    if (!s_Logged) {
        s_Logged = true;
        PrintfConsoleWarning("Metal: drawing after the render pass ended without new targets; drawing into the "
                             "back buffer\n");
    }
    TargetSurfaces(&backBufferColor, &backBufferDepth);
}

void MetalFrameState::TargetSurfaces(RenderSurfaceMetal* color, RenderSurfaceMetal* depth) {
    if (owner != nullptr) {
        RenderSurfaceHandle colorHandle = RenderSurfaceMetal::HandleOf(color);
        owner->SetRenderTargets(1, &colorHandle, RenderSurfaceMetal::HandleOf(depth), 0, 0);
        return;
    }
    Targets single;
    single.colors[0] = color;
    single.depth = depth;
    single.colorCount = 1;
    SetRenderTargetsState(single);
}

void MetalFrameState::ForgetSurface(const RenderSurfaceMetal* surface) {
    if (surface == nullptr)
        return;
    // Ends the pass while the surface is still whole, since making mipmaps may read it. With no
    // pass open this does nothing, so the pointers are still cleared below.
    if (targets.colors[0] == surface || targets.depth == surface)
        EndRenderPass();
    for (RenderSurfaceMetal*& color : targets.colors)
        if (color == surface)
            color = nullptr;
    if (targets.depth == surface)
        targets.depth = nullptr;
}

void MetalFrameState::ClearTargets(uint32_t clearFlags, const ColorRGBAf& clearColor, float clearDepth,
                                   int32_t clearStencil) {
    // Before a pass begins, a clear needs no drawing: it becomes the load actions of the pass
    // opened here. Load actions apply only at a pass's start, so in the other states the hook, if
    // installed, draws the clear.
    if (passState == kTargetsSet) {
        OpenRenderPass(clearFlags, clearColor, clearStencil, clearDepth);
        return;
    }
    if (const auto clearWithQuad = GetMetalDeviceHooks().clearWithQuad)
        clearWithQuad(clearFlags, clearColor, clearDepth);
}

void MetalFrameState::SetViewportState(const std::array<int32_t, 4>& rect) {
    // Kept even when no pass is open, for the next OpenRenderPass to send.
    viewport = rect;
    if (passState == kPassOpen)
        ApplyViewport();
}

void MetalFrameState::ApplyViewport() {
    if (encoder != nullptr)
        encoder->SetViewport({static_cast<double>(viewport[0]), static_cast<double>(viewport[1]),
                              static_cast<double>(viewport[2]), static_cast<double>(viewport[3]), 0.0, 1.0});
}

void MetalFrameState::SetScissorState(const std::array<int32_t, 4>& rect) {
    scissor = rect;
    if (passState == kPassOpen)
        ApplyScissor();
}

void MetalFrameState::ApplyScissor() {
    // The casts are to unsigned, so the stored rectangle has to be non-negative.
    if (encoder != nullptr)
        encoder->SetScissorRect({static_cast<uint32_t>(scissor[0]), static_cast<uint32_t>(scissor[1]),
                                 static_cast<uint32_t>(scissor[2]), static_cast<uint32_t>(scissor[3])});
}

// Colour 0's own size, without the mip shift the targets' viewport has.
void MetalFrameState::DisableScissorState() {
    const RenderSurfaceMetal* color = targets.colors[0];
    SetScissorState({0, 0, color != nullptr ? color->width : 0, color != nullptr ? color->height : 0});
}

void MetalFrameState::BeginMetalFrame() {
    if (const auto commandQueue = GetMetalDeviceHooks().commandQueue)
        queue = commandQueue();
    // A buffer nobody has taken is kept, so a second call does not lose recorded work.
    if (commandBuffer == nullptr && queue != nullptr)
        commandBuffer = queue->NewCommandBuffer();
}

void MetalFrameState::StartFrame(RenderSurfaceHandle colorSurface, RenderSurfaceHandle depthSurface,
                                 int32_t frameNumber) {
    BeginMetalFrame();
    // Copies whole records, load bytes included, so it has to come before the discards set below.
    SetBackBufferSurfaces(colorSurface, depthSurface);
    backBufferColor.loadAction = RenderSurfaceMetal::kLoadDiscard;
    backBufferDepth.loadAction = RenderSurfaceMetal::kLoadDiscard;
    TargetSurfaces(&backBufferColor, &backBufferDepth);
    if (owner != nullptr)
        owner->SetFrameNumber(frameNumber);
    else
        frame = frameNumber;
}

void MetalFrameState::SetBackBufferSurfaces(RenderSurfaceHandle colorSurface, RenderSurfaceHandle depthSurface) {
    // The records are copied into members because targets holds pointers to them; those addresses
    // stay the same from frame to frame.
    CopySurface(backBufferColor, RenderSurfaceMetal::FromHandle(colorSurface));
    CopySurface(backBufferDepth, RenderSurfaceMetal::FromHandle(depthSurface));
}

std::shared_ptr<MetalCommandBuffer> MetalFrameState::TakeCommandBuffer() {
    // The move leaves the member null, which is what makes the next BeginMetalFrame create a new
    // buffer.
    return std::move(commandBuffer);
}

void MetalFrameState::FrameCompleted(int32_t frameNumber) {
    // The release order lets a thread that loads the number with acquire also see what the worker
    // wrote before it.
    completedFrame.store(frameNumber, std::memory_order_release);
}

} // namespace Orvex
