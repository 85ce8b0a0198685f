// Platform/Metal/MetalSamplerState.h
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

// How a sampler filters and addresses, in the Metal framework's own values.
struct MetalSamplerDescriptor {
    enum MinMagFilter : uint32_t { kFilterNearest = 0, kFilterLinear = 1 };
    enum MipFilter : uint32_t { kMipNotMipmapped = 0, kMipNearest = 1, kMipLinear = 2 };
    enum AddressMode : uint32_t { kClampToEdge = 0, kMirrorClampToEdge = 1, kRepeat = 2 };

    MinMagFilter minFilter = kFilterNearest;
    MinMagFilter magFilter = kFilterNearest;
    MipFilter mipFilter = kMipNotMipmapped;
    uint32_t maxAnisotropy = 1;
    AddressMode rAddressMode = kClampToEdge;
    AddressMode tAddressMode = kClampToEdge;
    AddressMode sAddressMode = kClampToEdge;
    std::string label;

    bool operator==(const MetalSamplerDescriptor&) const = default;
};

// A sampler state of the stand-in device: the descriptor it was made with.
class MetalSamplerState {
public:
    explicit MetalSamplerState(const MetalSamplerDescriptor& descriptor) : m_Descriptor(descriptor) {}
    MetalSamplerState(const MetalSamplerState&) = delete;
    MetalSamplerState& operator=(const MetalSamplerState&) = delete;

    const MetalSamplerDescriptor& GetDescriptor() const { return m_Descriptor; }
    const std::string& GetLabel() const { return m_Descriptor.label; }

private:
    MetalSamplerDescriptor m_Descriptor;
};

} // namespace Orvex
