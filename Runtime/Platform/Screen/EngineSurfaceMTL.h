// Runtime/Platform/Screen/EngineSurfaceMTL.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class MetalTexture;

// An engine render surface over Metal textures, as the shell's Metal surfaces make it. It travels
// in the same opaque handle as every device surface; the Metal device, when it exists, takes these
// records over.
struct EngineSurfaceMTL {
    // What a surface is made with; the back-buffer flag is always set by the shell.
    struct Description {
        uint32_t width;
        uint32_t height;
        int32_t samples;
        bool backBuffer;
    };

    bool color = true;
    // Colour: the texture rendered into and the one it resolves into (none without multisampling).
    // Depth: the depth texture and the stencil texture. An empty surface has neither until the
    // shell attaches one.
    std::shared_ptr<MetalTexture> texture;
    std::shared_ptr<MetalTexture> secondTexture;
    Description description{};

    // Null for a null handle.
    static EngineSurfaceMTL* FromHandle(RenderSurfaceHandle handle) {
        return reinterpret_cast<EngineSurfaceMTL*>(handle);
    }
    RenderSurfaceHandle ToHandle() { return reinterpret_cast<RenderSurfaceHandle>(this); }
};

} // namespace Orvex
