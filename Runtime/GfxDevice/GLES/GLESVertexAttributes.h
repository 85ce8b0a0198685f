// Runtime/GfxDevice/GLES/GLESVertexAttributes.h
#pragma once
// Binding the vertex channels of a draw to the fixed attribute locations the OpenGL ES 2.0 programs
// are linked with: position 0, colour 1, normal 2, texture coordinates 0 to 7 at 3 to 10. Which
// arrays are enabled is one process-wide mask, so only changes reach GL.
#include "Runtime/GfxDevice/VertexBufferData.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class BufferedVBO;
class GfxDevice;
struct VertexChannelBindings;

// Per channel: where its first element is (a buffer offset or a client address), its stride, the
// components GL reads and their GL type.
struct GLESVertexArrays {
    const void* pointers[kVertexChannelCount] = {};
    uint32_t strides[kVertexChannelCount] = {};
    int32_t components[kVertexChannelCount] = {};
    uint32_t types[kVertexChannelCount] = {};
    // The buffer each channel's offset is in, bound before its attribute is pointed; 0 leaves the
    // bound buffer as it is.
    uint32_t buffers[kVertexChannelCount] = {};
};

// Enables the inputs the bindings feed and disables the others, except those fed by a channel in
// missingChannels (the mesh lacks it); units with texture-coordinate generation or projection on
// the device read the position or the normal as their coordinates. True when the colour input is
// fed by the mesh's colours: without them a fixed-function program must take its colour from the
// pass, since a disabled colour array reads as opaque black.
bool SetupVertexAttributes(GfxDevice& device, const VertexChannelBindings& bindings,
                           const GLESVertexArrays& arrays, uint32_t missingChannels);
// The channels' arrays in a buffered VBO's packed copy: offsets into a buffer holding the copy
// (fromBuffer), else addresses in the copy itself. Every channel is written, those outside the mask
// as absent and every buffer as 0, so one set of arrays serves draw after draw.
void FillVertexArraysFromCopy(const ChannelInfo (&channels)[kVertexChannelCount], const BufferedVBO& vbo,
                              bool fromBuffer, uint32_t channelMask, GLESVertexArrays& arrays);
// The arrays of a dynamic chunk: the channels of the mask packed in channel order at the stride,
// from base (null for offsets into the bound buffer), each at its engine format and dimension.
void FillChunkVertexArrays(uint32_t channelMask, uint32_t stride, const uint8_t* base, GLESVertexArrays& arrays);
// Quad k of vertices 4k .. 4k + 3 is the triangles (4k + 1, 4k + 2, 4k) and (4k + 2, 4k + 3, 4k).
std::vector<uint16_t> MakeGLESQuadIndices(uint32_t quads);
// The GL mode of a VBO topology (0 triangles, 1 strip, 2 quads drawn as triangles, 3 lines, 4 line
// strip, 5 points) and the primitives a draw of that many indices counts.
uint32_t GLESTopologyMode(int32_t topology);
uint32_t GLESPrimitiveCount(int32_t topology, uint32_t indexCount);
// Every attribute below the limit; the mask becomes 0.
void DisableAllVertexAttributes(int32_t maxVertexAttribs);
// Bits are the inputs' target numbers (1 position, 2 colour, 3 normal, 5 + n coordinates n).
uint32_t GetEnabledVertexAttributes();

} // namespace Orvex
