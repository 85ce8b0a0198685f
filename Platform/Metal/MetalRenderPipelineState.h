// Platform/Metal/MetalRenderPipelineState.h
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {

class MetalFunction;
struct MetalVertexDescriptor;

// What a render pipeline is made with, in the Metal framework's own values.
struct MetalRenderPipelineDescriptor {
    static constexpr int kMaxColorAttachments = 8;

    struct ColorAttachment {
        uint32_t pixelFormat = 0;
        bool blendingEnabled = false;
        uint32_t rgbBlendOperation = 0;
        uint32_t alphaBlendOperation = 0;
        uint32_t sourceRGBBlendFactor = 1;
        uint32_t destinationRGBBlendFactor = 0;
        uint32_t sourceAlphaBlendFactor = 1;
        uint32_t destinationAlphaBlendFactor = 0;
        // Red in bit 3 down to alpha in bit 0; all channels unless set.
        uint32_t writeMask = 15;
        bool operator==(const ColorAttachment&) const = default;
    };

    std::array<ColorAttachment, kMaxColorAttachments> colorAttachments{};
    uint32_t depthAttachmentPixelFormat = 0;
    uint32_t stencilAttachmentPixelFormat = 0;
    uint32_t sampleCount = 1;
    std::shared_ptr<MetalFunction> vertexFunction;
    std::shared_ptr<MetalFunction> fragmentFunction;
    std::shared_ptr<MetalVertexDescriptor> vertexDescriptor;
    std::string label;
};

// A pipeline state of the stand-in device: the descriptor it was made with.
class MetalRenderPipelineState {
public:
    explicit MetalRenderPipelineState(MetalRenderPipelineDescriptor descriptor) : m_Descriptor(std::move(descriptor)) {}
    MetalRenderPipelineState(const MetalRenderPipelineState&) = delete;
    MetalRenderPipelineState& operator=(const MetalRenderPipelineState&) = delete;

    const MetalRenderPipelineDescriptor& GetDescriptor() const { return m_Descriptor; }

private:
    MetalRenderPipelineDescriptor m_Descriptor;
};

} // namespace Orvex
