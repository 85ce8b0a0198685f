/*
 * Stores the batches of the base class for OpenGL ES 2.0: vertices are copied into the device's
 * dynamic buffer for each draw, while quad indices sit in one static buffer made on the first quad
 * draw.
 */
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES20.h"

#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLESBufferObjects.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"

#include <cstring>

namespace Orvex {

// The indices stay in memory for the object's lifetime, so the GL buffer can be filled again after
// a reset or a context loss. A quad batch has at most 2,044 vertices, or 511 quads, well within
// the 1,024 covered.
ImmediateModeGLES20::ImmediateModeGLES20(GfxDeviceGLES& device)
    : ImmediateModeGLES(device, kTexCoordUnits, kTexCoordUnits),
      m_QuadIndices(MakeGLESQuadIndices(kQuadIndexBufferQuads)) {}

ImmediateModeGLES20::~ImmediateModeGLES20() {
    DeleteTrackedBuffer(m_QuadIndexBuffer);
}

void ImmediateModeGLES20::DeleteQuadIndices() {
    DeleteTrackedBuffer(m_QuadIndexBuffer);
}

void ImmediateModeGLES20::ForgetContextObjects() {
    ForgetTrackedBuffer(m_QuadIndexBuffer);
}

const uint8_t* ImmediateModeGLES20::PlaceVertices(const uint8_t* vertices, uint32_t bytes) {
    auto* dynamic = static_cast<DynamicGLES2VBO*>(GetDevice().GetDynamicVBO());
    void* memory = dynamic->LockTemporaryBuffer(GL_ARRAY_BUFFER, bytes);
    std::memcpy(memory, vertices, bytes);
    const uint32_t buffer = dynamic->UnlockTemporaryBuffer();
    GL().bindBuffer(GL_ARRAY_BUFFER, buffer);
    // Buffer 0 means the data stayed in client memory, so the attributes need its real address;
    // otherwise they are offsets from null.
    return buffer == 0 ? static_cast<const uint8_t*>(memory) : nullptr;
}

void ImmediateModeGLES20::BindQuadIndices() {
    if (m_QuadIndexBuffer == 0) {
        GL().genBuffers(1, &m_QuadIndexBuffer);
        GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
        SpecifyTrackedBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer,
                             static_cast<uint32_t>(m_QuadIndices.size() * sizeof(uint16_t)),
                             m_QuadIndices.data(), GL_STATIC_DRAW, this);
    }
    GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
}

} // namespace Orvex
