// Runtime/GfxDevice/GLES/RenderSurfaceBase.h
#pragma once
// An engine render surface over a GL object: the colour or depth half of a render target. The
// device deletes only the names it made itself.
#include <cstdint>

namespace Orvex {

struct RenderSurfaceBase {
    bool colorSurface = true;
    // Part of a display's buffers, as opposed to a render texture of the engine.
    bool backBuffer = false;
    // At most one of the two names is set; a depth surface with neither has no storage.
    uint32_t textureName = 0;
    uint32_t renderbufferName = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t samples = 1;
    // 32-bit colour, or 24-bit depth.
    bool fullPrecision = false;
    // The sized GL format of a colour surface's storage.
    uint32_t internalFormat = 0;
    // The device made the names for the surface and deletes them with it.
    bool ownsNames = false;
    // The engine texture the device's texture name is registered under, 0 when none.
    int32_t textureID = 0;
    // A colour texture's dimension as the engine numbers it: 2 a 2D texture, 4 a cube map.
    int32_t dimension = 2;
    // A render texture's creation flags: kMipmapped allocates the colour texture's mip chain, and
    // with kRegenerateMipmaps too the chain is rebuilt each time rendering into it ends.
    static constexpr uint32_t kMipmapped = 0x02;
    // On 3.0 the colour is stored as sRGB.
    static constexpr uint32_t kSRGB = 0x04;
    // On 3.0 a depth render texture is a shadow map, and a depth surface may have no storage.
    static constexpr uint32_t kShadowMap = 0x08;
    static constexpr uint32_t kNoStorage = 0x40;
    static constexpr uint32_t kRegenerateMipmaps = 0x80;
    uint32_t flags = 0;
    // Pending for the 2.0 device's lazy targets: drop the contents when the target is left, and
    // clear them when it is next bound, instead of storing and loading them.
    bool discardOnLeave = false;
    bool clearOnEnter = false;
    // 3.0: discarded while not bound, so the next bind of a target holding it invalidates it.
    bool discardPending = false;
};

} // namespace Orvex
