// Runtime/GfxDevice/Metal/MetalTextures.h
#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class MetalTexture;
struct MetalTextureEntry;
struct RenderSurfaceMetal;

// The texture ID map's side of the Metal device, and the render-surface records the shell's Metal
// layer and the device make. Main thread only.

// What a render-surface record is made with.
struct RenderSurfaceMetalParams {
    int32_t width = 0;
    int32_t height = 0;
    int32_t samples = 1;
    bool externallyOwned = false;
};

// Null for an ID without an entry.
MetalTextureEntry* FindMetalTextureEntry(TextureID id);
// The ID's entry gets the texture (its sampler key stays), or a new entry holds it.
void BindTextureToID(TextureID id, std::shared_ptr<MetalTexture> texture);
// A new entry holding the texture, as the handle the caller enters in the ID map.
intptr_t ResolveExternalTexture(std::shared_ptr<MetalTexture> texture);
// The entry's texture is released and the entry and ID forgotten; nothing for an ID without one.
void UnregisterMetalTexture(TextureID id);

// Fills the record, or a new one when none is given; back-buffer records (flag 0x40) keep no ID
// and one sample.
RenderSurfaceMetal* InitRenderSurfaceMetal(RenderSurfaceMetal* surface, bool isColor, TextureID textureID,
                                           uint32_t createFlags, const RenderSurfaceMetalParams& params);
RenderSurfaceMetal* CreateBackBufferSurfaceMetal(bool isColor, const RenderSurfaceMetalParams& params);
// The surface's ID, or a new one without a surface (0 without a texture), bound to the texture.
TextureID GetTextureIDForTexture(RenderSurfaceMetal* surface, std::shared_ptr<MetalTexture> texture);
// The record's memory only.
void FreeRenderSurfaceMetal(RenderSurfaceMetal* surface);
bool IsBackBufferSurface(const RenderSurfaceMetal* surface);
// The ID shows a 4 x 4 placeholder until the first video frame arrives.
void InitPlaceholderVideoTexture(TextureID id);

} // namespace Orvex
