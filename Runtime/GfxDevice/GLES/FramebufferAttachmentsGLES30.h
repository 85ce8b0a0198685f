// Runtime/GfxDevice/GLES/FramebufferAttachmentsGLES30.h
#pragma once
// What a framebuffer of the device is made of, and the key it is cached under: up to four colour
// surfaces, a depth surface, the cube face and the level the colour textures are attached at.
#include <cstdint>

namespace Orvex {

struct RenderSurfaceBase;

struct FramebufferAttachmentsGLES30 {
    static constexpr int32_t kMaxColorAttachments = 4;

    // 0 to 4; slots at or past it take no part in comparisons.
    int32_t colorCount = 0;
    RenderSurfaceBase* color[kMaxColorAttachments] = {};
    RenderSurfaceBase* depth = nullptr;
    // -1 for none.
    int32_t face = -1;
    int32_t mipLevel = 0;

    // One colour surface (none when null) and a depth surface.
    static FramebufferAttachmentsGLES30 Of(RenderSurfaceBase* color, RenderSurfaceBase* depth, int32_t mipLevel = 0,
                                           int32_t face = -1);
    // Among the first colorCount colour slots or as depth.
    bool Uses(const RenderSurfaceBase* surface) const;
    // The colour count, then depth, face, level, and the colour slots in use in order.
    bool operator<(const FramebufferAttachmentsGLES30& other) const;
    bool operator==(const FramebufferAttachmentsGLES30& other) const { return !(*this < other) && !(other < *this); }
};

} // namespace Orvex
