// Runtime/GfxDevice/Metal/MetalFrameState.h
#pragma once
#include "Runtime/GfxDevice/Metal/MetalBuffers.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace Orvex {

class GfxDeviceMetal;
class MetalCommandBuffer;
class MetalCommandQueue;
class MetalDevice;
class MetalFrameworkBundle;
class MetalRenderCommandEncoder;
struct ColorRGBAf;
struct MetalClass;

// The objects of the frame being recorded, shared by every part of the Metal device: the Metal
// device and queue, the frame's command buffer, the open pass's encoder with its targets, viewport
// and scissor, and the back-buffer records the shell fills each frame. A pass opens lazily at the
// first draw or clear and closes when targets change, the frame is presented or pixels are read.
// Main thread only, but the completed frame number, which arrives from the queue's worker.
struct MetalFrameState {
    // The descriptor classes, looked up by name in this order.
    enum ClassIndex {
        kDepthStencilDescriptor,
        kStencilDescriptor,
        kRenderPipelineDescriptor,
        kRenderPipelineColorAttachmentDescriptor,
        kRenderPassDescriptor,
        kRenderPassAttachmentDescriptor,
        kRenderPassColorAttachmentDescriptor,
        kRenderPassDepthAttachmentDescriptor,
        kRenderPassStencilAttachmentDescriptor,
        kSamplerDescriptor,
        kVertexDescriptor,
        kVertexAttributeDescriptor,
        kVertexBufferLayoutDescriptor,
        kTextureDescriptor,
        kClassCount
    };
    enum PassState : int32_t { kTargetsSet = 0, kPassOpen = 1, kPassClosed = 2 };
    static constexpr int32_t kMaxColorTargets = 4;
    static constexpr uint32_t kClearColor = 1;
    static constexpr uint32_t kClearDepth = 2;
    static constexpr uint32_t kClearStencil = 4;

    struct Targets {
        std::array<RenderSurfaceMetal*, kMaxColorTargets> colors{};
        RenderSurfaceMetal* depth = nullptr;
        int32_t colorCount = 0;
        int32_t mipLevel = 0;
        int32_t cubeFace = 0;
    };

    const MetalDevice* device = nullptr;
    // The device that renders; StartFrame sets its targets and frame number.
    GfxDeviceMetal* owner = nullptr;
    MetalCommandQueue* queue = nullptr;
    std::shared_ptr<MetalCommandBuffer> commandBuffer;
    std::shared_ptr<MetalRenderCommandEncoder> encoder;
    std::array<const MetalClass*, kClassCount> classes{};
    std::atomic<int32_t> completedFrame{0};
    int32_t frame = 0;
    std::array<MetalRingEntry, 3> indexRing;
    MetalRingEntry* currentIndexRing = nullptr;
    Targets targets;
    std::array<int32_t, 4> viewport{};
    std::array<int32_t, 4> scissor{};
    PassState passState = kTargetsSet;
    RenderSurfaceMetal backBufferColor;
    RenderSurfaceMetal backBufferDepth;

    // False when a class is missing from the bundle.
    bool LookUpClasses(const MetalFrameworkBundle& bundle);

    // Pass control.
    void EndRenderPass();
    void SetRenderTargetsState(const Targets& newTargets);
    void OpenRenderPass(uint32_t clearFlags, const ColorRGBAf& clearColor, int32_t clearStencil, float clearDepth);
    void EnsureRenderPass();
    void ClearTargets(uint32_t clearFlags, const ColorRGBAf& clearColor, float clearDepth, int32_t clearStencil);
    void SetViewportState(const std::array<int32_t, 4>& rect);
    void ApplyViewport();
    void SetScissorState(const std::array<int32_t, 4>& rect);
    void DisableScissorState();

    // Frame control.
    void BeginMetalFrame();
    void StartFrame(RenderSurfaceHandle colorSurface, RenderSurfaceHandle depthSurface, int32_t frameNumber);
    void SetBackBufferSurfaces(RenderSurfaceHandle colorSurface, RenderSurfaceHandle depthSurface);
    std::shared_ptr<MetalCommandBuffer> TakeCommandBuffer();
    // From the queue's worker.
    void FrameCompleted(int32_t frameNumber);
    MetalCommandBuffer* GetCurrentCommandBuffer() const { return commandBuffer.get(); }
    // The open encoder ends for a copy or a readback; the targets stay and load their contents when
    // the next pass opens.
    void EndEncoderForCopy();
    // Colour target 0's mip chain is made again where it asks for automatic mipmaps.
    void GenerateTargetMipmaps();
    // A surface about to go: its pass ends and the targets forget it.
    void ForgetSurface(const RenderSurfaceMetal* surface);
    // One colour target, level 0, face 0, through the device when there is one, so that its own
    // record of the targets follows.
    void TargetSurfaces(RenderSurfaceMetal* color, RenderSurfaceMetal* depth);

private:
    void ApplyScissor();
    void TargetBackBuffer();
};

// The process's one frame state.
MetalFrameState& GetMetalFrameState();

} // namespace Orvex
