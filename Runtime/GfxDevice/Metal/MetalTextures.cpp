/*
 * Ties texture IDs to Metal textures and sets up the render-surface records that refer to them. An
 * ID maps to an integer handle that is really a pointer to a pooled MetalTextureEntry, so binding,
 * finding and unregistering all go through the ID map and the pool together. The pool has to exist
 * before a new ID can be bound. Surfaces are plain heap records that hold only a texture ID until
 * textures are given to them elsewhere.
 */
#include "Runtime/GfxDevice/Metal/MetalTextures.h"

#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntryPool.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

#include <algorithm>

namespace Orvex {

MetalTextureEntry* FindMetalTextureEntry(TextureID id) {
    return reinterpret_cast<MetalTextureEntry*>(TextureIdMap::Find(id));
}

void BindTextureToID(TextureID id, std::shared_ptr<MetalTexture> texture) {
    // Rebinding swaps the texture inside the existing entry, so its sampler key and its address
    // stay the same.
    if (MetalTextureEntry* entry = FindMetalTextureEntry(id)) {
        entry->texture = std::move(texture);
        return;
    }
    const intptr_t handle = ResolveExternalTexture(std::move(texture));
    if (handle == 0)
        return;
    TextureIdMap::Update(id, handle);
    // The map refuses its two reserved ids.
    if (TextureIdMap::Find(id) != handle)
        GetMetalTextureEntryPool()->Deallocate(reinterpret_cast<MetalTextureEntry*>(handle));
}

// The returned handle is the entry's address, and the entry shares ownership of the texture. A
// handle that never reaches the ID map has to go back to the pool, as BindTextureToID does; 0
// means there was no pool.
intptr_t ResolveExternalTexture(std::shared_ptr<MetalTexture> texture) {
    MetalTextureEntryPool* pool = GetMetalTextureEntryPool();
    if (pool == nullptr) {
        ReportError(0, "Metal textures need the engine started: no texture entry pool");
        return 0;
    }
    MetalTextureEntry* entry = pool->Allocate();
    entry->texture = std::move(texture);
    return reinterpret_cast<intptr_t>(entry);
}

void UnregisterMetalTexture(TextureID id) {
    MetalTextureEntry* entry = FindMetalTextureEntry(id);
    if (entry == nullptr)
        return;
    // After the clean-up the entry went with its block.
    if (MetalTextureEntryPool* pool = GetMetalTextureEntryPool())
        pool->Deallocate(entry);
    // The ID is erased even when the pool is gone, so the map keeps no pointer to a freed entry.
    TextureIdMap::Erase(id);
}

// With a null surface the record is allocated and the caller owns it; otherwise the given one is
// reset first, so no old field survives.
RenderSurfaceMetal* InitRenderSurfaceMetal(RenderSurfaceMetal* surface, bool isColor, TextureID textureID,
                                           uint32_t createFlags, const RenderSurfaceMetalParams& params) {
    if (surface == nullptr)
        surface = new RenderSurfaceMetal();
    else
        *surface = RenderSurfaceMetal();
    surface->color = isColor ? 1 : 0;
    surface->width = params.width;
    surface->height = params.height;
    surface->externallyOwned = params.externallyOwned ? 1 : 0;
    // A surface without storage keeps no other creation flag, and its sample count and texture ID
    // stay at their defaults.
    if ((createFlags & RenderSurfaceMetal::kFlagNoStorage) != 0) {
        surface->flags = RenderSurfaceMetal::kFlagNoStorage;
        return surface;
    }
    // A request for 0 samples becomes 1, and 8 becomes 4.
    surface->samples = std::clamp(params.samples, 1, 4);
    surface->flags = createFlags;
    surface->textureID = textureID;
    return surface;
}

RenderSurfaceMetal* CreateBackBufferSurfaceMetal(bool isColor, const RenderSurfaceMetalParams& params) {
    return InitRenderSurfaceMetal(nullptr, isColor, 0, RenderSurfaceMetal::kFlagNoStorage, params);
}

// The surface's own ID is preferred; a new one is made only without a surface and with a texture.
// When neither gives an ID, 0 is returned and nothing is bound.
TextureID GetTextureIDForTexture(RenderSurfaceMetal* surface, std::shared_ptr<MetalTexture> texture) {
    TextureID id = 0;
    if (surface != nullptr)
        id = surface->textureID;
    else if (texture != nullptr)
        id = GfxDevice::CreateTextureID();
    if (id != 0)
        BindTextureToID(id, std::move(texture));
    return id;
}

// Frees the record alone and does not unregister its texture ID. The frame state holds raw
// pointers to its targets, so a surface still targeted must go through ForgetSurface first.
void FreeRenderSurfaceMetal(RenderSurfaceMetal* surface) {
    delete surface;
}

bool IsBackBufferSurface(const RenderSurfaceMetal* surface) {
    return surface != nullptr && (surface->flags & RenderSurfaceMetal::kFlagNoStorage) != 0;
}

void InitPlaceholderVideoTexture(TextureID id) {
    static std::shared_ptr<MetalTexture> s_Placeholder;
    const MetalDevice* device = GetMetalFrameState().device;
    // Made once, when a device is first available, then shared by every ID given the placeholder.
    if (s_Placeholder == nullptr && device != nullptr) {
        MetalTextureDescriptor descriptor;
        descriptor.pixelFormat = MetalTextureDescriptor::kBGRA8Unorm;
        descriptor.width = 4;
        descriptor.height = 4;
        s_Placeholder = device->NewTexture(descriptor);
    }
    BindTextureToID(id, s_Placeholder);
    MetalTextureEntry* entry = FindMetalTextureEntry(id);
    // There is no entry when the bind was refused, as for a reserved ID or without a pool.
    if (entry == nullptr)
        return;
    // The key belongs to this ID's entry, so bilinear filtering and clamping are set for it
    // without affecting others that share the texture.
    entry->key = MetalSamplerKey();
    entry->key.filter = 1;
    entry->key.wrap = 1;
    entry->key.anisotropy = 1;
}

} // namespace Orvex
