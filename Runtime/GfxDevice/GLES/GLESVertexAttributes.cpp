/*
 * Points GL's vertex attributes at the engine's vertex channels and supplies the draw helpers that
 * go with them. One of the two Fill functions first describes where each channel lies, as a buffer
 * offset or a memory address; SetupVertexAttributes then routes channels to targets and targets to
 * attribute locations. A process-wide mask remembers which targets are enabled, so a set-up
 * changes just the enables that differ from the last one. Code that switches attribute arrays
 * behind its back must go through DisableAllVertexAttributes to bring the mask and GL together
 * again.
 */
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"

#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <bit>
#include <iterator>

namespace Orvex {

namespace {

constexpr GLenum kTopologyModes[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLES,
                                     GL_LINES,     GL_LINE_STRIP,     GL_POINTS};


// GL type and component count of a channel format; 0 components for an absent channel.
void ChannelAttributeFormat(const ChannelInfo& channel, uint32_t& type, int32_t& components) {
    components = channel.dimension;
    switch (channel.format) {
    case 0:
        type = GL_FLOAT;
        break;
    case 1:
        // The half-float constant differs between the ES 2.0 extension and ES 3.0, so it comes
        // from the capabilities.
        type = GetGLESCaps().halfFloatType;
        break;
    case 2:
        type = GL_UNSIGNED_BYTE;
        // The four bytes are separate components to GL, whatever dimension the channel states.
        components = 4;
        break;
    case 3:
        type = GL_BYTE;
        break;
    default:
        type = 0;
        // Dimension 0 marks an absent channel, which is no error.
        if (channel.dimension != 0)
            ReportError(0, "Vertex channel has invalid type for GLES");
        break;
    }
}


constexpr int32_t kTargetPosition = 1;
constexpr int32_t kTargetColor = 2;
constexpr int32_t kTargetNormal = 3;
constexpr int32_t kTargetTexCoord0 = 5;
constexpr int32_t kTexCoordCount = 8;
constexpr int32_t kTexGenUnits = 8;

// One bit per target, not per attribute location: coordinate 0 is bit 5 here but location 3 in GL.
uint32_t g_EnabledVertexAttributes = 0;

// Position, colour, normal and the coordinates: every target with an attribute location.
constexpr uint32_t kAttributeTargets = (1u << kTargetPosition) | (1u << kTargetColor) | (1u << kTargetNormal) |
                                       (((1u << kTexCoordCount) - 1) << kTargetTexCoord0);

// The target each missing channel's default wiring feeds, whatever the bindings route it to.
constexpr int32_t kDefaultTargetOfChannel[kVertexChannelCount] = {kTargetPosition,      kTargetNormal,
                                                                  kTargetColor,         kTargetTexCoord0,
                                                                  kTargetTexCoord0 + 1, kTargetTexCoord0 + 2};

// Coordinates start at target 5 and location 3, hence the 2 taken off: target 12 gives location
// 10. Target 4 has no location and would collide with the normal's, so kAttributeTargets keeps it
// out of the loop that calls this.
GLuint LocationOfTarget(int32_t target) {
    switch (target) {
    case kTargetPosition:
        return 0;
    case kTargetColor:
        return 1;
    case kTargetNormal:
        return 2;
    default:
        return static_cast<GLuint>(target - 2);
    }
}

// Colours are scaled to the unit range and positions never are. Other targets are scaled only as
// signed bytes, so a normal's 127 reads as 1.0, while unsigned byte coordinates keep their 0 to
// 255.
GLboolean IsNormalised(int32_t target, uint32_t type) {
    if (target == kTargetColor)
        return GL_TRUE;
    return target != kTargetPosition && type == GL_BYTE ? GL_TRUE : GL_FALSE;
}

// bound is the buffer this set-up bound last (kUnknownBuffer before the first), so that one is
// bound again only when the next attribute reads another.
constexpr uint32_t kUnknownBuffer = ~0u;

void PointAttribute(GLuint location, const GLESVertexArrays& arrays, int32_t channel, GLboolean normalised,
                    uint32_t& bound) {
    // Buffer 0 binds nothing, and the pointer then applies to whatever GL_ARRAY_BUFFER holds. The
    // caller must have bound the right buffer, or 0 for client memory.
    if (arrays.buffers[channel] != 0 && arrays.buffers[channel] != bound) {
        GL().bindBuffer(GL_ARRAY_BUFFER, arrays.buffers[channel]);
        bound = arrays.buffers[channel];
    }
    GL().vertexAttribPointer(location, arrays.components[channel], arrays.types[channel], normalised,
                             static_cast<GLsizei>(arrays.strides[channel]), arrays.pointers[channel]);
}

// Units generating coordinates from a channel read it through their coordinate attribute.
void FeedTexGenUnits(GfxDevice& device, const GLESVertexArrays& arrays, int32_t channel, bool projected,
                     uint32_t& bound) {
    for (int32_t unit = 0; unit < kTexGenUnits; ++unit) {
        if (!(projected ? device.IsTextureProjected(unit) : device.IsTexGenEnabled(unit)))
            continue;
        const GLuint location = static_cast<GLuint>(unit + 3);
        GL().enableVertexAttribArray(location);
        PointAttribute(location, arrays, channel, GL_FALSE, bound);
        // Recording the target lets the next set-up disable this array if its own mask lacks it.
        g_EnabledVertexAttributes |= 1u << (kTargetTexCoord0 + unit);
    }
}

} // namespace

bool SetupVertexAttributes(GfxDevice& device, const VertexChannelBindings& bindings,
                           const GLESVertexArrays& arrays, uint32_t missingChannels) {
    uint32_t mask = bindings.targetMask;
    // Bits beyond the channel count are dropped first, so the table index stays in range. Each
    // round clears the lowest bit: missing channel 1 takes the normal, target 3, out of the mask.
    for (missingChannels &= (1u << kVertexChannelCount) - 1; missingChannels != 0;
         missingChannels &= missingChannels - 1)
        mask &= ~(1u << kDefaultTargetOfChannel[std::countr_zero(missingChannels)]);
    uint32_t bound = kUnknownBuffer;
    // With targets 1 and 2 enabled before and 1 and 3 wanted now, 3 is enabled, 2 is disabled and
    // 1 only gets a new pointer.
    const uint32_t toEnable = mask & ~g_EnabledVertexAttributes;
    const uint32_t toDisable = g_EnabledVertexAttributes & ~mask;
    // Only the targets fed now or enabled before, in the order of their numbers.
    for (uint32_t pending = (mask | toDisable) & kAttributeTargets; pending != 0; pending &= pending - 1) {
        const auto target = static_cast<int32_t>(std::countr_zero(pending));
        const uint32_t bit = 1u << target;
        const GLuint location = LocationOfTarget(target);
        if ((mask & bit) == 0) {
            GL().disableVertexAttribArray(location);
            continue;
        }
        if ((toEnable & bit) != 0)
            GL().enableVertexAttribArray(location);
        const int32_t channel = bindings.targetSources[target];
        if (channel >= 0 && channel < kVertexChannelCount)
            PointAttribute(location, arrays, channel, IsNormalised(target, arrays.types[channel]), bound);
    }
    // Stored before the generated coordinates are fed, since FeedTexGenUnits adds its own bits;
    // storing it afterwards would lose them and leave those arrays enabled.
    g_EnabledVertexAttributes = mask;
    if (device.AnyTexGenEnabled() && (bindings.sourceMask & (1u << kShaderChannelVertex)) != 0)
        FeedTexGenUnits(device, arrays, kShaderChannelVertex, false, bound);
    if (device.AnyTextureProjected() && (bindings.sourceMask & (1u << kShaderChannelNormal)) != 0)
        FeedTexGenUnits(device, arrays, kShaderChannelNormal, true, bound);
    // True only if the colour target survived the missing channels and reads the colour channel,
    // not another one routed to it.
    return (mask & (1u << kTargetColor)) != 0 && bindings.targetSources[kTargetColor] == kShaderChannelColor;
}

// Works on raw locations instead of the mask, so it holds even when the mask and GL disagree. The
// next set-up then enables what it needs afresh.
void DisableAllVertexAttributes(int32_t maxVertexAttribs) {
    for (int32_t location = 0; location < maxVertexAttribs; ++location)
        GL().disableVertexAttribArray(static_cast<GLuint>(location));
    g_EnabledVertexAttributes = 0;
}

uint32_t GetEnabledVertexAttributes() {
    return g_EnabledVertexAttributes;
}

uint32_t GLESTopologyMode(int32_t topology) {
    return topology >= 0 && topology < static_cast<int32_t>(std::size(kTopologyModes)) ? kTopologyModes[topology]
                                                                                      : GL_TRIANGLES;
}

// Incomplete primitives are not counted: 7 indices make 2 listed triangles, and 5 make 3 in a
// strip. The comparisons keep short strips from wrapping below zero.
uint32_t GLESPrimitiveCount(int32_t topology, uint32_t indexCount) {
    switch (topology) {
    case 0:
        return indexCount / 3;
    case 1:
        return indexCount >= 2 ? indexCount - 2 : 0;
    case 3:
        return indexCount / 2;
    case 4:
        return indexCount >= 1 ? indexCount - 1 : 0;
    case 5:
        return indexCount;
    default:
        return 0;
    }
}

// Four vertices per quad, two triangles each: quad 1 gives 5, 6, 4 and 6, 7, 4. Sixteen-bit
// indices reach vertex 65535, so 16384 quads is the limit before they wrap.
std::vector<uint16_t> MakeGLESQuadIndices(uint32_t quads) {
    std::vector<uint16_t> indices;
    indices.reserve(size_t{quads} * 6);
    for (uint32_t quad = 0; quad < quads; ++quad) {
        for (const uint32_t corner : {1u, 2u, 0u, 2u, 3u, 0u})
            indices.push_back(static_cast<uint16_t>(quad * 4 + corner));
    }
    return indices;
}

// Present channels are packed in channel order within one stride: if channel 0 takes 12 bytes and
// channel 1 is absent, channel 2 starts at byte 12. A null base yields offsets into a bound
// buffer. Buffers and the entries of absent channels are left untouched, so the caller must set
// them.
void FillChunkVertexArrays(uint32_t channelMask, uint32_t stride, const uint8_t* base, GLESVertexArrays& arrays) {
    uintptr_t offset = 0;
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        // Format 2 is four bytes in one word, every other format floats.
        const bool bytes = GetVertexChannelFormat(channel) == 2;
        arrays.types[channel] = bytes ? GL_UNSIGNED_BYTE : GL_FLOAT;
        arrays.components[channel] = bytes ? 4 : GetVertexChannelDimension(channel);
        arrays.strides[channel] = stride;
        arrays.pointers[channel] = base != nullptr ? static_cast<const void*>(base + offset)
                                                   : reinterpret_cast<const void*>(offset);
        offset += GetVertexChannelSize(channel);
    }
}

void FillVertexArraysFromCopy(const ChannelInfo (&channels)[kVertexChannelCount], const BufferedVBO& vbo,
                              bool fromBuffer, uint32_t channelMask, GLESVertexArrays& arrays) {
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
        // With 0 here PointAttribute binds nothing; the vertex buffer has to be bound before the
        // set-up when fromBuffer is true.
        arrays.buffers[channel] = 0;
        if ((channelMask & (1u << channel)) == 0) {
            arrays.pointers[channel] = nullptr;
            arrays.strides[channel] = 0;
            arrays.components[channel] = 0;
            arrays.types[channel] = 0;
            continue;
        }
        const ChannelInfo& info = channels[channel];
        // The mask keeps the stream index within 0 to 3.
        const StreamInfo& stream = vbo.GetStream(info.stream & 3);
        ChannelAttributeFormat(info, arrays.types[channel], arrays.components[channel]);
        arrays.strides[channel] = stream.stride;
        // The stream's start plus the channel's place in its vertex; the same sum serves as buffer
        // offset and as distance into the memory copy.
        const uintptr_t offset = stream.offset + info.offset;
        if (fromBuffer)
            arrays.pointers[channel] = reinterpret_cast<const void*>(offset);
        else
            arrays.pointers[channel] = info.dimension != 0 ? vbo.GetVertexCopy() + offset : nullptr;
    }
}

} // namespace Orvex
