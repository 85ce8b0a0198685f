// Platform/Metal/MetalRenderPassDescriptor.h
#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace Orvex {

class MetalTexture;

// Where a render pass draws and what happens to each attachment's old and new contents, in the
// Metal framework's own values.
struct MetalRenderPassAttachment {
    // What the attachment holds when the pass begins. The clear values in the derived types matter
    // only with kLoadClear.
    enum LoadAction : uint32_t { kLoadDontCare = 0, kLoadLoad = 1, kLoadClear = 2 };
    // What is kept when the pass ends.
    enum StoreAction : uint32_t { kStoreDontCare = 0, kStoreStore = 1, kStoreMultisampleResolve = 2 };

    std::shared_ptr<MetalTexture> texture;
    // Mip level and array slice of the texture that the pass draws into.
    uint32_t level = 0;
    uint32_t slice = 0;
    LoadAction loadAction = kLoadDontCare;
    StoreAction storeAction = kStoreDontCare;
    // Receives the single-sample result when the store action is kStoreMultisampleResolve.
    std::shared_ptr<MetalTexture> resolveTexture;
};

struct MetalRenderPassColorAttachment : MetalRenderPassAttachment {
    // Red, green, blue, alpha: opaque black by default.
    std::array<double, 4> clearColor = {0.0, 0.0, 0.0, 1.0};
};

struct MetalRenderPassDepthAttachment : MetalRenderPassAttachment {
    // The far end of Metal's 0 to 1 depth range.
    double clearDepth = 1.0;
};

struct MetalRenderPassStencilAttachment : MetalRenderPassAttachment {
    uint32_t clearStencil = 0;
};

struct MetalRenderPassDescriptor {
    static constexpr int kMaxColorAttachments = 8;

    // Indexed by colour slot, 0 to 7.
    std::array<MetalRenderPassColorAttachment, kMaxColorAttachments> colorAttachments;
    MetalRenderPassDepthAttachment depthAttachment;
    MetalRenderPassStencilAttachment stencilAttachment;
};

} // namespace Orvex
