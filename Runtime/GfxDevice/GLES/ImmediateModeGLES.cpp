#include "Runtime/GfxDevice/GLES/ImmediateModeGLES.h"

#include "Runtime/Core/Memory/TrackedAllocations.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLESBufferObjects.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Orvex {

namespace {

constexpr int32_t kModeTriangles = 0;
constexpr int32_t kModeStrip = 1;
constexpr int32_t kModeQuads = 2;
constexpr int32_t kModeLines = 3;
constexpr GLsizei kVertexStride = sizeof(ImmediateModeGLES::Vertex);

uint32_t PackChannel(float value, uint32_t shift) {
    // NaN packs as 0, as a negative value does.
    if (!(value > 0.0f))
        return 0;
    const uint32_t scaled = value > 1.0f ? 255u : static_cast<uint32_t>(value * 255.0f);
    return scaled << shift;
}

const void* AtOffset(const uint8_t* base, size_t offset) {
    return base + offset;
}

} // namespace

ImmediateModeGLES::ImmediateModeGLES(GfxDeviceGLES20& device) : m_Device(device) {
    // Quad k of vertices 4k .. 4k + 3 is the triangles (4k + 1, 4k + 2, 4k) and (4k + 2, 4k + 3, 4k).
    m_QuadIndices.reserve(kQuadIndexBufferQuads * 6);
    for (uint32_t quad = 0; quad < kQuadIndexBufferQuads; ++quad) {
        for (const uint32_t corner : {1u, 2u, 0u, 2u, 3u, 0u})
            m_QuadIndices.push_back(static_cast<uint16_t>(quad * 4 + corner));
    }
}

ImmediateModeGLES::~ImmediateModeGLES() {
    DeleteTrackedBuffer(m_QuadIndexBuffer);
}

void ImmediateModeGLES::Reset() {
    DeleteTrackedBuffer(m_QuadIndexBuffer);
    m_Vertices.clear();
    m_Current = Vertex{};
}

void ImmediateModeGLES::ForgetContextObjects() {
    // The name died with its context; only its record remains to drop.
    if (m_QuadIndexBuffer != 0)
        UnregisterAllocation(m_QuadIndexBuffer | kTrackedVertexOrIndexBuffer, __FILE__, __LINE__);
    m_QuadIndexBuffer = 0;
}

void ImmediateModeGLES::Begin(int32_t mode) {
    m_Mode = mode;
    m_Vertices.clear();
}

bool ImmediateModeGLES::FlushesBeforeVertex() const {
    const size_t count = m_Vertices.size();
    return count >= kBatchVertices && count % (m_Mode == kModeTriangles ? 3 : 4) == 0;
}

void ImmediateModeGLES::AddVertex(float x, float y, float z) {
    if (FlushesBeforeVertex()) {
        // A strip goes on from its last two vertices, so the triangles joining the batches are
        // drawn; the batch ends on an even vertex, so the winding carries over.
        const Vertex carried[2] = {m_Vertices[m_Vertices.size() - 2], m_Vertices.back()};
        End();
        Begin(m_Mode);
        if (m_Mode == kModeStrip)
            m_Vertices.assign(std::begin(carried), std::end(carried));
    }
    m_Current.position[0] = x;
    m_Current.position[1] = y;
    m_Current.position[2] = z;
    m_Vertices.push_back(m_Current);
}

void ImmediateModeGLES::SetNormal(float x, float y, float z) {
    m_Current.normal[0] = x;
    m_Current.normal[1] = y;
    m_Current.normal[2] = z;
}

void ImmediateModeGLES::SetColor(float r, float g, float b, float a) {
    m_Current.color = PackChannel(r, 0) | PackChannel(g, 8) | PackChannel(b, 16) | PackChannel(a, 24);
}

void ImmediateModeGLES::SetTexCoordAll(float x, float y, float z) {
    for (float(&coordinates)[3] : m_Current.texCoords) {
        coordinates[0] = x;
        coordinates[1] = y;
        coordinates[2] = z;
    }
}

void ImmediateModeGLES::SetTexCoord(int32_t unit, float x, float y, float z) {
    if (unit < 0 || unit >= kTexCoordUnits) {
        ReportError(0, "Invalid unit for texcoord");
        return;
    }
    m_Current.texCoords[unit][0] = x;
    m_Current.texCoords[unit][1] = y;
    m_Current.texCoords[unit][2] = z;
}

void ImmediateModeGLES::End() {
    if (m_Vertices.empty())
        return;
    Draw();
    m_Vertices.clear();
}

void ImmediateModeGLES::BindQuadIndexBuffer() {
    if (m_QuadIndexBuffer == 0) {
        GL().genBuffers(1, &m_QuadIndexBuffer);
        GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
        SpecifyTrackedBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer,
                             static_cast<uint32_t>(m_QuadIndices.size() * sizeof(uint16_t)),
                             m_QuadIndices.data(), GL_STATIC_DRAW, this);
    }
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
}

void ImmediateModeGLES::PointAttributes(const uint8_t* vertices) {
    GL().enableVertexAttribArray(0);
    GL().vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                             AtOffset(vertices, offsetof(Vertex, position)));
    GL().enableVertexAttribArray(2);
    GL().vertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                             AtOffset(vertices, offsetof(Vertex, normal)));
    GL().enableVertexAttribArray(1);
    GL().vertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                             AtOffset(vertices, offsetof(Vertex, color)));
    const int32_t units = std::min(GetGfxDeviceCaps().maxTexCoords, kTexCoordUnits);
    for (int32_t unit = 0; unit < units && unit + 3 < GetGLESCaps().maxVertexAttribs; ++unit) {
        const auto location = static_cast<GLuint>(unit + 3);
        GL().enableVertexAttribArray(location);
        GL().vertexAttribPointer(
            location, 3, GL_FLOAT, GL_FALSE, kVertexStride,
            AtOffset(vertices, offsetof(Vertex, texCoords) + sizeof(float[3]) * static_cast<size_t>(unit)));
    }
}

void ImmediateModeGLES::Draw() {
    const int32_t maxAttributes = GetGLESCaps().maxVertexAttribs;
    DisableAllVertexAttributes(maxAttributes);
    auto* dynamic = static_cast<DynamicGLES2VBO*>(m_Device.GetDynamicVBO());
    const auto count = static_cast<uint32_t>(m_Vertices.size());
    void* memory = dynamic->LockTemporaryBuffer(GL_ARRAY_BUFFER, count * kVertexStride);
    std::memcpy(memory, m_Vertices.data(), size_t{count} * kVertexStride);
    if (m_Mode == kModeQuads)
        BindQuadIndexBuffer();
    const uint32_t buffer = dynamic->UnlockTemporaryBuffer();
    GL().bindBuffer(GL_ARRAY_BUFFER, buffer);
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Mode == kModeQuads ? m_QuadIndexBuffer : 0);
    // Offsets into the buffer when there is one, else client addresses.
    PointAttributes(buffer == 0 ? static_cast<const uint8_t*>(memory) : nullptr);
    m_Device.BeforeDrawCall(true);
    uint32_t primitives = 0;
    if (m_Device.DrawHasProgram()) {
        const auto vertices = static_cast<GLsizei>(count);
        switch (m_Mode) {
        case kModeTriangles:
            GL().drawArrays(GL_TRIANGLES, 0, vertices);
            primitives = count / 3;
            break;
        case kModeStrip:
            GL().drawArrays(GL_TRIANGLE_STRIP, 0, vertices);
            primitives = count >= 2 ? count - 2 : 0;
            break;
        case kModeQuads:
            // Whole quads only: a partial one would index past the vertices.
            GL().drawElements(GL_TRIANGLES, static_cast<GLsizei>(count / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
            primitives = count / 4 * 2;
            break;
        case kModeLines:
            GL().drawArrays(GL_LINES, 0, vertices);
            primitives = count / 2;
            break;
        default:
            break;
        }
        if (m_Mode >= kModeTriangles && m_Mode <= kModeLines)
            m_Device.GetFrameStats().AddDrawCall(primitives, count);
    }
    GL().bindBuffer(GL_ARRAY_BUFFER, 0);
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    DisableAllVertexAttributes(maxAttributes);
}

} // namespace Orvex
