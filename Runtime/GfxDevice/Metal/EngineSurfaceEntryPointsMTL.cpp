#include "Runtime/Platform/Screen/EngineSurfaceEntryPointsMTL.h"

#include "Platform/Metal/MetalCommandBuffer.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalTexture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <initializer_list>

namespace Orvex {
namespace {

struct FrameStateMTL {
    RenderSurfaceHandle backBufferColor = nullptr;
    RenderSurfaceHandle backBufferDepth = nullptr;
    RenderSurfaceHandle renderTargetColor = nullptr;
    RenderSurfaceHandle renderTargetDepth = nullptr;
    std::shared_ptr<MetalCommandBuffer> commandBuffer;
};

FrameStateMTL s_Frame;
std::atomic<uint32_t> s_LastCompletedFrame{0};

EngineSurfaceMTL& SurfaceFor(RenderSurfaceHandle existing) {
    EngineSurfaceMTL* surface = EngineSurfaceMTL::FromHandle(existing);
    return surface != nullptr ? *surface : *new EngineSurfaceMTL();
}

RenderSurfaceHandle FillSurface(RenderSurfaceHandle existing, bool color, std::shared_ptr<MetalTexture> texture,
                                std::shared_ptr<MetalTexture> secondTexture,
                                const EngineSurfaceMTL::Description& description) {
    EngineSurfaceMTL& surface = SurfaceFor(existing);
    surface.color = color;
    surface.texture = std::move(texture);
    surface.secondTexture = std::move(secondTexture);
    surface.description = description;
    return surface.ToHandle();
}

} // namespace

RenderSurfaceHandle CreateEngineColorSurfaceMTL(RenderSurfaceHandle existing, std::shared_ptr<MetalTexture> texture,
                                                std::shared_ptr<MetalTexture> resolveTexture,
                                                const EngineSurfaceMTL::Description& description) {
    return FillSurface(existing, true, std::move(texture), std::move(resolveTexture), description);
}

RenderSurfaceHandle CreateEngineDepthSurfaceMTL(RenderSurfaceHandle existing, std::shared_ptr<MetalTexture> depth,
                                                std::shared_ptr<MetalTexture> stencil,
                                                const EngineSurfaceMTL::Description& description) {
    return FillSurface(existing, false, std::move(depth), std::move(stencil), description);
}

RenderSurfaceHandle CreateEmptyEngineSurfaceMTL(RenderSurfaceHandle existing, bool color,
                                                const EngineSurfaceMTL::Description& description) {
    return FillSurface(existing, color, nullptr, nullptr, description);
}

void DestroyEngineSurfaceMTL(RenderSurfaceHandle surface) {
    for (RenderSurfaceHandle* held : {&s_Frame.backBufferColor, &s_Frame.backBufferDepth, &s_Frame.renderTargetColor,
                                      &s_Frame.renderTargetDepth})
        if (*held == surface)
            *held = nullptr;
    delete EngineSurfaceMTL::FromHandle(surface);
}

void SetBackBufferSurfacesMTL(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    s_Frame.backBufferColor = color;
    s_Frame.backBufferDepth = depth;
}

void SetRenderTargetMTL(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    s_Frame.renderTargetColor = color;
    s_Frame.renderTargetDepth = depth;
}

void GetBackBufferSurfacesMTL(RenderSurfaceHandle& color, RenderSurfaceHandle& depth) {
    color = s_Frame.backBufferColor;
    depth = s_Frame.backBufferDepth;
}

void GetRenderTargetMTL(RenderSurfaceHandle& color, RenderSurfaceHandle& depth) {
    color = s_Frame.renderTargetColor;
    depth = s_Frame.renderTargetDepth;
}

void BlitToSystemBufferMTL(const MetalTexture& texture, uint32_t targetWidth, uint32_t targetHeight,
                           uint32_t systemWidth, uint32_t systemHeight) {
    const EngineSurfaceMTL* target = EngineSurfaceMTL::FromHandle(s_Frame.renderTargetColor);
    if (target == nullptr || target->texture == nullptr || targetWidth == 0 || targetHeight == 0)
        return;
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
}

void BeginEngineFrameMTL(MetalCommandQueue& queue, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                         uint32_t) {
    SetBackBufferSurfacesMTL(color, depth);
    SetRenderTargetMTL(color, depth);
    if (s_Frame.commandBuffer == nullptr)
        s_Frame.commandBuffer = queue.NewCommandBuffer();
}

std::shared_ptr<MetalCommandBuffer> TakeCommandBufferMTL() {
    return std::move(s_Frame.commandBuffer);
}

MetalCommandBuffer* CurrentCommandBufferMTL() {
    return s_Frame.commandBuffer.get();
}

void EngineFrameCompletedMTL(uint32_t frameNumber) {
    s_LastCompletedFrame.store(frameNumber, std::memory_order_release);
}

uint32_t GetLastCompletedFrameMTL() {
    return s_LastCompletedFrame.load(std::memory_order_acquire);
}

} // namespace Orvex
