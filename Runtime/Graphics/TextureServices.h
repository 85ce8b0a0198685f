// Runtime/Graphics/TextureServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

class Texture;

// What the player loop, engine start-up and the shaders ask of textures: the main-thread step of
// procedural materials, the global pool of temporary render textures, its ageing and its
// destruction, the built-in default textures and the render-texture calls of grab passes. This base
// does nothing and has no render textures, as a player without textures needs.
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

    // The device texture bound where a texture environment of the dimension has none.
    virtual int32_t GetDefaultTextureID(int32_t /*dimension*/) { return 0; }
    // Whether render textures can be used on this device.
    virtual bool AreRenderTexturesEnabled() { return false; }
    // The active render texture's size; false while the back buffer is active.
    virtual bool GetActiveRenderTextureSize(int32_t& /*width*/, int32_t& /*height*/) { return false; }
    // A texture of the pool, or null; depth format 0 none, 1 16-bit, 2 24-bit.
    virtual Texture* GetTemporaryRenderTexture(int32_t /*width*/, int32_t /*height*/, int32_t /*depthFormat*/,
                                               int32_t /*colorFormat*/) {
        return nullptr;
    }
    virtual void ReleaseTemporaryRenderTexture(Texture* /*texture*/) {}
    // Copies the rectangle of the current target into the render texture and corrects its vertical
    // texel size for the device.
    virtual void GrabPixels(Texture* /*texture*/, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/,
                            int32_t /*height*/) {}
    // Filter 0 point, 1 bilinear.
    virtual void SetFilterMode(Texture* /*texture*/, int32_t /*mode*/) {}
};

} // namespace Orvex
