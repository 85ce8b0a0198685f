// Platform/Metal/MetalVertexDescriptor.h
#pragma once
#include <array>
#include <cstdint>

namespace Orvex {

// Which buffer, offset and format feed each vertex input of a pipeline, and how each buffer
// steps, in the Metal framework's own values. An attribute or layout not set is left zero.
struct MetalVertexDescriptor {
    static constexpr int kMaxAttributes = 31;
    static constexpr int kMaxLayouts = 31;
    enum StepFunction : uint32_t { kStepConstant = 0, kStepPerVertex = 1 };

    struct Attribute {
        uint32_t format = 0;
        uint32_t offset = 0;
        uint32_t bufferIndex = 0;
        bool operator==(const Attribute&) const = default;
    };
    struct Layout {
        uint32_t stride = 0;
        StepFunction stepFunction = kStepPerVertex;
        uint32_t stepRate = 1;
        bool operator==(const Layout&) const = default;
    };

    std::array<Attribute, kMaxAttributes> attributes{};
    std::array<Layout, kMaxLayouts> layouts{};
};

} // namespace Orvex
