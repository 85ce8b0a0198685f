// Platform/Metal/MetalRenderCommandEncoder.h
#pragma once
#include "Platform/Metal/MetalRenderPassDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace Orvex {

class MetalBuffer;
class MetalDepthStencilState;
class MetalRenderPipelineState;
class MetalSamplerState;

// One render pass of a command buffer. Nothing is drawn: every call is recorded in order, so that
// what the engine asked of the pass can be read back.
class MetalRenderCommandEncoder {
public:
    // Nothing checks or clamps the values; they are kept as passed. Equality is exact, field by
    // field.
    struct Viewport {
        double originX, originY, width, height, znear, zfar;
        bool operator==(const Viewport&) const = default;
    };
    // Whole pixels, where the viewport above takes fractions.
    struct ScissorRect {
        uint32_t x, y, width, height;
        bool operator==(const ScissorRect&) const = default;
    };
    // Tells which stage a binding belongs to. Metal numbers the slots of each stage separately, so
    // index 0 of the vertex stage and index 0 of the fragment stage are different bindings.
    enum Stage : uint32_t { kVertex, kFragment };
    // Shares ownership, so the texture lives at least as long as the record. Equality compares the
    // pointer, not the pixels.
    struct Texture {
        Stage stage;
        uint32_t index;
        std::shared_ptr<MetalTexture> texture;
        bool operator==(const Texture&) const = default;
    };
    // Two samplers made separately from equal descriptors compare unequal here, because the
    // pointers differ. Compare their descriptors to test the settings.
    struct SamplerState {
        Stage stage;
        uint32_t index;
        std::shared_ptr<MetalSamplerState> sampler;
        bool operator==(const SamplerState&) const = default;
    };
    // The offset is in bytes from the start of the buffer, and the index is the slot it is bound
    // to. The members stand in another order than in Texture, which matters for brace
    // initialisation.
    struct Buffer {
        Stage stage;
        std::shared_ptr<MetalBuffer> buffer;
        size_t offset;
        uint32_t index;
        bool operator==(const Buffer&) const = default;
    };
    // A type of its own in the variant, so a reader can tell a pipeline change from the other
    // state changes by type alone.
    struct PipelineState {
        std::shared_ptr<MetalRenderPipelineState> state;
        bool operator==(const PipelineState&) const = default;
    };
    struct DepthStencilState {
        std::shared_ptr<MetalDepthStencilState> state;
        bool operator==(const DepthStencilState&) const = default;
    };
    // Stencil reference value, cull mode (0 none, 1 front, 2 back), winding (0 clockwise, 1
    // counter-clockwise), fill mode (0 fill, 1 lines).
    struct Raster {
        // Says which setting the value belongs to. The same number means different things: 1 is
        // front for the cull mode but lines for the fill mode.
        enum Kind { kStencilReference, kCullMode, kFrontFacingWinding, kTriangleFillMode } kind;
        uint32_t value;
        bool operator==(const Raster&) const = default;
    };
    // All three are recorded together, so one entry holds the complete bias in force from that
    // point.
    struct DepthBias {
        float bias, slopeScale, clamp;
        bool operator==(const DepthBias&) const = default;
    };
    // Primitive types: 0 point, 1 line, 2 line strip, 3 triangle, 4 triangle strip.
    struct Draw {
        uint32_t primitive;
        uint32_t vertexStart;
        uint32_t vertexCount;
        bool operator==(const Draw&) const = default;
    };
    // 16-bit indices.
    struct DrawIndexed {
        // The offset is in bytes, not indices: with 2-byte indices, starting at the seventh index
        // needs offset 12.
        uint32_t primitive;
        uint32_t indexCount;
        std::shared_ptr<MetalBuffer> indexBuffer;
        size_t indexBufferOffset;
        bool operator==(const DrawIndexed&) const = default;
    };
    // Marks the end of the pass, and is the last entry once the encoder has ended.
    struct End {
        bool operator==(const End&) const = default;
    };
    using Command = std::variant<Viewport, ScissorRect, Texture, SamplerState, Buffer, PipelineState,
                                 DepthStencilState, Raster, DepthBias, Draw, DrawIndexed, End>;

    // Copies the descriptor, so later changes to the caller's own do not reach this pass. The
    // attachment textures themselves are shared.
    explicit MetalRenderCommandEncoder(const MetalRenderPassDescriptor& descriptor) : m_Descriptor(descriptor) {}
    MetalRenderCommandEncoder(const MetalRenderCommandEncoder&) = delete;
    MetalRenderCommandEncoder& operator=(const MetalRenderCommandEncoder&) = delete;

    const MetalRenderPassDescriptor& GetDescriptor() const { return m_Descriptor; }

    // Calls after the end are not recorded, as the framework would refuse them.
    void SetViewport(const Viewport& viewport) { Record(viewport); }
    void SetScissorRect(const ScissorRect& rect) { Record(rect); }
    void SetRenderPipelineState(std::shared_ptr<MetalRenderPipelineState> state) {
        Record(PipelineState{std::move(state)});
    }
    void SetDepthStencilState(std::shared_ptr<MetalDepthStencilState> state) {
        Record(DepthStencilState{std::move(state)});
    }
    // This and the next three setters share the Raster record and differ only in its kind.
    void SetStencilReferenceValue(uint32_t value) { Record(Raster{Raster::kStencilReference, value}); }
    void SetCullMode(uint32_t mode) { Record(Raster{Raster::kCullMode, mode}); }
    void SetFrontFacingWinding(uint32_t winding) { Record(Raster{Raster::kFrontFacingWinding, winding}); }
    void SetTriangleFillMode(uint32_t mode) { Record(Raster{Raster::kTriangleFillMode, mode}); }
    void SetDepthBias(float bias, float slopeScale, float clamp) { Record(DepthBias{bias, slopeScale, clamp}); }
    void DrawPrimitives(uint32_t primitive, uint32_t vertexStart, uint32_t vertexCount) {
        Record(Draw{primitive, vertexStart, vertexCount});
    }
    // The index buffer travels with the draw instead of being bound by an earlier call, so the
    // record alone tells which indices were used.
    void DrawIndexedPrimitives(uint32_t primitive, uint32_t indexCount, std::shared_ptr<MetalBuffer> indexBuffer,
                               size_t indexBufferOffset) {
        Record(DrawIndexed{primitive, indexCount, std::move(indexBuffer), indexBufferOffset});
    }
    // Binding a slot again adds another entry and leaves the earlier one. The binding a draw sees
    // is the last one recorded before it for that stage and slot.
    void SetVertexBuffer(std::shared_ptr<MetalBuffer> buffer, size_t offset, uint32_t index) {
        Record(Buffer{kVertex, std::move(buffer), offset, index});
    }
    void SetFragmentBuffer(std::shared_ptr<MetalBuffer> buffer, size_t offset, uint32_t index) {
        Record(Buffer{kFragment, std::move(buffer), offset, index});
    }
    void SetVertexTexture(std::shared_ptr<MetalTexture> texture, uint32_t index) {
        Record(Texture{kVertex, index, std::move(texture)});
    }
    void SetFragmentTexture(std::shared_ptr<MetalTexture> texture, uint32_t index) {
        Record(Texture{kFragment, index, std::move(texture)});
    }
    void SetVertexSamplerState(std::shared_ptr<MetalSamplerState> sampler, uint32_t index) {
        Record(SamplerState{kVertex, index, std::move(sampler)});
    }
    void SetFragmentSamplerState(std::shared_ptr<MetalSamplerState> sampler, uint32_t index) {
        Record(SamplerState{kFragment, index, std::move(sampler)});
    }
    // A second call adds no second End.
    void EndEncoding();
    bool HasEnded() const { return m_Ended; }

    // A reference to the live list: recording more may move its elements, so hold no iterators or
    // element pointers across further calls.
    const std::vector<Command>& GetCommands() const { return m_Commands; }

private:
    // The single way into the list, which is how the rule about ended passes holds for every
    // setter and draw.
    void Record(Command command);

    MetalRenderPassDescriptor m_Descriptor;
    std::vector<Command> m_Commands;
    bool m_Ended = false;
};

} // namespace Orvex
