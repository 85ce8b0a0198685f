// Classes/Orvex/OrvexDisplaySurfaceGLES.h
#pragma once
#include "Classes/Orvex/OrvexDisplaySurface.h"

namespace Orvex {

class EglContext;
class Layer;

// What the GL of the selected API can do for every surface; filled once by InitRenderingGLES.
struct GLESCapabilities {
    bool discardSupported;
    bool msaaSupported;
    bool packedDepthStencilSupported;
};
const GLESCapabilities& GetGLESCapabilities();

// Once, after the graphics device exists and before the first surface is made; a selected API
// other than OpenGL ES 2 or 3 stops the program.
void InitRenderingGLES();

// Gives the bound renderbuffer storage of the layer's pixel size and format; the release detaches
// it again.
bool RenderbufferStorageFromLayer(EglContext* context, Layer* layer);
void ReleaseRenderbufferStorage(EglContext* context);

// The surface's GL objects. Each create first destroys what it replaces and leaves the other
// objects alone; the engine handles are updated in place. Destroying what was never made is a
// no-op. All run on the main thread inside the surface's context.
void CreateSystemBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void DestroySystemBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void CreateTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void DestroyTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface);
// Once engine handles exist, they are moved onto the new depth buffer as well.
void CreateDepthBufferGLES(OrvexDisplaySurfaceGLES* surface);
void DestroyDepthBufferGLES(OrvexDisplaySurfaceGLES* surface);
void CreateEngineBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void DestroyEngineBuffersGLES(OrvexDisplaySurfaceGLES* surface);

// End of a display's frame: resolve, the render delegate's frame-resolved notice, the scale onto the
// screen buffer (drawn in mainContext, the main display's, where the engine's device renders) and
// the discards.
void PreparePresentGLES(OrvexDisplaySurfaceGLES* surface, EglContext* mainContext);
void PresentGLES(OrvexDisplaySurfaceGLES* surface);

// Frame hooks: before the player loop runs a frame the main display's engine buffers become the
// render target; the others have nothing to do under OpenGL ES.
void PrepareFrameRenderingGLES(OrvexDisplaySurfaceGLES* mainSurface);
void StartFrameRenderingGLES(OrvexDisplaySurfaceGLES* surface);
void EndFrameRenderingGLES(OrvexDisplaySurfaceGLES* surface);
void TeardownFrameRenderingGLES();

} // namespace Orvex
