// Runtime/GfxDevice/Metal/EngineSurfaceEntryPointsMTL.h
#pragma once
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class MetalCommandBuffer;
class MetalCommandQueue;
class MetalTexture;

// How the shell's Metal surfaces make and drive the engine's render surfaces and frames. The
// surfaces are RenderSurfaceMetal records; the frame is the Metal device's frame state, on the
// main thread but for the completion, which arrives from the command queue's worker.

// Each updates the existing handle in place, or makes a new one when it is null.
RenderSurfaceHandle CreateEngineColorSurfaceMTL(RenderSurfaceHandle existing, std::shared_ptr<MetalTexture> texture,
                                                std::shared_ptr<MetalTexture> resolveTexture,
                                                const RenderSurfaceMetal::Description& description);
RenderSurfaceHandle CreateEngineDepthSurfaceMTL(RenderSurfaceHandle existing, std::shared_ptr<MetalTexture> depth,
                                                std::shared_ptr<MetalTexture> stencil,
                                                const RenderSurfaceMetal::Description& description);
// A surface without textures, reset in place when a handle is given.
RenderSurfaceHandle CreateEmptyEngineSurfaceMTL(RenderSurfaceHandle existing, bool color,
                                                const RenderSurfaceMetal::Description& description);
// The frame forgets the surface first.
void DestroyEngineSurfaceMTL(RenderSurfaceHandle surface);

// The device's back-buffer records take the pair's fields and textures.
void SetBackBufferSurfacesMTL(RenderSurfaceHandle color, RenderSurfaceHandle depth);
// The pair becomes the render target.
void SetRenderTargetMTL(RenderSurfaceHandle color, RenderSurfaceHandle depth);
// The shell's pair last given as the back buffer.
void GetBackBufferSurfacesMTL(RenderSurfaceHandle& color, RenderSurfaceHandle& depth);
void GetRenderTargetMTL(RenderSurfaceHandle& color, RenderSurfaceHandle& depth);
// Draws the texture over the whole current render target's colour texture, nearest sample, and
// ends the pass: it is the frame's last drawing.
void BlitToSystemBufferMTL(const MetalTexture& texture, uint32_t targetWidth, uint32_t targetHeight,
                           uint32_t systemWidth, uint32_t systemHeight);

// The frame starts on the queue: it gets its command buffer unless it still holds one, the pair
// becomes the back buffer and the target, and the device takes the frame number.
void BeginEngineFrameMTL(MetalCommandQueue& queue, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                         uint32_t frameNumber);
// The frame's command buffer, which the device then forgets; null between frames.
std::shared_ptr<MetalCommandBuffer> TakeCommandBufferMTL();
// The same without taking it.
MetalCommandBuffer* CurrentCommandBufferMTL();
// The GPU has finished the frame; from the command queue's worker.
void EngineFrameCompletedMTL(uint32_t frameNumber);
// 0 before any frame completed.
uint32_t GetLastCompletedFrameMTL();

} // namespace Orvex
