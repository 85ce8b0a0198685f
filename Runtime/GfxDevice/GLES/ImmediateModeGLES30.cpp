/*
 * Stores the batches of the base class for OpenGL ES 3.0, taking its buffers from the shared
 * buffer pool. A vertex buffer is held only from PlaceVertices to AfterDraw, whereas the quad
 * index buffer is kept across draws.
 */
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES30.h"

#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>

namespace Orvex {

ImmediateModeGLES30::ImmediateModeGLES30(GfxDeviceGLES& device)
    : ImmediateModeGLES(device, kMaxTexCoordUnits, GetGfxDeviceCaps().maxTexUnits) {}

ImmediateModeGLES30::~ImmediateModeGLES30() {
    DeleteQuadIndices();
}

void ImmediateModeGLES30::DeleteQuadIndices() {
    ReleasePooledBuffer(m_QuadIndexBuffer);
}

void ImmediateModeGLES30::ForgetContextObjects() {
    // Held by this mode, so the pool's clean-up does not reach it.
    ForgetPooledBuffer(m_QuadIndexBuffer);
}

const uint8_t* ImmediateModeGLES30::PlaceVertices(const uint8_t* vertices, uint32_t bytes) {
    // At 412 bytes a vertex, four vertices (1,648 bytes) stay in client memory and five (2,060)
    // take a pooled buffer. The client address remains valid because End clears the vertices only
    // after Draw returns.
    if (bytes < kPooledVertexBytes) {
        GL().bindBuffer(GL_ARRAY_BUFFER, 0);
        return vertices;
    }
    m_VertexBuffer = BufferManagerGLES30::Get().AcquireBuffer(bytes, kDataBufferDynamicVertex);
    m_VertexBuffer->Upload(0, static_cast<int32_t>(bytes), vertices);
    GL().bindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer->GetBuffer());
    return nullptr;
}

void ImmediateModeGLES30::BindQuadIndices() {
    if (m_QuadIndexBuffer == nullptr) {
        // The 512 quads cover the largest quad batch, 511 quads, so raising kBatchVertices past
        // 2,048 would need more indices here.
        const std::vector<uint16_t> indices = MakeGLESQuadIndices(kQuadIndexBufferQuads);
        const auto bytes = static_cast<int32_t>(indices.size() * sizeof(uint16_t));
        m_QuadIndexBuffer =
            BufferManagerGLES30::Get().AcquireBuffer(static_cast<size_t>(bytes), kDataBufferStaticIndex);
        m_QuadIndexBuffer->RecreateWithData(bytes, indices.data());
    }
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer->GetBuffer());
}

void ImmediateModeGLES30::AfterDraw(bool quads) {
    if (quads)
        m_QuadIndexBuffer->RecordRender();
    if (m_VertexBuffer == nullptr)
        return;
    // The render is recorded before the release so that the pool sees the buffer as used in this
    // frame and holds it back from reuse.
    m_VertexBuffer->RecordRender();
    m_VertexBuffer->Release();
    m_VertexBuffer = nullptr;
}

} // namespace Orvex
