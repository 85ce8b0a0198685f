/*
 * Keeps the latest video frame as one texture by swapping in a new buffer and texture for each
 * sample. Initialisation makes the texture cache that later samples need, and uninitialisation
 * gives back whatever is still held. A frame that cannot become a texture shows up as a handle of
 * 0.
 */
#include "Classes/Orvex/CMVideoSampling.h"

#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/Orvex/DisplayEntryPoints.h"
#include "Classes/Orvex/GLContextScope.h"
#include "Classes/RenderingApiSelection.h"

#include <GLES2/gl2.h>

namespace Orvex {
namespace {

void SetSamplingParameters(const CVTextureCacheTexture& texture) {
    GLContextScope scope(texture.context);
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, texture.glTexture));
    // A new texture's default minifying filter needs mipmaps, and this one has only level 0;
    // OpenGL ES 2.0 also wants clamped edges when a side is not a power of two.
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, 0));
}

} // namespace

void CMVideoSampling_Initialize(CMVideoSampling* sampling) {
    *sampling = {};
    sampling->cvTextureCache = CreateTextureCache(GetMainDisplayContext());
}

void CMVideoSampling_Uninitialize(CMVideoSampling* sampling) {
    // All three releases accept null and the pointers are cleared afterwards, so this works before
    // the first frame and when called twice.
    ReleasePixelBuffer(sampling->cvImageBuffer);
    ReleaseTextureCacheTexture(sampling->cvTextureCacheTexture);
    ReleaseTextureCache(sampling->cvTextureCache);
    sampling->cvImageBuffer = nullptr;
    sampling->cvTextureCacheTexture = nullptr;
    sampling->cvTextureCache = nullptr;
}

uintptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, const CMSampleBuffer* buffer,
                                       int32_t* width, int32_t* height) {
    ReleasePixelBuffer(sampling->cvImageBuffer);
    // This reference is held until the next sample or uninitialisation. A missing buffer or image
    // gives a size of 0 x 0 and a result of 0.
    CVPixelBuffer* image = RetainPixelBuffer(buffer != nullptr ? buffer->imageBuffer : nullptr);
    const uint32_t imageWidth = image != nullptr ? image->width : 0;
    const uint32_t imageHeight = image != nullptr ? image->height : 0;
    *width = static_cast<int32_t>(imageWidth);
    *height = static_cast<int32_t>(imageHeight);
    if (sampling->cvTextureCacheTexture != nullptr) {
        ReleaseTextureCacheTexture(sampling->cvTextureCacheTexture);
        FlushTextureCache(sampling->cvTextureCache);
    }
    sampling->cvTextureCacheTexture =
        CreateTextureFromImage(sampling->cvTextureCache, image, imageWidth, imageHeight);
    sampling->cvImageBuffer = image;
    if (sampling->cvTextureCacheTexture == nullptr)
        return 0;
    if (OrvexSelectedRenderingAPI() != apiMetal)
        SetSamplingParameters(*sampling->cvTextureCacheTexture);
    return GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture);
}

uintptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling) {
    if (sampling->cvTextureCacheTexture == nullptr)
        return 0;
    return GetTextureFromCVTextureCache(sampling->cvTextureCacheTexture);
}

} // namespace Orvex
