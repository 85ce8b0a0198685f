/*
 * Makes BGRA pixel buffers in memory and copies them into GL textures, with plain structs and
 * manual ownership. A pixel buffer is reference counted and freed with its last reference, while a
 * cache and a cache texture are each freed by a single release. A texture keeps the context of its
 * cache, not the cache itself. The upload copies the pixels once, so later writes to the buffer do
 * not reach the texture.
 */
#include "Classes/Orvex/CVTextureCache.h"

#include "Classes/Orvex/GLContextScope.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/AssertionHandler.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace Orvex {
namespace {

constexpr uint32_t kMaxPixelBufferSide = 16384;
constexpr size_t kPixelBufferAlignment = 64;
// CoreVideo's code for an argument it cannot use.
constexpr int kInvalidArgument = -6661;

void ReportCreateTextureFailure(int code) {
    std::printf("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d", code);
}

// Uploads in the cache's context; the texture is seen by every context of its share group.
uint32_t UploadBGRA(EglContext* context, const CVPixelBuffer& pixelBuffer) {
    GLContextScope scope(context);
    // An error left pending by earlier work is not this upload's failure.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are width * 4 bytes with no padding, so an alignment of 4 reads them without gaps: 3
    // pixels take 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, static_cast<GLsizei>(pixelBuffer.width),
                 static_cast<GLsizei>(pixelBuffer.height), 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                 pixelBuffer.baseAddress);
    glBindTexture(GL_TEXTURE_2D, 0);
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return texture;
    // The name exists even when the upload failed, so it is deleted here. GL never generates the
    // name 0, which lets 0 stand for failure.
    glDeleteTextures(1, &texture);
    ReportCreateTextureFailure(static_cast<int>(error));
    return 0;
}

} // namespace

CVTextureCache* CreateTextureCache(EglContext* context) {
    if (context == nullptr) {
        std::printf("Error at CVOpenGLESTextureCacheCreate: %d", kInvalidArgument);
        return nullptr;
    }
    return new CVTextureCache{context, 0};
}

void FlushTextureCache(CVTextureCache* cache) {
    if (cache != nullptr)
        ++cache->flushCount;
}

void ReleaseTextureCache(CVTextureCache* cache) {
    delete cache;
}

CVTextureCacheTexture* CreateTextureFromImage(CVTextureCache* cache, CVPixelBuffer* pixelBuffer,
                                              uint32_t width, uint32_t height) {
    if (cache == nullptr || pixelBuffer == nullptr)
        return nullptr;
    // The upload takes its size from the buffer, so a differing request is refused instead of
    // being scaled or cropped.
    if (width != pixelBuffer->width || height != pixelBuffer->height) {
        ReportCreateTextureFailure(kInvalidArgument);
        return nullptr;
    }
    const uint32_t texture = UploadBGRA(cache->context, *pixelBuffer);
    if (texture == 0)
        return nullptr;
    return new CVTextureCacheTexture{cache->context, texture};
}

void ReleaseTextureCacheTexture(CVTextureCacheTexture* texture) {
    if (texture == nullptr)
        return;
    {
        // The deletion runs in the context the texture was made with, since names belong to a
        // share group; that context must therefore outlive the texture.
        GLContextScope scope(texture->context);
        GLES_CHK(glDeleteTextures(1, &texture->glTexture));
    }
    delete texture;
}

uint32_t GetGLTextureFromCVTextureCache(const CVTextureCacheTexture* texture) {
    if (OrvexSelectedRenderingAPI() == apiMetal)
        AssertionHandler::HandleFailure("OrvexSelectedRenderingAPI() != apiMetal");
    return texture != nullptr ? texture->glTexture : 0;
}

void* GetMetalTextureFromCVTextureCache(const CVTextureCacheTexture*) {
    if (OrvexSelectedRenderingAPI() != apiMetal)
        AssertionHandler::HandleFailure("OrvexSelectedRenderingAPI() == apiMetal");
    return nullptr;
}

// Under Metal the result is 0, as the Metal lookup returns null; under OpenGL ES a null texture
// gives 0.
uintptr_t GetTextureFromCVTextureCache(const CVTextureCacheTexture* texture) {
    if (OrvexSelectedRenderingAPI() == apiMetal)
        return reinterpret_cast<uintptr_t>(GetMetalTextureFromCVTextureCache(texture));
    return GetGLTextureFromCVTextureCache(texture);
}

bool IsTextureCacheTextureFlipped(const CVTextureCacheTexture*) {
    return false;
}

CVPixelBuffer* CreatePixelBufferForTextureCache(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0 || width > kMaxPixelBufferSide || height > kMaxPixelBufferSide)
        return nullptr;
    const size_t bytesPerRow = size_t{width} * 4;
    // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 3 x 3 pixels are
    // 36 bytes and take 64, while 4 x 4 are exactly 64 and stay so.
    const size_t size =
        (bytesPerRow * height + kPixelBufferAlignment - 1) / kPixelBufferAlignment * kPixelBufferAlignment;
    void* block = std::aligned_alloc(kPixelBufferAlignment, size);
    if (block == nullptr)
        return nullptr;
    return new CVPixelBuffer{width, height, bytesPerRow, static_cast<uint8_t*>(block), 1};
}

CVPixelBuffer* RetainPixelBuffer(CVPixelBuffer* pixelBuffer) {
    if (pixelBuffer != nullptr)
        ++pixelBuffer->referenceCount;
    return pixelBuffer;
}

void ReleasePixelBuffer(CVPixelBuffer* pixelBuffer) {
    if (pixelBuffer == nullptr || --pixelBuffer->referenceCount != 0)
        return;
    std::free(pixelBuffer->baseAddress);
    delete pixelBuffer;
}

// The caller owns the buffer even when the result is null: a failed upload leaves a buffer to
// release, while a refused size leaves null in both places.
CVTextureCacheTexture* CreateTextureCachePixelBuffer(CVTextureCache* cache, uint32_t width, uint32_t height,
                                                     CVPixelBuffer** pixelBuffer) {
    *pixelBuffer = CreatePixelBufferForTextureCache(width, height);
    return CreateTextureFromImage(cache, *pixelBuffer, width, height);
}

} // namespace Orvex
