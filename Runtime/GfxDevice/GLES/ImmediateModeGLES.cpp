/*
 * Composes vertices one at a time into a byte vector and draws them in bounded batches. The
 * setters change one current vertex, and AddVertex appends a copy of its leading bytes, so a
 * normal, colour or coordinate stays in force until it is set again, even across Begin and End. A
 * full batch is drawn from inside AddVertex and the remainder by End. Draw fixes the order of the
 * GL work and leaves the storage of vertices and quad indices to the subclass through
 * PlaceVertices, BindQuadIndices and AfterDraw.
 */
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Orvex {

namespace {

// Draw counts a batch in the statistics by testing the range from kModeTriangles to kModeLines, so
// these values must stay contiguous.
constexpr int32_t kModeTriangles = 0;
constexpr int32_t kModeStrip = 1;
constexpr int32_t kModeQuads = 2;
constexpr int32_t kModeLines = 3;
// Position, normal and colour before the coordinates.
constexpr size_t kFixedVertexBytes = offsetof(ImmediateModeGLES::Vertex, texCoords);

uint32_t PackChannel(float value, uint32_t shift) {
    // NaN packs as 0, as a negative value does.
    if (!(value > 0.0f))
        return 0;
    // Clamping first keeps the cast in range; 0.5 gives 127.5, which truncates to 127.
    const uint32_t scaled = value > 1.0f ? 255u : static_cast<uint32_t>(value * 255.0f);
    return scaled << shift;
}

const void* AtOffset(const uint8_t* base, size_t offset) {
    return base + offset;
}

} // namespace

// The fixed part is 28 bytes, so 8 stored units give a stride of 28 + 96 = 124 and 32 units give
// 412. Clamping allUnits keeps SetTexCoordAll inside the stored coordinates.
ImmediateModeGLES::ImmediateModeGLES(GfxDeviceGLES& device, int32_t storedUnits, int32_t allUnits)
    : m_Device(device), m_Stride(kFixedVertexBytes + sizeof(float[3]) * static_cast<size_t>(storedUnits)),
      m_AllUnits(std::clamp(allUnits, 0, storedUnits)) {}

void ImmediateModeGLES::Reset() {
    DeleteQuadIndices();
    m_Vertices.clear();
    m_Current = Vertex{};
}

void ImmediateModeGLES::Begin(int32_t mode) {
    m_Mode = mode;
    m_Vertices.clear();
}

// Triangles flush at 2,046 vertices, the first multiple of 3 from 2,044 on; the other modes flush
// at 2,044 itself, which is divisible by 4 and so leaves no quad or line split.
bool ImmediateModeGLES::FlushesBeforeVertex() const {
    const size_t count = GetVertexCount();
    return count >= kBatchVertices && count % (m_Mode == kModeTriangles ? 3 : 4) == 0;
}

void ImmediateModeGLES::AddVertex(float x, float y, float z) {
    if (FlushesBeforeVertex()) {
        // A strip goes on from its last two vertices, so the triangles joining the batches are
        // drawn; the batch ends on an even vertex, so the winding carries over.
        const std::vector<uint8_t> carried(m_Vertices.end() - static_cast<std::ptrdiff_t>(2 * m_Stride),
                                           m_Vertices.end());
        // End empties m_Vertices, which is why the last two vertices are copied out beforehand.
        End();
        Begin(m_Mode);
        if (m_Mode == kModeStrip)
            m_Vertices = carried;
    }
    m_Current.position[0] = x;
    m_Current.position[1] = y;
    m_Current.position[2] = z;
    // Position, normal and colour come first in Vertex, so copying m_Stride bytes cuts off only
    // the coordinates of units that are not stored.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&m_Current);
    m_Vertices.insert(m_Vertices.end(), bytes, bytes + m_Stride);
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
    for (int32_t unit = 0; unit < m_AllUnits; ++unit) {
        m_Current.texCoords[unit][0] = x;
        m_Current.texCoords[unit][1] = y;
        m_Current.texCoords[unit][2] = z;
    }
}

void ImmediateModeGLES::SetTexCoord(int32_t unit, float x, float y, float z) {
    // The limit is kTexCoordUnits whatever the stride, so units 8 to 31 of a wider vertex are
    // reachable only through SetTexCoordAll.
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

// GL ties each pointer to the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
// PlaceVertices must have run first.
void ImmediateModeGLES::PointAttributes(const uint8_t* vertices) {
    const auto stride = static_cast<GLsizei>(m_Stride);
    GL().enableVertexAttribArray(0);
    GL().vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                             AtOffset(vertices, offsetof(Vertex, position)));
    GL().enableVertexAttribArray(2);
    GL().vertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                             AtOffset(vertices, offsetof(Vertex, normal)));
    GL().enableVertexAttribArray(1);
    GL().vertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                             AtOffset(vertices, offsetof(Vertex, color)));
    const int32_t units = std::min(GetGfxDeviceCaps().maxTexCoords, kTexCoordUnits);
    // Coordinates start at location 3; with 8 attributes in all, units 0 to 4 are passed and the
    // rest are left out.
    for (int32_t unit = 0; unit < units && unit + 3 < GetGLESCaps().maxVertexAttribs; ++unit) {
        const auto location = static_cast<GLuint>(unit + 3);
        GL().enableVertexAttribArray(location);
        GL().vertexAttribPointer(
            location, 3, GL_FLOAT, GL_FALSE, stride,
            AtOffset(vertices, offsetof(Vertex, texCoords) + sizeof(float[3]) * static_cast<size_t>(unit)));
    }
}

void ImmediateModeGLES::Draw() {
    const int32_t maxAttributes = GetGLESCaps().maxVertexAttribs;
    DisableAllVertexAttributes(maxAttributes);
    const auto count = static_cast<uint32_t>(GetVertexCount());
    const uint8_t* base = PlaceVertices(m_Vertices.data(), static_cast<uint32_t>(m_Vertices.size()));
    if (m_Mode == kModeQuads)
        BindQuadIndices();
    else
        GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    PointAttributes(base);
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
            // The count is unsigned, so a strip of one vertex would wrap without this test.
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
    // This runs even when no program was available, so a subclass can let go of what PlaceVertices
    // acquired.
    AfterDraw(m_Mode == kModeQuads);
    GL().bindBuffer(GL_ARRAY_BUFFER, 0);
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    DisableAllVertexAttributes(maxAttributes);
}

} // namespace Orvex
