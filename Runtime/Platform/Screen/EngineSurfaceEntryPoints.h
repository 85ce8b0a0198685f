// Runtime/Platform/Screen/EngineSurfaceEntryPoints.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>

namespace Orvex {

// How the shell's rendering surfaces make and drive the engine's render surfaces over their GL
// objects. The API argument picks the OpenGL ES device: 1 or 2 the 2.0 device, any other the 3.0.

// Makes a colour surface over the texture or renderbuffer (the other is 0), or updates the
// existing handle in place.
RenderSurfaceHandle CreateEngineColorSurfaceGLES(int32_t api, RenderSurfaceHandle existing, uint32_t glTexture,
                                                 uint32_t glRenderbuffer, uint32_t width, uint32_t height,
                                                 bool use32BitColor, int32_t samples, bool backBuffer);
RenderSurfaceHandle CreateEngineDepthSurfaceGLES(int32_t api, RenderSurfaceHandle existing, uint32_t glTexture,
                                                 uint32_t glRenderbuffer, uint32_t width, uint32_t height,
                                                 bool use24BitDepth, int32_t samples, bool backBuffer);
void DestroyEngineColorSurfaceGLES(int32_t api, RenderSurfaceHandle surface);
void DestroyEngineDepthSurfaceGLES(int32_t api, RenderSurfaceHandle surface);
// The device binds the framebuffer whenever the pair becomes the render target.
void RegisterEngineFramebufferGLES(int32_t api, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                                   uint32_t framebuffer);
void SetRenderTargetGLES(int32_t api, RenderSurfaceHandle color, RenderSurfaceHandle depth);
// Draws the texture over the whole current render target.
void BlitToSystemBufferGLES(uint32_t glTexture, uint32_t targetWidth, uint32_t targetHeight, uint32_t systemWidth,
                            uint32_t systemHeight);
// The pair becomes the device's back buffer; its size becomes the rendering resolution.
void OrvexSetBackBuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth);

} // namespace Orvex
