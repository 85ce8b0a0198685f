// Runtime/Graphics/TextureServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

// What the player loop and engine start-up ask of textures: the main-thread step of procedural
// materials and the global pool of temporary render textures, its ageing and its destruction. This
// base does nothing, as a player without textures needs.
class TextureServices {
public:
    TextureServices() = default;
    TextureServices(const TextureServices&) = delete;
    TextureServices& operator=(const TextureServices&) = delete;
    virtual ~TextureServices() = default;

    // When a procedural-material queue was created: wakes its generation thread and integrates
    // finished textures.
    virtual void UpdateProceduralMaterialQueue() {}
    // Advances the pool's frame counter and destroys free temporary render textures unused for more
    // than the given number of frames.
    virtual void GarbageCollectTemporaryRenderTextures(int32_t /*unusedFrames*/) {}

    virtual void CreateTemporaryRenderTexturePool() {}
    virtual void DestroyTemporaryRenderTexturePool() {}
    // When the pool exists: destroys every render texture it holds, free or in use.
    virtual void DestroyAllTemporaryRenderTextures() {}
};

} // namespace Orvex
