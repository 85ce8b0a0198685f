// Classes/Orvex/OrvexDisplaySurface.h
#pragma once
#include "Classes/RenderingApiSelection.h"
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>

namespace Orvex {

class EglContext;
class Layer;
struct CVPixelBuffer;
struct CVTextureCache;
struct CVTextureCacheTexture;

// The head of every display's rendering surface record: the engine's surface handles, the sizes
// and the formats the buffers were made with.
struct OrvexDisplaySurfaceBase {
    RenderSurfaceHandle engineColorBuffer;
    RenderSurfaceHandle engineDepthBuffer;
    // Over the screen renderbuffer; only while a separate target or multisample buffer exists.
    RenderSurfaceHandle systemColorBuffer;
    RenderSurfaceHandle systemDepthBuffer;
    CVTextureCache* cvTextureCache;
    CVTextureCacheTexture* cvTextureCacheTexture;
    CVPixelBuffer* cvPixelBuffer;
    uint32_t targetWidth;
    uint32_t targetHeight;
    uint32_t systemWidth;
    uint32_t systemHeight;
    int32_t msaaSampleCount;
    int32_t useCVTextureCache;
    int32_t use32BitColor;
    int32_t use24BitDepth;
    int32_t captureEnabled;
    int32_t api;
};

// The OpenGL ES form: the display's context and the GL objects on its layer. Names are 0 for none.
struct OrvexDisplaySurfaceGLES : OrvexDisplaySurfaceBase {
    Layer* layer;
    EglContext* context;
    uint32_t systemFB;
    uint32_t systemColorRB;
    uint32_t targetFB;
    uint32_t targetColorRT;
    uint32_t msaaFB;
    uint32_t msaaColorRB;
    uint32_t depthRB;
    uint32_t colorFormat;
    uint32_t depthFormat;
};

// What a surface is made again with; a render size of 0 or less is the screen size.
struct RenderingSurfaceParams {
    int32_t msaaSampleCount;
    int32_t renderW;
    int32_t renderH;
    bool use32BitColor;
    bool use24BitDepth;
    bool useCVTextureCache;
};

} // namespace Orvex
