/*
 * Lets the application shell supply surfaces and drive frames on the Metal device through plain
 * functions over the shared MetalFrameState. Surfaces travel as opaque handles to heap records,
 * which the Create functions make or refill and DestroyEngineSurfaceMTL deletes. In a frame,
 * BeginEngineFrameMTL sets the queue, back buffers and number, drawing follows, and
 * TakeCommandBufferMTL hands the recorded work to the shell. The shell later reports the frame's
 * completion by number, which GetLastCompletedFrameMTL reads back.
 */
#include "Runtime/GfxDevice/Metal/EngineSurfaceEntryPointsMTL.h"

#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace Orvex {
namespace {

// The shell's own pair behind the device's back-buffer records.
RenderSurfaceHandle s_ShellBackBufferColor = nullptr;
RenderSurfaceHandle s_ShellBackBufferDepth = nullptr;

// Refilling an existing record keeps its handle valid wherever it is already held. A new record
// belongs to whoever receives the handle, until it is destroyed.
RenderSurfaceMetal& SurfaceFor(RenderSurfaceHandle existing) {
    RenderSurfaceMetal* surface = RenderSurfaceMetal::FromHandle(existing);
    return surface != nullptr ? *surface : *new RenderSurfaceMetal();
}

// Writes the same fields for new and reused records, so nothing of an earlier description survives
// in them. Samples are forced into range: 0 becomes 1 and 8 becomes 4.
RenderSurfaceHandle FillSurface(RenderSurfaceHandle existing, bool color, std::shared_ptr<MetalTexture> texture,
                                std::shared_ptr<MetalTexture> secondTexture,
                                const RenderSurfaceMetal::Description& description) {
    RenderSurfaceMetal& surface = SurfaceFor(existing);
    surface.color = color ? 1 : 0;
    surface.width = static_cast<int32_t>(description.width);
    surface.height = static_cast<int32_t>(description.height);
    surface.samples = std::clamp(description.samples, 1, 4);
    surface.externallyOwned = description.backBuffer ? 1 : 0;
    surface.flags = description.backBuffer ? RenderSurfaceMetal::kFlagNoStorage : 0;
    // Assigning releases the record's hold on any earlier texture.
    surface.texture = std::move(texture);
    // The resolve texture of a colour surface, or the stencil texture of a depth surface.
    surface.secondTexture = std::move(secondTexture);
    return surface.ToHandle();
}

} // namespace

RenderSurfaceHandle CreateEngineColorSurfaceMTL(RenderSurfaceHandle existing, std::shared_ptr<MetalTexture> texture,
                                                std::shared_ptr<MetalTexture> resolveTexture,
                                                const RenderSurfaceMetal::Description& description) {
    return FillSurface(existing, true, std::move(texture), std::move(resolveTexture), description);
}

RenderSurfaceHandle CreateEngineDepthSurfaceMTL(RenderSurfaceHandle existing, std::shared_ptr<MetalTexture> depth,
                                                std::shared_ptr<MetalTexture> stencil,
                                                const RenderSurfaceMetal::Description& description) {
    return FillSurface(existing, false, std::move(depth), std::move(stencil), description);
}

// Given an existing handle, this drops the record's textures while the handle and the described
// size remain usable.
RenderSurfaceHandle CreateEmptyEngineSurfaceMTL(RenderSurfaceHandle existing, bool color,
                                                const RenderSurfaceMetal::Description& description) {
    return FillSurface(existing, color, nullptr, nullptr, description);
}

// The frame state and the shell's pair must let go of the record before it is deleted, or they
// would keep a dangling pointer. The handle is invalid afterwards.
void DestroyEngineSurfaceMTL(RenderSurfaceHandle surface) {
    RenderSurfaceMetal* record = RenderSurfaceMetal::FromHandle(surface);
    GetMetalFrameState().ForgetSurface(record);
    for (RenderSurfaceHandle* held : {&s_ShellBackBufferColor, &s_ShellBackBufferDepth})
        if (*held == surface)
            *held = nullptr;
    delete record;
}

void SetBackBufferSurfacesMTL(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    s_ShellBackBufferColor = color;
    s_ShellBackBufferDepth = depth;
    GetMetalFrameState().SetBackBufferSurfaces(color, depth);
}

void SetRenderTargetMTL(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    GetMetalFrameState().TargetSurfaces(RenderSurfaceMetal::FromHandle(color), RenderSurfaceMetal::FromHandle(depth));
}

// Reads the shell's own pair, so it answers what was last set here or at the start of a frame,
// with null for a surface destroyed since.
void GetBackBufferSurfacesMTL(RenderSurfaceHandle& color, RenderSurfaceHandle& depth) {
    color = s_ShellBackBufferColor;
    depth = s_ShellBackBufferDepth;
}

// Reports only the first colour target, even when more are bound.
void GetRenderTargetMTL(RenderSurfaceHandle& color, RenderSurfaceHandle& depth) {
    const MetalFrameState::Targets& targets = GetMetalFrameState().targets;
    color = RenderSurfaceMetal::HandleOf(targets.colors[0]);
    depth = RenderSurfaceMetal::HandleOf(targets.depth);
}

// Scales on the CPU by picking the nearest lower source pixel. The target size limits the region
// read from the texture, and the system size limits the region written. Both textures need the
// same bytes per pixel, since the destination's size is used for each copy.
void BlitToSystemBufferMTL(const MetalTexture& texture, uint32_t targetWidth, uint32_t targetHeight,
                           uint32_t systemWidth, uint32_t systemHeight) {
    MetalFrameState& state = GetMetalFrameState();
    const RenderSurfaceMetal* target = state.targets.colors[0];
    if (target == nullptr || target->texture == nullptr || targetWidth == 0 || targetHeight == 0)
        return;
    state.EnsureRenderPass();
    MetalTexture& destination = *target->texture;
    const uint32_t width = std::min(systemWidth, destination.GetWidth());
    const uint32_t height = std::min(systemHeight, destination.GetHeight());
    const uint32_t sourceWidth = std::min(targetWidth, texture.GetWidth());
    const uint32_t sourceHeight = std::min(targetHeight, texture.GetHeight());
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            std::memcpy(destination.GetPixel(x, y),
                        texture.GetPixel(x * sourceWidth / width, y * sourceHeight / height),
                        destination.GetBytesPerPixel());
    state.EndRenderPass();
}

void BeginEngineFrameMTL(MetalCommandQueue& queue, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                         uint32_t frameNumber) {
    s_ShellBackBufferColor = color;
    s_ShellBackBufferDepth = depth;
    MetalFrameState& state = GetMetalFrameState();
    // Kept by address, so the queue must outlive its use by the frame state. It is set first so
    // that it is in place when the frame starts.
    state.queue = &queue;
    state.StartFrame(color, depth, static_cast<int32_t>(frameNumber));
}

std::shared_ptr<MetalCommandBuffer> TakeCommandBufferMTL() {
    return GetMetalFrameState().TakeCommandBuffer();
}

// Only lends the buffer; to share ownership of it, use TakeCommandBufferMTL.
MetalCommandBuffer* CurrentCommandBufferMTL() {
    return GetMetalFrameState().GetCurrentCommandBuffer();
}

void EngineFrameCompletedMTL(uint32_t frameNumber) {
    GfxDeviceMetal::SetCompletedFrameNumber(static_cast<int32_t>(frameNumber));
}

// The acquire load, paired with a release store, lets a caller that sees a frame number also see
// what was written before it was published.
uint32_t GetLastCompletedFrameMTL() {
    return static_cast<uint32_t>(GetMetalFrameState().completedFrame.load(std::memory_order_acquire));
}

} // namespace Orvex
