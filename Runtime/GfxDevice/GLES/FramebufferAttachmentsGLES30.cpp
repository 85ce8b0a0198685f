/*
 * Builds and compares the attachment sets that serve as framebuffer cache keys. Equality is
 * derived from the ordering, so a field left out of operator< would make two different sets count
 * as the same key.
 */
#include "Runtime/GfxDevice/GLES/FramebufferAttachmentsGLES30.h"

#include <functional>

namespace Orvex {

FramebufferAttachmentsGLES30 FramebufferAttachmentsGLES30::Of(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                                              int32_t mipLevel, int32_t face) {
    FramebufferAttachmentsGLES30 attachments;
    attachments.colorCount = color != nullptr ? 1 : 0;
    attachments.color[0] = color;
    attachments.depth = depth;
    attachments.face = face;
    attachments.mipLevel = mipLevel;
    return attachments;
}

bool FramebufferAttachmentsGLES30::Uses(const RenderSurfaceBase* surface) const {
    if (surface == nullptr)
        return false;
    if (depth == surface)
        return true;
    for (int32_t slot = 0; slot < colorCount; ++slot)
        if (color[slot] == surface)
            return true;
    return false;
}

bool FramebufferAttachmentsGLES30::operator<(const FramebufferAttachmentsGLES30& other) const {
    // std::less gives a total order even for pointers to unrelated objects, which the built-in <
    // does not promise.
    const std::less<const RenderSurfaceBase*> before;
    if (colorCount != other.colorCount)
        return colorCount < other.colorCount;
    if (depth != other.depth)
        return before(depth, other.depth);
    if (face != other.face)
        return face < other.face;
    if (mipLevel != other.mipLevel)
        return mipLevel < other.mipLevel;
    // Both counts are equal by now, so one bound serves both sides. Sets differing only in a slot
    // past the count compare as equal.
    for (int32_t slot = 0; slot < colorCount && slot < kMaxColorAttachments; ++slot)
        if (color[slot] != other.color[slot])
            return before(color[slot], other.color[slot]);
    return false;
}

} // namespace Orvex
