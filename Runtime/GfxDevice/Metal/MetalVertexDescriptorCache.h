// Runtime/GfxDevice/Metal/MetalVertexDescriptorCache.h
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace Orvex {

class GfxDeviceMetal;
struct MetalVertexDescriptor;
struct VertexChannelBindings;

// Where one vertex channel lies in a buffer: its stream, offset, format (0 float, 1 half, 2 colour
// bytes, 3 bytes) and dimension, 0 when the buffer lacks the channel.
struct MetalChannelDescriptor {
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;
    auto operator<=>(const MetalChannelDescriptor&) const = default;
};
// Position, normal, colour, texture coordinates 0 and 1, tangent.
using MetalChannelLayout = std::array<MetalChannelDescriptor, 6>;

// A vertex descriptor as the pipeline states use it, and whether it reads the default-attribute
// buffer (index 5) for a program input the mesh lacks.
struct MetalCachedVertexDescriptor {
    std::shared_ptr<MetalVertexDescriptor> descriptor;
    bool usesDefaultAttribute = false;
};

// Every distinct combination of a buffer's channel layout, the pass's channel bindings and the
// texgen of the fixed-function stages gets its vertex descriptor built once, kept until the device
// goes. Main thread only.
class MetalVertexDescriptorCache {
public:
    // Strides: one byte per stream 0..3.
    const MetalCachedVertexDescriptor& GetVertexDescriptor(const GfxDeviceMetal& device,
                                                           const VertexChannelBindings& bindings,
                                                           const MetalChannelLayout& channels, uint32_t strides);
    // A packed single-stream vertex of the channels in the mask.
    const MetalCachedVertexDescriptor& GetVertexDescriptorForChannelMask(const GfxDeviceMetal& device,
                                                                         const VertexChannelBindings& bindings,
                                                                         uint32_t channelMask);
    // The 76-byte immediate vertex; the flags are the channels given (bit 0 position .. 5 tangent).
    const MetalCachedVertexDescriptor& GetImmediateVertexDescriptor(const GfxDeviceMetal& device,
                                                                    int32_t texCoordCount, uint32_t channelFlags);
    void Clear();
    size_t GetSize() const { return m_Layouts.size() + m_Immediate.size(); }

private:
    using LayoutKey = std::tuple<uint32_t, uint32_t, uint32_t, std::vector<int8_t>, MetalChannelLayout, uint32_t,
                                 uint32_t>;
    using ImmediateKey = std::tuple<int32_t, uint32_t, uint32_t, uint32_t>;

    std::map<LayoutKey, MetalCachedVertexDescriptor> m_Layouts;
    std::map<ImmediateKey, MetalCachedVertexDescriptor> m_Immediate;
};

} // namespace Orvex
