// Runtime/Platform/Screen/EngineSurfaceEntryPointsMTL.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Platform/Screen/EngineSurfaceMTL.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class MetalCommandBuffer;
class MetalCommandQueue;
class MetalTexture;

// How the shell's Metal surfaces make and drive the engine's render surfaces and frames. The
// surfaces are EngineSurfaceMTL records; the frame state (back buffer, render target, the frame's
// command buffer, the last completed frame) is the process's, on the main thread but for the
// completion, which arrives from the command queue's worker.

// Each updates the existing handle in place, or makes a new one when it is null.
RenderSurfaceHandle CreateEngineColorSurfaceMTL(RenderSurfaceHandle existing, std::shared_ptr<MetalTexture> texture,
                                                std::shared_ptr<MetalTexture> resolveTexture,
                                                const EngineSurfaceMTL::Description& description);
RenderSurfaceHandle CreateEngineDepthSurfaceMTL(RenderSurfaceHandle existing, std::shared_ptr<MetalTexture> depth,
                                                std::shared_ptr<MetalTexture> stencil,
                                                const EngineSurfaceMTL::Description& description);
// A surface without textures, reset in place when a handle is given.
RenderSurfaceHandle CreateEmptyEngineSurfaceMTL(RenderSurfaceHandle existing, bool color,
                                                const EngineSurfaceMTL::Description& description);
void DestroyEngineSurfaceMTL(RenderSurfaceHandle surface);

void SetBackBufferSurfacesMTL(RenderSurfaceHandle color, RenderSurfaceHandle depth);
void SetRenderTargetMTL(RenderSurfaceHandle color, RenderSurfaceHandle depth);
void GetBackBufferSurfacesMTL(RenderSurfaceHandle& color, RenderSurfaceHandle& depth);
void GetRenderTargetMTL(RenderSurfaceHandle& color, RenderSurfaceHandle& depth);
// Draws the texture over the whole current render target's colour texture, nearest sample.
void BlitToSystemBufferMTL(const MetalTexture& texture, uint32_t targetWidth, uint32_t targetHeight,
                           uint32_t systemWidth, uint32_t systemHeight);

// The pair becomes the back buffer and the render target, and the frame gets its command buffer
// from the queue unless it still holds one.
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
