// Classes/Orvex/CMVideoSampling.h
#pragma once
#include <cstdint>

namespace Orvex {

struct CVPixelBuffer;
struct CVTextureCache;
struct CVTextureCacheTexture;

// One video frame as it arrives from a capture or a player.
struct CMSampleBuffer {
    CVPixelBuffer* imageBuffer;
};

// Turns a stream of frames into one current texture: between frames it holds exactly the last
// frame's image buffer and cache texture, so the texture the engine draws stays valid until the
// next frame replaces it.
struct CMVideoSampling {
    CVTextureCache* cvTextureCache;
    CVTextureCacheTexture* cvTextureCacheTexture;
    CVPixelBuffer* cvImageBuffer;
    // For a path without texture cache, which is never taken: they stay 0.
    uint32_t glTex[2];
};

// The cache is made on the main display's context.
void CMVideoSampling_Initialize(CMVideoSampling* sampling);
void CMVideoSampling_Uninitialize(CMVideoSampling* sampling);
// The frame's GPU texture handle, 0 when none could be made.
uintptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, const CMSampleBuffer* buffer,
                                       int32_t* width, int32_t* height);
uintptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling);

} // namespace Orvex
