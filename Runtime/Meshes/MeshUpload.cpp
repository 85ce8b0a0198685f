// How a mesh keeps its one shared device buffer current: created lazily, refilled only when its
// data changed, a renderer asks for channels it lacks, or a dynamic mesh's buffer lost its storage.
#include "Runtime/Meshes/Mesh.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/IndexBufferData.h"

#include <cstring>

namespace Orvex {

namespace {

constexpr uint32_t kColorBit = 1u << kShaderChannelColor;

} // namespace

VBO* Mesh::GetSharedVBO(uint32_t mask) {
    if (mask == 0)
        mask = 1u << kShaderChannelVertex;
    // Its CPU data may be gone, so it cannot be uploaded again.
    if (!m_IsReadable && !m_KeepVertices && m_SharedBuffer != nullptr)
        return m_SharedBuffer;
    if (m_IsDynamic && m_SharedBuffer != nullptr && m_SharedBuffer->IsVertexBufferLost())
        m_VerticesDirty = true;
    if ((mask & ~m_ChannelsInBuffer) != 0 || m_VerticesDirty || m_IndicesDirty)
        UploadToVBO(mask);
    return m_SharedBuffer;
}

void Mesh::UploadToVBO(uint32_t mask) {
    GfxDevice& device = GetGfxDevice();
    if (m_IndexBuffer.empty()) {
        if (m_SharedBuffer != nullptr)
            device.DeleteVBO(m_SharedBuffer);
        m_SharedBuffer = nullptr;
        m_ChannelsInBuffer = 0;
        return;
    }
    if (m_SharedBuffer == nullptr)
        m_SharedBuffer = device.CreateVBO();
    if (m_SharedBuffer == nullptr)
        return;
    if (m_VerticesDirty || (mask & ~m_ChannelsInBuffer) != 0) {
        if (m_IsDynamic)
            m_SharedBuffer->SetVertexStreamMode(0, VBO::kStreamDynamic);
        VertexBufferData vertices;
        GetVertexBufferData(vertices, mask | m_ChannelsInBuffer);
        m_SharedBuffer->UpdateVertexData(vertices);
    }
    if (m_IndicesDirty) {
        if (m_IsDynamic)
            m_SharedBuffer->SetIndicesDynamic(true);
        IndexBufferData indices;
        GetIndexBufferData(indices);
        m_SharedBuffer->UpdateIndexData(indices);
    }
    m_VerticesDirty = m_IndicesDirty = false;
    m_ChannelsInBuffer |= mask;
}

bool Mesh::CopyToVBO(uint32_t mask, VBO& target) {
    if (m_IndexBuffer.empty())
        return false;
    VertexBufferData vertices;
    GetVertexBufferData(vertices, mask);
    target.UpdateVertexData(vertices);
    IndexBufferData indices;
    GetIndexBufferData(indices);
    target.UpdateIndexData(indices);
    return true;
}

// Shaders that read vertex colours always find them: a mesh without gets white ones itself.
void Mesh::EnsureColorChannel(uint32_t requested) {
    if (m_VertexData.GetDataPtr() == nullptr || (requested & kColorBit) == 0 || (GetAvailableChannels() & kColorBit))
        return;
    ReformatVertices(static_cast<uint32_t>(GetVertexCount()), GetAvailableChannels() | kColorBit);
    InitChannelsToDefault(0, static_cast<uint32_t>(GetVertexCount()), kColorBit);
}

void Mesh::GetVertexBufferData(VertexBufferData& out, uint32_t requested) {
    EnsureColorChannel(requested);
    std::memcpy(out.channels, m_VertexData.GetChannels(), sizeof out.channels);
    std::memcpy(out.streams, m_VertexData.GetStreams(), sizeof out.streams);
    // A shader asking for a second set of texture coordinates reads the first.
    const ChannelInfo& uv0 = out.channels[kShaderChannelTexCoord0];
    if (out.channels[kShaderChannelTexCoord1].dimension == 0 && uv0.dimension != 0) {
        out.channels[kShaderChannelTexCoord1] = uv0;
        out.streams[uv0.stream].channelMask |= 1u << kShaderChannelTexCoord1;
    }
    out.buffer = m_VertexData.GetDataPtr();
    out.bufferSize = m_VertexData.GetDataSize();
    out.vertexCount = static_cast<uint32_t>(GetVertexCount());
}

void Mesh::GetIndexBufferData(IndexBufferData& out) const {
    out.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    out.count = static_cast<uint32_t>(m_IndexBuffer.size() / 2);
    out.topologies = 0;
    for (const SubMesh& subMesh : m_SubMeshes)
        if (subMesh.topology >= 0 && subMesh.topology <= kLastTopology)
            out.topologies |= 1u << subMesh.topology;
}

} // namespace Orvex
