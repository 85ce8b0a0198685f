// Platform/Metal/MetalDepthStencilState.h
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

// What a depth-stencil state is made with, in the Metal framework's own values (compare 7 always).
struct MetalDepthStencilDescriptor {
    struct Stencil {
        bool set = false;
        uint32_t compareFunction = 7;
        uint32_t stencilFailureOperation = 0;
        uint32_t depthFailureOperation = 0;
        uint32_t depthStencilPassOperation = 0;
        uint32_t readMask = 0xFF;
        uint32_t writeMask = 0xFF;
        bool operator==(const Stencil&) const = default;
    };

    uint32_t depthCompareFunction = 7;
    bool depthWriteEnabled = false;
    Stencil frontFaceStencil;
    Stencil backFaceStencil;
    std::string label;
};

// A depth-stencil state of the stand-in device: the descriptor it was made with.
class MetalDepthStencilState {
public:
    explicit MetalDepthStencilState(MetalDepthStencilDescriptor descriptor) : m_Descriptor(std::move(descriptor)) {}
    MetalDepthStencilState(const MetalDepthStencilState&) = delete;
    MetalDepthStencilState& operator=(const MetalDepthStencilState&) = delete;

    const MetalDepthStencilDescriptor& GetDescriptor() const { return m_Descriptor; }

private:
    MetalDepthStencilDescriptor m_Descriptor;
};

} // namespace Orvex
