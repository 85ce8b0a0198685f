// Classes/Orvex/CVTextureCache.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

class EglContext;

// Video frames and, on request, a display's off-screen target reach the GPU as BGRA pixel buffers
// wrapped by a texture cache of the selected API. Under OpenGL ES a cache texture is a GL texture
// of the cache's share group, filled from the buffer when it is made.

// A BGRA image in one aligned block, rows tightly packed; counted references, as the frame
// sampling keeps a frame's buffer while its texture is in use.
struct CVPixelBuffer {
    uint32_t width;
    uint32_t height;
    size_t bytesPerRow;
    uint8_t* baseAddress;
    uint32_t referenceCount;
};

struct CVTextureCache {
    EglContext* context;
    uint32_t flushCount;
};

struct CVTextureCacheTexture {
    EglContext* context;
    uint32_t glTexture;
};

// Null, with "Error at CVOpenGLESTextureCacheCreate: %d", without a context.
CVTextureCache* CreateTextureCache(EglContext* context);
void FlushTextureCache(CVTextureCache* cache);
void ReleaseTextureCache(CVTextureCache* cache);

// Null without a cache or a buffer; null, with "Error at CVOpenGLESTextureCacheCreateTextureFromImage:
// %d", when the size is not the buffer's or the upload fails.
CVTextureCacheTexture* CreateTextureFromImage(CVTextureCache* cache, CVPixelBuffer* pixelBuffer,
                                              uint32_t width, uint32_t height);
void ReleaseTextureCacheTexture(CVTextureCacheTexture* texture);

// The GPU texture: a GL name, or under Metal a texture object; asking for the other API's kind
// stops the program.
uint32_t GetGLTextureFromCVTextureCache(const CVTextureCacheTexture* texture);
void* GetMetalTextureFromCVTextureCache(const CVTextureCacheTexture* texture);
// The texture of the selected API as one handle.
uintptr_t GetTextureFromCVTextureCache(const CVTextureCacheTexture* texture);
bool IsTextureCacheTextureFlipped(const CVTextureCacheTexture* texture);

// Null for an empty size or one past 16384 pixels a side. The new buffer holds one reference.
CVPixelBuffer* CreatePixelBufferForTextureCache(uint32_t width, uint32_t height);
CVPixelBuffer* RetainPixelBuffer(CVPixelBuffer* pixelBuffer);
void ReleasePixelBuffer(CVPixelBuffer* pixelBuffer);

// Makes the buffer, hands it out, and wraps it in a texture of the cache.
CVTextureCacheTexture* CreateTextureCachePixelBuffer(CVTextureCache* cache, uint32_t width, uint32_t height,
                                                     CVPixelBuffer** pixelBuffer);

} // namespace Orvex
