#include "Runtime/GfxDevice/GLES/GLES3VBO.h"

#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kTopologyQuads = 2;
constexpr int32_t kTopologyPoints = 5;

} // namespace

GLES3VBO::GLES3VBO(GfxDeviceGLES& device) : m_Device(device) {}

GLES3VBO::~GLES3VBO() {
    ReleaseVertexBuffers();
    ReleasePooledBuffer(m_IndexBuffer);
}

void GLES3VBO::ReleaseVertexBuffers() {
    for (DataBufferGLES30*& buffer : m_Ring)
        ReleasePooledBuffer(buffer);
    m_Current = 0;
}

void GLES3VBO::UploadVertices(DataBufferGLES30*& buffer) {
    const int32_t kind =
        HasStreamWithMode(kStreamDynamic) ? kDataBufferDynamicVertex : kDataBufferStaticVertex;
    if (buffer == nullptr)
        buffer = BufferManagerGLES30::Get().AcquireBuffer(GetDataSize(), kind);
    buffer->RecreateWithData(static_cast<int32_t>(GetDataSize()), GetVertexCopy());
    m_Device.GetFrameStats().AddVBOUpload(GetDataSize());
}

void GLES3VBO::UpdateVertexData(const VertexBufferData& data) {
    ReleaseVertexBuffers();
    BufferVertexData(data);
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        m_LayoutChannels[channel] = data.channels[channel];
    if (GetDataSize() > 0 && GetVertexCopy() != nullptr)
        UploadVertices(m_Ring[0]);
}

void GLES3VBO::UpdateIndexData(const uint16_t* indices, uint32_t indexCount) {
    if (indices == nullptr)
        indexCount = 0;
    m_IndexCopy.assign(indices, indices + indexCount);
    if (m_IndexBuffer != nullptr && m_IndexBuffer->IsInUse())
        ReleasePooledBuffer(m_IndexBuffer);
    const auto bytes = static_cast<int32_t>(indexCount * sizeof(uint16_t));
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = BufferManagerGLES30::Get().AcquireBuffer(
            static_cast<size_t>(bytes),
            AreIndicesDynamic() ? kDataBufferDynamicIndex : kDataBufferStaticIndex);
    m_IndexBuffer->RecreateWithData(bytes, m_IndexCopy.data());
    m_Device.GetFrameStats().AddIBUpload(static_cast<uint32_t>(bytes));
}

DataBufferGLES30* GLES3VBO::TemporaryIndices(const uint16_t* indices, uint32_t& indexCount, bool quads) {
    std::vector<uint16_t> triangles;
    if (quads) {
        const uint32_t count = indexCount / 4;
        triangles.resize(size_t{count} * 6);
        ConvertQuadsToTriangleIndices(triangles.data(), triangles.size() * sizeof(uint16_t), indices,
                                      static_cast<int32_t>(count));
        indices = triangles.data();
        indexCount = count * 6;
    }
    if (indexCount == 0)
        return nullptr;
    const auto bytes = static_cast<int32_t>(indexCount * sizeof(uint16_t));
    DataBufferGLES30* buffer =
        BufferManagerGLES30::Get().AcquireBuffer(static_cast<size_t>(bytes), kDataBufferDynamicIndex);
    buffer->RecreateWithData(bytes, indices);
    return buffer;
}

void GLES3VBO::DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                       int32_t topology, uint32_t, uint32_t vertexCount) {
    if (topology != kTopologyQuads) {
        Draw(bindings, m_IndexBuffer, firstIndexByte, indexCount, topology, vertexCount);
        return;
    }
    const size_t first = firstIndexByte / 2;
    if (first >= m_IndexCopy.size())
        return;
    indexCount = std::min<uint32_t>(indexCount, static_cast<uint32_t>(m_IndexCopy.size() - first));
    DataBufferGLES30* triangles = TemporaryIndices(m_IndexCopy.data() + first, indexCount, true);
    Draw(bindings, triangles, 0, indexCount, topology, vertexCount);
    ReleasePooledBuffer(triangles);
}

void GLES3VBO::DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices,
                                 uint32_t indexCount, int32_t topology, uint32_t, uint32_t,
                                 uint32_t vertexCount) {
    if (indices == nullptr)
        return;
    DataBufferGLES30* temporary = TemporaryIndices(indices, indexCount, topology == kTopologyQuads);
    Draw(bindings, temporary, 0, indexCount, topology, vertexCount);
    ReleasePooledBuffer(temporary);
}

void GLES3VBO::Draw(const VertexChannelBindings& bindings, DataBufferGLES30* indices, uint32_t firstIndexByte,
                    uint32_t indexCount, int32_t topology, uint32_t vertexCount) {
    DataBufferGLES30* vertices = m_Ring[m_Current];
    if (indices == nullptr || vertices == nullptr || indexCount == 0 || topology < 0 ||
        topology > kTopologyPoints)
        return;
    uint32_t streamChannels = 0;
    for (int32_t stream = 0; stream < kVertexStreamCount; ++stream)
        streamChannels |= GetStream(stream).channelMask;
    constexpr int32_t kColorTarget = 2;
    m_Device.SetHasVertexColor((bindings.targetMask & (1u << kColorTarget)) != 0 &&
                               bindings.targetSources[kColorTarget] == kShaderChannelColor);
    m_Device.SetPrimitiveKind(topology);
    GL().bindBuffer(GL_ARRAY_BUFFER, vertices->GetBuffer());
    GLESVertexArrays arrays;
    FillVertexArraysFromCopy(m_LayoutChannels, *this, true, bindings.sourceMask, arrays);
    SetupVertexAttributes(m_Device, bindings, arrays, bindings.sourceMask & ~streamChannels);
    m_Device.BeforeDrawCall(false);
    if (m_Device.DrawHasProgram()) {
        GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->GetBuffer());
        GL().drawElements(GLESTopologyMode(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndexByte)));
        GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        // Quads arrive converted: two triangles each.
        m_Device.GetFrameStats().AddDrawCall(
            GLESPrimitiveCount(topology == kTopologyQuads ? 0 : topology, indexCount), vertexCount);
    }
    GL().bindBuffer(GL_ARRAY_BUFFER, 0);
    vertices->RecordRender();
    indices->RecordRender();
}

void GLES3VBO::Recreate() {
    for (DataBufferGLES30*& buffer : m_Ring)
        ForgetPooledBuffer(buffer);
    m_Current = 0;
    ForgetPooledBuffer(m_IndexBuffer);
    if (GetDataSize() > 0 && GetVertexCopy() != nullptr)
        UploadVertices(m_Ring[0]);
    if (!m_IndexCopy.empty()) {
        const std::vector<uint16_t> indices = m_IndexCopy;
        UpdateIndexData(indices.data(), static_cast<uint32_t>(indices.size()));
    }
}

bool GLES3VBO::MapVertexStream(VertexStreamMapping& out, int32_t stream) {
    if (m_Ring[m_Current] != nullptr && m_Ring[m_Current]->IsInUse())
        m_Current = (m_Current + 1) % kRingSize;
    return BufferedVBO::MapVertexStream(out, stream);
}

void GLES3VBO::UnmapVertexStream(int32_t stream) {
    BufferedVBO::UnmapVertexStream(stream);
    if (GetDataSize() > 0 && GetVertexCopy() != nullptr)
        UploadVertices(m_Ring[m_Current]);
}

void GLES3VBO::EnsureTransformFeedbackEntry(int32_t entry) {
    DataBufferGLES30*& buffer = m_Ring[entry];
    if (buffer != nullptr && buffer->GetKind() == kDataBufferTransformFeedback)
        return;
    ReleasePooledBuffer(buffer);
    buffer = BufferManagerGLES30::Get().AcquireBuffer(GetDataSize(), kDataBufferTransformFeedback);
    if (GetVertexCopy() != nullptr)
        buffer->RecreateWithData(static_cast<int32_t>(GetDataSize()), GetVertexCopy());
    else
        buffer->EnsureSize(static_cast<int32_t>(GetDataSize()));
}

uint32_t GLES3VBO::GetTransformFeedbackTarget() {
    EnsureTransformFeedbackEntry(m_Current);
    if (m_Ring[m_Current]->IsInUse()) {
        m_Current = (m_Current + 1) % kRingSize;
        EnsureTransformFeedbackEntry(m_Current);
    }
    m_Ring[m_Current]->RecordUpdate();
    return m_Ring[m_Current]->GetBuffer();
}

uint32_t GetTransformFeedbackTargetGLES30(GLES3VBO& buffer) {
    return buffer.GetTransformFeedbackTarget();
}

uint32_t GLES3VBO::GetRuntimeMemorySize() const {
    uint32_t bytes = m_IndexBuffer != nullptr ? static_cast<uint32_t>(m_IndexBuffer->GetSize()) : 0;
    for (const DataBufferGLES30* buffer : m_Ring)
        if (buffer != nullptr)
            bytes += static_cast<uint32_t>(buffer->GetSize());
    return bytes;
}

} // namespace Orvex
