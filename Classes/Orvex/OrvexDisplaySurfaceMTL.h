// Classes/Orvex/OrvexDisplaySurfaceMTL.h
#pragma once
#include "Classes/Orvex/OrvexDisplaySurface.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class MetalCommandQueue;
class MetalDevice;
class MetalDrawable;
class MetalLayer;
class MetalTexture;

// The Metal form: the view's layer, the device and its queue, and the textures the display
// renders through. The screen image is the layer's drawable, fetched anew each frame and held only
// from the start to the end of that frame. Fields hold strong references; each release empties one.
struct OrvexDisplaySurfaceMTL : OrvexDisplaySurfaceBase {
    MetalLayer* layer;
    const MetalDevice* device;
    // Made by the display connection when it initialises rendering.
    std::shared_ptr<MetalCommandQueue> commandQueue;
    std::shared_ptr<MetalDrawable> drawable;
    std::shared_ptr<MetalTexture> systemColorRB;
    std::shared_ptr<MetalTexture> targetColorRT;
    std::shared_ptr<MetalTexture> targetAAColorRT;
    std::shared_ptr<MetalTexture> depthRB;
    std::shared_ptr<MetalTexture> stencilRB;
    // Always 80, BGRA 8-bit.
    uint32_t colorFormat;
    uint32_t reserved;
};

// Under Metal the colour is always BGRA 8-bit and the depth 32-bit float with a separate 8-bit
// stencil, whatever the surface's format flags say. Each create first releases what it replaces.
void CreateSystemBuffersMTL(OrvexDisplaySurfaceMTL* surface);
void DestroySystemBuffersMTL(OrvexDisplaySurfaceMTL* surface);
void CreateTargetBuffersMTL(OrvexDisplaySurfaceMTL* surface);
void DestroyTargetBuffersMTL(OrvexDisplaySurfaceMTL* surface);
void CreateDepthBuffersMTL(OrvexDisplaySurfaceMTL* surface);
void DestroyDepthBuffersMTL(OrvexDisplaySurfaceMTL* surface);
void CreateEngineBuffersMTL(OrvexDisplaySurfaceMTL* surface);
void DestroyEngineBuffersMTL(OrvexDisplaySurfaceMTL* surface);

// End of a display's frame: the screenshot, the scale onto the drawable and then the render
// delegate's frame-resolved notice. The engine colour surface resolves by itself and nothing is
// discarded.
void PreparePresentMTL(OrvexDisplaySurfaceMTL* surface);
// Schedules the drawable's presentation on the frame's command buffer.
void PresentMTL(OrvexDisplaySurfaceMTL* surface);

// Frame hooks: the frame number advances and the device's frame begins on the main display; each
// display takes its drawable at the start and lets go of it at the end; the frame's command buffer
// is committed last, reporting its number when the GPU is done.
void PrepareFrameRenderingMTL(OrvexDisplaySurfaceMTL* mainSurface);
void StartFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface);
void EndFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface);
void TeardownFrameRenderingMTL();

// The number the last prepared frame was given.
uint32_t GetFrameCounterMTL();

} // namespace Orvex
