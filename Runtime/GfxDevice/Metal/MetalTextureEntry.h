// Runtime/GfxDevice/Metal/MetalTextureEntry.h
#pragma once
#include <compare>
#include <cstdint>
#include <memory>

namespace Orvex {

class MetalTexture;

// How a texture is sampled: the key of the device's sampler-state cache, every byte compared.
struct MetalSamplerKey {
    static constexpr uint8_t kFlagMipmaps = 1;

    uint8_t reserved[4] = {0, 0, 0, 0};
    // 0 point, 1 bilinear, 2 trilinear.
    uint8_t filter = 0;
    // 0 repeat, 1 and 2 clamp.
    uint8_t wrap = 0;
    // 0 none.
    uint8_t anisotropy = 0;
    uint8_t flags = 0;

    auto operator<=>(const MetalSamplerKey&) const = default;
};

// What a texture ID names on the Metal device: the texture and how it is sampled. The texture ID
// map holds pointers to these.
struct MetalTextureEntry {
    std::shared_ptr<MetalTexture> texture;
    MetalSamplerKey key;
};

} // namespace Orvex
