// Runtime/GfxDevice/Metal/RenderSurfaceMetal.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class MetalTexture;

// A render surface of the Metal device: a render texture's colour or depth buffer, or one of the
// shell's back-buffer surfaces. It travels in the same opaque handle as every device surface.
struct RenderSurfaceMetal {
    // What the shell makes its surfaces with; its own surfaces are always back-buffer ones.
    struct Description {
        uint32_t width;
        uint32_t height;
        int32_t samples;
        bool backBuffer;
    };

    // Creation flags.
    static constexpr uint32_t kFlagMipmapped = 0x02;
    static constexpr uint32_t kFlagSRGB = 0x04;
    static constexpr uint32_t kFlagNoStorage = 0x40;
    static constexpr uint32_t kFlagAutoMipmaps = 0x80;
    // The load byte's "the next pass need not load the old contents" and the store byte's "the next
    // pass need not store".
    static constexpr uint8_t kLoadDiscard = 2;
    static constexpr uint8_t kStoreDiscard = 1;

    int32_t textureID = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t samples = 1;
    uint32_t flags = 0;
    uint8_t loadAction = 0;
    uint8_t storeAction = 0;
    uint8_t color = 1;
    uint8_t externallyOwned = 0;
    int32_t reserved = 0;
    // Colour: the texture rendered into and, multisampled, the one it resolves into. Depth: the
    // depth texture and the stencil texture.
    std::shared_ptr<MetalTexture> texture;
    std::shared_ptr<MetalTexture> secondTexture;

    // Null for a null handle.
    static RenderSurfaceMetal* FromHandle(RenderSurfaceHandle handle) {
        return reinterpret_cast<RenderSurfaceMetal*>(handle);
    }
    RenderSurfaceHandle ToHandle() { return reinterpret_cast<RenderSurfaceHandle>(this); }
    // Null for null.
    static RenderSurfaceHandle HandleOf(RenderSurfaceMetal* surface) {
        return reinterpret_cast<RenderSurfaceHandle>(surface);
    }
};

} // namespace Orvex
