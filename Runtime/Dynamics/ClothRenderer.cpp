#include "Runtime/Dynamics/ClothRenderer.h"

#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cstring>

namespace Orvex {

namespace {

constexpr uint32_t Bit(int32_t channel) {
    return 1u << channel;
}

constexpr uint32_t kAlwaysAvailable = Bit(kShaderChannelVertex) | Bit(kShaderChannelNormal) | Bit(kShaderChannelColor);

// The channels' bytes of one vertex, in layout order.
struct ChannelSources {
    const void* data[kVertexChannelCount] = {};
};

} // namespace

ClothRenderer::ClothRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererCloth) {}

ClothRenderer::~ClothRenderer() {
    if (m_VBO != nullptr)
        GetGfxDevice().DeleteVBO(m_VBO);
}

void ClothRenderer::Reset() {
    Renderer::Reset();
    m_PauseWhenNotVisible = true;
}

InteractiveCloth* ClothRenderer::GetCloth() const {
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr
               ? static_cast<InteractiveCloth*>(gameObject->QueryComponentDerivedFrom(InteractiveCloth::kClassID))
               : nullptr;
}

// The buffer is made once, as dynamic meshes make theirs; the first draw fills it.
void ClothRenderer::OnLoaded(int32_t awakeMode) {
    Renderer::OnLoaded(awakeMode);
    if (m_VBO == nullptr) {
        m_VBO = GetGfxDevice().CreateVBO();
        if (m_VBO != nullptr) {
            m_VBO->SetVertexStreamMode(0, VBO::kStreamDynamic);
            m_VBO->SetIndicesDynamic(true);
        }
    }
    m_UploadedChannels = m_UnavailableChannels = 0;
}

// Every drawn vertex is bounded, render copies included, so no visible part of the cloth is culled.
void ClothRenderer::UpdateBounds(const InteractiveCloth& cloth) {
    const DynamicArray<Vector3f>& positions = cloth.GetDrawPositions();
    const size_t count = std::min<size_t>(cloth.GetRenderVertexCount(), positions.size());
    if (cloth.GetSimVertexCount() == 0 || count == 0) {
        m_ClothBounds = AABB::zero;
        return;
    }
    m_ClothBounds = AABB(positions[0], Vector3f::zero);
    for (size_t i = 1; i < count; ++i)
        m_ClothBounds.Encapsulate(positions[i]);
}

void ClothRenderer::UpdateClothData() {
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr)
        return;
    cloth->UpdateRenderBuffers();
    cloth->MarkResultsTaken();
    UpdateBounds(*cloth);
    BoundsChanged();
    m_BoundsDirty = false;
}

// The cloth's vertices are in world space already.
void ClothRenderer::UpdateTransformInfo() {
    TransformInfo& info = GetTransformInfoForUpdate();
    info.worldMatrix.SetIdentity();
    info.invScale = 1.0f;
    info.transformType = 0;
    if (m_BoundsDirty)
        UpdateClothData();
    info.worldAABB = m_ClothBounds;
    TransformAABB(m_ClothBounds, GetTransform().GetWorldToLocalMatrixNoScale(), info.localAABB);
}

void ClothRenderer::UploadVertices(uint32_t requested) {
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || m_VBO == nullptr)
        return;
    const size_t n = cloth->GetDrawPositions().size();
    DynamicArray<ColorRGBA32>& colours = cloth->GetColours();
    if (colours.size() != n) {
        const size_t old = colours.size();
        colours.resize_uninitialized(n);
        for (size_t i = old; i < n; ++i)
            colours[i] = ColorRGBA32(0xFFFFFFFFu);
    }
    uint32_t available = kAlwaysAvailable;
    if (cloth->GetUV0().size() == n)
        available |= Bit(kShaderChannelTexCoord0);
    if (cloth->GetUV1().size() == n)
        available |= Bit(kShaderChannelTexCoord1);
    if (cloth->GetTangents().size() == n)
        available |= Bit(kShaderChannelTangent);
    m_UnavailableChannels = requested & ~available;
    const uint32_t written = requested & available;

    VertexBufferData layout;
    uint32_t stride = 0;
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
        if ((written & Bit(channel)) == 0)
            continue;
        layout.channels[channel] = {0, uint8_t(stride), uint8_t(GetVertexChannelFormat(channel)),
                                    uint8_t(GetVertexChannelDimension(channel))};
        stride += GetVertexChannelSize(channel);
    }
    const uint32_t count = cloth->GetRenderVertexCount();
    layout.streams[0].channelMask = written;
    layout.streams[0].stride = uint8_t(stride);
    layout.vertexCount = count;
    layout.bufferSize = stride * count;
    m_VBO->SetVertexStreamMode(0, VBO::kStreamStaticKept);
    m_VBO->UpdateVertexData(layout);

    VertexStreamMapping mapping;
    if (!m_VBO->MapVertexStream(mapping, 0))
        return;
    ChannelSources sources;
    sources.data[kShaderChannelVertex] = cloth->GetDrawPositions().data();
    sources.data[kShaderChannelNormal] = cloth->GetDrawNormals().data();
    sources.data[kShaderChannelColor] = colours.data();
    sources.data[kShaderChannelTexCoord0] = cloth->GetUV0().data();
    sources.data[kShaderChannelTexCoord1] = cloth->GetUV1().data();
    sources.data[kShaderChannelTangent] = cloth->GetTangents().data();
    uint8_t* out = mapping.data;
    for (uint32_t i = 0; i < count; ++i)
        for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
            if ((written & Bit(channel)) == 0)
                continue;
            const uint32_t size = GetVertexChannelSize(channel);
            std::memcpy(out, static_cast<const uint8_t*>(sources.data[channel]) + size_t(i) * size, size);
            out += size;
        }
    m_VBO->UnmapVertexStream(0);
    m_UploadedChannels = written;

    IndexBufferData indices;
    indices.indices = cloth->GetDrawIndices().data();
    indices.count = cloth->GetRenderIndexCount();
    indices.topologies = Bit(kPrimitiveTriangles);
    m_VBO->UpdateIndexData(indices);
}

void ClothRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || m_VBO == nullptr || (cloth->GetSimVertexCount() == 0 && cloth->GetKitVertexCount() == 0))
        return;
    const uint32_t requested = channels.sourceMask;
    const bool newResults = cloth->GetKitVertexCount() != 0;
    if ((requested & ~m_UploadedChannels) != 0 || newResults || m_VBO->IsVertexBufferLost()) {
        if (newResults)
            UpdateClothData();
        UploadVertices(requested);
    }
    ApplyCustomPropertiesToDevice();
    // As many indices as the buffer was given.
    m_VBO->DrawVBO(channels, 0, cloth->GetRenderIndexCount(), kPrimitiveTriangles, 0, cloth->GetRenderVertexCount());
}

void ClothRenderer::BecameInvisible() {
    Renderer::BecameInvisible();
    InteractiveCloth* cloth = GetCloth();
    // A second notice adds no second reason, which the next visible notice could not take back.
    if (cloth == nullptr || !m_PauseWhenNotVisible || m_PausedWhileInvisible)
        return;
    m_PausedWhileInvisible = true;
    cloth->ChangePauseCount(true);
}

void ClothRenderer::BecameVisible() {
    Renderer::BecameVisible();
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || !m_PausedWhileInvisible)
        return;
    m_PausedWhileInvisible = false;
    cloth->ChangePauseCount(false);
}

template <class TransferFunction>
void ClothRenderer::Transfer(TransferFunction& transfer) {
    Renderer::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
    transfer.Align();
}

void ClothRenderer::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void ClothRenderer::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void ClothRenderer::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "ClothRenderer", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(ClothRenderer, ClothRenderer::kClassID, Renderer::kClassID)

} // namespace Orvex
