// Runtime/GfxDevice/GLES/RenderSurfaceFormatsGLES30.h
#pragma once
// The OpenGL ES 3.0 device's render-surface formats: engine render-texture and depth codes as
// sized GL internal formats, and the format/type pair that defines an image of one without data.
#include <cstdint>

namespace Orvex {

// RenderTextureFormat code to internal format; the depth codes (1, 3) give 0, codes past 19
// GL_RGBA8.
uint32_t GetColorInternalFormatGLES30(int32_t renderTextureFormat);
// DepthBufferFormat code (0 none, 1 16-bit, 2 24-bit) to a depth texture's internal format, 0
// for none and unknown codes.
uint32_t GetDepthTextureInternalFormatGLES30(int32_t depthFormat);
// The same for a renderbuffer, which always carries an 8-bit stencil (code 0 is stencil alone).
uint32_t GetDepthBufferInternalFormatGLES30(int32_t depthFormat);

struct TransferFormatGLES30 {
    uint32_t format = 0;
    uint32_t type = 0;
};
// (0, 0) for an internal format outside the renderable and depth formats.
TransferFormatGLES30 GetTransferFormatGLES30(uint32_t internalFormat);

// The bound framebuffer's colour as one of GL_RGBA4, GL_RGB5_A1, GL_RGB565, GL_RGB8, GL_RGBA8,
// from its channel bits; 0 for any other layout.
uint32_t GetBoundFramebufferColorFormatGLES30();

} // namespace Orvex
