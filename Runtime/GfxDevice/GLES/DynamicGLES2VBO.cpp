/*
 * Lends out client memory for one chunk of geometry at a time and draws it from there. GetChunk
 * sizes the blocks and records the chunk's mode, channels and stride, the caller writes,
 * ReleaseChunk records how much was written, and DrawChunk reads all of that back. The next chunk
 * reuses the same memory, so a chunk must be drawn before another is asked for. Only the indices
 * of unindexed quads live in a GL buffer, which is filled once for the largest chunk allowed.
 */
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/GfxDevice/GLES/GLESBufferObjects.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <algorithm>

namespace Orvex {

namespace {

// 16,380 quads of six 16-bit indices make 196,560 bytes. This must match what MakeGLESQuadIndices
// returns for that many quads, because the upload reads this many bytes from it.
constexpr uint32_t kQuadIndexBytes = DynamicGLES2VBO::kMaxQuadVertices / 4 * 6 * sizeof(uint16_t);

uint32_t RoundUpTo1024(uint64_t bytes) {
    // 1 becomes 1,024, 1,024 stays, 1,025 becomes 2,048, and 0 stays 0.
    return static_cast<uint32_t>((bytes + 1023) & ~uint64_t{1023});
}

bool IsArraysMode(int32_t mode) {
    // In these modes the caller supplies no indices. Quads are still drawn by index, through the
    // shared buffer.
    return mode == DynamicGLES2VBO::kModeTriangleStripArrays || mode == DynamicGLES2VBO::kModeQuadArrays;
}

} // namespace

DynamicGLES2VBO::DynamicGLES2VBO(GfxDevice& device) : m_Device(device) {
    // The initial sizes are the ones the device always had; growth rounds to whole kilobytes.
    Grow(m_Vertices, 8096);
    Grow(m_Indices, 4096);
}

DynamicGLES2VBO::~DynamicGLES2VBO() {
    ORVEX_FREE(kMemGfxDevice, m_Vertices.memory);
    ORVEX_FREE(kMemGfxDevice, m_Indices.memory);
    DeleteTrackedBuffer(m_ChunkQuadIndexBuffer);
}

void DynamicGLES2VBO::Recreate() {
    // The name died with its context; only its record remains to drop.
    ForgetTrackedBuffer(m_ChunkQuadIndexBuffer);
}

// The old block is freed, not copied, so pointers lent from it die here. Blocks never shrink, and
// a request that fits keeps both the memory and its contents.
void DynamicGLES2VBO::Grow(ClientBlock& block, uint32_t size) {
    if (block.memory != nullptr && block.capacity >= size)
        return;
    if (block.memory != nullptr)
        ORVEX_FREE(kMemGfxDevice, block.memory);
    block.memory = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemGfxDevice, size, 32));
    block.capacity = size;
}

void* DynamicGLES2VBO::LockTemporaryBuffer(uint32_t target, uint32_t size) {
    // These are the blocks chunks are written to, so a lock between GetChunk and DrawChunk would
    // spoil the chunk.
    ClientBlock* block = target == GL_ARRAY_BUFFER           ? &m_Vertices
                         : target == GL_ELEMENT_ARRAY_BUFFER ? &m_Indices
                                                             : nullptr;
    if (block == nullptr)
        return nullptr;
    Grow(*block, size);
    return block->memory;
}

bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, Kind kind,
                               void** outVertices, void** outIndices) {
    const int32_t mode = kind;
    const uint64_t stride = GetVertexStride(channelMask);
    // A chunk of no vertices is sized as if it had 8. With a stride of 24, 100 vertices need 2,400
    // bytes and get 3,072.
    const uint64_t vertexBytes = RoundUpTo1024(stride * (maxVertices != 0 ? maxVertices : 8));
    const uint64_t indexBytes = RoundUpTo1024(uint64_t{maxIndices} * 2);
    if ((mode == kModeQuadArrays && maxVertices > kMaxQuadVertices) || vertexBytes > UINT32_MAX ||
        indexBytes > UINT32_MAX)
        return false;
    m_LendedChunk = true;
    m_LastRenderMode = mode;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkStride = static_cast<uint32_t>(stride);
    Grow(m_Vertices, static_cast<uint32_t>(vertexBytes));
    *outVertices = m_Vertices.memory;
    // Otherwise *outIndices is left as the caller had it.
    if (maxIndices != 0 && !IsArraysMode(mode)) {
        Grow(m_Indices, static_cast<uint32_t>(indexBytes));
        *outIndices = m_Indices.memory;
    }
    return true;
}

void DynamicGLES2VBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) {
    m_LendedChunk = false;
    m_LastChunkVertices = vertexCount;
    m_LastChunkIndices = indexCount;
    // An empty mask marks a chunk with nothing to draw, and DrawChunk tests for it. Modes without
    // caller indices may report an index count of 0.
    if (vertexCount == 0 || (indexCount == 0 && !IsArraysMode(m_LastRenderMode)))
        m_LastChunkChannelMask = 0;
}

void DynamicGLES2VBO::BindQuadIndexBuffer() {
    // The name is 0 before the first quad draw and again after Recreate. The indices are computed
    // once and kept, so a rebuild only uploads them.
    if (m_ChunkQuadIndexBuffer == 0) {
        if (m_ChunkQuadIndices.empty())
            m_ChunkQuadIndices = MakeGLESQuadIndices(kMaxQuadVertices / 4);
        GL().genBuffers(1, &m_ChunkQuadIndexBuffer);
        GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ChunkQuadIndexBuffer);
        SpecifyTrackedBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ChunkQuadIndexBuffer, kQuadIndexBytes,
                             m_ChunkQuadIndices.data(), GL_STATIC_DRAW, this);
        return;
    }
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ChunkQuadIndexBuffer);
}

void DynamicGLES2VBO::DrawChunk(const VertexChannelBindings& bindings) {
    const int32_t mode = m_LastRenderMode;
    if (m_LastChunkChannelMask == 0 || mode < 0 || mode > kQuads)
        return;
    const void* indices = m_Indices.memory;
    if (mode == kModeQuadArrays) {
        BindQuadIndexBuffer();
        // With a buffer bound, the index pointer is an offset into it, so null means its start.
        indices = nullptr;
    } else {
        // With 0 bound, GL takes the index pointer as an address in client memory.
        GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // Must come before the attributes are set up: GL reads each attribute pointer against the
    // buffer bound at that moment, and these are client addresses.
    GL().bindBuffer(GL_ARRAY_BUFFER, 0);
    GLESVertexArrays arrays;
    FillChunkVertexArrays(m_LastChunkChannelMask, m_LastChunkStride, m_Vertices.memory, arrays);
    // The program is chosen knowing whether the chunk has colours.
    NoteGLES2VertexColor(
        SetupVertexAttributes(m_Device, bindings, arrays, bindings.sourceMask & ~m_LastChunkChannelMask));
    m_Device.BeforeDrawCall(false);
    // Without a program there is nothing to draw with, so the draw is neither issued nor counted.
    if (!GLES2DrawHasProgram())
        return;
    const uint32_t vertices = m_LastChunkVertices;
    const uint32_t count = m_LastChunkIndices;
    const auto elements = [&](GLenum glMode, uint32_t indexCount) {
        GL().drawElements(glMode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    };
    uint32_t primitives = 0;
    switch (mode) {
    case kModeTriangleStripArrays:
        GL().drawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices));
        // The counts are unsigned, so fewer than two vertices must not reach the subtraction.
        primitives = vertices >= 2 ? vertices - 2 : 0;
        break;
    case kModeQuadArrays:
        // Never past the shared index buffer, whatever the release claimed.
        elements(GL_TRIANGLES, std::min(vertices, kMaxQuadVertices) / 2 * 3);
        // Four vertices make two triangles, so 8 vertices count as 4.
        primitives = vertices / 2;
        break;
    case kTriangleStrip:
        elements(GL_TRIANGLE_STRIP, count);
        primitives = count >= 2 ? count - 2 : 0;
        break;
    case kLines:
        elements(GL_LINES, count);
        primitives = count / 2;
        break;
    case kPoints:
        elements(GL_POINTS, count);
        primitives = count;
        break;
    // Kinds without a case of their own are drawn as triangles from the caller's indices.
    default:
        elements(GL_TRIANGLES, count);
        primitives = count / 3;
        break;
    }
    m_Device.GetFrameStats().AddDrawCall(primitives, vertices);
}

} // namespace Orvex
