/*
 * Fills one vertex buffer from a cloth's own arrays and draws it in world space. Render drives the
 * data: when the cloth reports untaken results it calls UpdateClothData, which refreshes the
 * cloth's render buffers, clears the kit vertex count and rebuilds the bounds, and then
 * UploadVertices packs the requested channels and the indices. UpdateTransformInfo may take the
 * first results itself, since the bounds start dirty. The visibility notices work apart from this
 * path and add or remove one reason in the cloth's pause count.
 */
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

// Turns a number into its mask bit, so Bit(3) is 8. It serves channel numbers and the primitive
// type of the index buffer alike.
constexpr uint32_t Bit(int32_t channel) {
    return 1u << channel;
}

// Colour can be counted here because UploadVertices fills the colour array to full length before
// it asks which channels there are.
constexpr uint32_t kAlwaysAvailable = Bit(kShaderChannelVertex) | Bit(kShaderChannelNormal) | Bit(kShaderChannelColor);

} // namespace

ClothRenderer::ClothRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererCloth) {}

// The renderer owns the buffer and gives it back to the device that made it.
ClothRenderer::~ClothRenderer() {
    if (m_VBO != nullptr)
        GetGfxDevice().DeleteVBO(m_VBO);
}

void ClothRenderer::Reset() {
    Renderer::Reset();
    m_PauseWhenNotVisible = true;
}

// The cloth is looked up on each call and not kept, so callers must handle null, which also covers
// a renderer without a game object.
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
    // With no channels recorded, the next Render that asks for at least one finds it missing and
    // fills the buffer.
    m_UploadedChannels = m_UnavailableChannels = 0;
}

// Every drawn vertex is bounded, render copies included, so no visible part of the cloth is culled.
void ClothRenderer::UpdateBounds(const InteractiveCloth& cloth) {
    const DynamicArray<Vector3f>& positions = cloth.GetDrawPositions();
    // The smaller of the two counts keeps the loop inside the array: 100 drawn vertices with 80
    // positions would read 80.
    const size_t count = std::min<size_t>(cloth.GetRenderVertexCount(), positions.size());
    if (cloth.GetSimVertexCount() == 0 || count == 0) {
        m_ClothBounds = AABB::zero;
        return;
    }
    // The box starts at the first vertex, not at the origin. Vertices at x = 10 and x = 12 then
    // give a box from 10 to 12, where one started at zero would reach from 0 to 12.
    m_ClothBounds = AABB(positions[0], Vector3f::zero);
    for (size_t i = 1; i < count; ++i)
        m_ClothBounds.Encapsulate(positions[i]);
}

void ClothRenderer::UpdateClothData() {
    InteractiveCloth* cloth = GetCloth();
    // Without a cloth the bounds stay dirty, so UpdateTransformInfo tries again the next time.
    if (cloth == nullptr)
        return;
    // The order matters: the results go into the render buffers, then the count that announces
    // them is cleared, and the bounds are read from the refreshed positions.
    cloth->UpdateRenderBuffers();
    cloth->MarkResultsTaken();
    UpdateBounds(*cloth);
    BoundsChanged();
    m_BoundsDirty = false;
}

// The cloth's vertices are in world space already.
void ClothRenderer::UpdateTransformInfo() {
    TransformInfo& info = GetTransformInfoForUpdate();
    // An identity matrix and a scale of 1 keep the object's transform from being applied to the
    // vertices a second time.
    info.worldMatrix.SetIdentity();
    info.invScale = 1.0f;
    info.transformType = 0;
    if (m_BoundsDirty)
        UpdateClothData();
    info.worldAABB = m_ClothBounds;
    TransformAABB(m_ClothBounds, GetTransform().GetWorldToLocalMatrixNoScale(), info.localAABB);
}

namespace {

// Missing colours are opaque white.
void FillColours(DynamicArray<ColorRGBA32>& colours, size_t count) {
    const size_t old = colours.size();
    if (old == count)
        return;
    // The resize leaves new entries without a value, so the loop must write them. Growing from 3
    // to 5 keeps colours 0 to 2 and whitens 3 and 4; shrinking writes nothing.
    colours.resize_uninitialized(count);
    for (size_t i = old; i < count; ++i)
        colours[i] = ColorRGBA32(0xFFFFFFFFu);
}

// Position, normal and colour always; the others when the cloth has one for every drawn vertex.
uint32_t AvailableChannels(const InteractiveCloth& cloth, size_t count) {
    uint32_t available = kAlwaysAvailable;
    if (cloth.GetUV0().size() == count)
        available |= Bit(kShaderChannelTexCoord0);
    if (cloth.GetUV1().size() == count)
        available |= Bit(kShaderChannelTexCoord1);
    if (cloth.GetTangents().size() == count)
        available |= Bit(kShaderChannelTangent);
    return available;
}

// One interleaved stream of the written channels in channel order, without bytes.
VertexBufferData MakeLayout(uint32_t written, uint32_t vertexCount) {
    VertexBufferData layout;
    uint32_t stride = 0;
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
        if ((written & Bit(channel)) == 0)
            continue;
        // The offset is the stride summed so far. With 12-byte positions and normals and 4-byte
        // colours the offsets are 0, 12 and 24, the stride ends at 28, and 100 vertices need 2800
        // bytes. Offsets and stride are stored in one byte, so their sum must stay below 256.
        layout.channels[channel] = {0, uint8_t(stride), uint8_t(GetVertexChannelFormat(channel)),
                                    uint8_t(GetVertexChannelDimension(channel))};
        stride += GetVertexChannelSize(channel);
    }
    layout.streams[0].channelMask = written;
    layout.streams[0].stride = uint8_t(stride);
    layout.vertexCount = vertexCount;
    layout.bufferSize = stride * vertexCount;
    return layout;
}

// One channel into every vertex of the stream; the size known at compile time keeps each copy a
// plain move.
template <uint32_t Size>
void CopyChannel(const uint8_t* in, uint32_t count, uint8_t* out, uint32_t stride) {
    // The source is tightly packed while the target steps by the stride: for a 12-byte channel and
    // a stride of 28, vertex 2 is read at byte 24 and written at byte 56 from the channel's
    // offset.
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(out + size_t(i) * stride, in + size_t(i) * Size, Size);
}

// Chooses the fixed-size copy for a size known at run time. Sizes other than 4, 8 and 12 are
// copied as 16 bytes, so a channel of a new size needs its own case.
void CopyChannel(const uint8_t* in, uint32_t size, uint32_t count, uint8_t* out, uint32_t stride) {
    switch (size) {
    case 4:
        return CopyChannel<4>(in, count, out, stride);
    case 8:
        return CopyChannel<8>(in, count, out, stride);
    case 12:
        return CopyChannel<12>(in, count, out, stride);
    default:
        return CopyChannel<16>(in, count, out, stride);
    }
}

void WriteVertices(const InteractiveCloth& cloth, const DynamicArray<ColorRGBA32>& colours,
                   const VertexBufferData& layout, uint8_t* out) {
    // Indexed by channel number, so the entries must stay in the order of the shader channels. The
    // colours come in as a parameter because their getter is not const.
    const void* const sources[kVertexChannelCount] = {cloth.GetDrawPositions().data(), cloth.GetDrawNormals().data(),
                                                       colours.data(),                  cloth.GetUV0().data(),
                                                       cloth.GetUV1().data(),           cloth.GetTangents().data()};
    const StreamInfo& stream = layout.streams[0];
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        if ((stream.channelMask & Bit(channel)) != 0)
            CopyChannel(static_cast<const uint8_t*>(sources[channel]), GetVertexChannelSize(channel),
                        layout.vertexCount, out + layout.channels[channel].offset, stream.stride);
}

} // namespace

void ClothRenderer::UploadVertices(uint32_t requested) {
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || m_VBO == nullptr)
        return;
    // Channels are matched against the full length of the position array, while the copy below
    // covers the render vertex count.
    const size_t n = cloth->GetDrawPositions().size();
    DynamicArray<ColorRGBA32>& colours = cloth->GetColours();
    FillColours(colours, n);
    const uint32_t available = AvailableChannels(*cloth, n);
    m_UnavailableChannels = requested & ~available;
    const uint32_t written = requested & available;
    const uint32_t count = cloth->GetRenderVertexCount();
    const VertexBufferData layout = MakeLayout(written, count);
    m_VBO->SetVertexStreamMode(0, VBO::kStreamStaticKept);
    // The layout carries no bytes, so this sets the format and size first and the vertices are
    // then written through the mapping.
    m_VBO->UpdateVertexData(layout);
    VertexStreamMapping mapping;
    // A failed mapping leaves before the uploaded channels are recorded and before the indices are
    // replaced.
    if (!m_VBO->MapVertexStream(mapping, 0))
        return;
    WriteVertices(*cloth, colours, layout, mapping.data);
    m_VBO->UnmapVertexStream(0);
    m_UploadedChannels = written;

    // Indices go up together with the vertices, because tearing can add triangles as well as
    // vertices.
    IndexBufferData indices;
    indices.indices = cloth->GetDrawIndices().data();
    indices.count = cloth->GetRenderIndexCount();
    indices.topologies = Bit(kPrimitiveTriangles);
    m_VBO->UpdateIndexData(indices);
}

void ClothRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    InteractiveCloth* cloth = GetCloth();
    // A cloth with no simulation vertices is still let through when the kit has results waiting,
    // as taking them may bring the first vertices.
    if (cloth == nullptr || m_VBO == nullptr || (cloth->GetSimVertexCount() == 0 && cloth->GetKitVertexCount() == 0))
        return;
    const uint32_t requested = channels.sourceMask;
    const bool newResults = cloth->GetKitVertexCount() != 0;
    // Asking for mask 0b1011 when 0b0011 is uploaded leaves 0b1000 and causes a refill; asking for
    // 0b0001 does not. A refill keeps just the current request's channels, so a later pass may
    // need another.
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

// Tests the recorded pause and not the setting, so a pause added before the setting was switched
// off is still taken back.
void ClothRenderer::BecameVisible() {
    Renderer::BecameVisible();
    InteractiveCloth* cloth = GetCloth();
    if (cloth == nullptr || !m_PausedWhileInvisible)
        return;
    m_PausedWhileInvisible = false;
    cloth->ChangePauseCount(false);
}

// Writing, reading and the type tree share this one body, which keeps their field order the same.
// The alignment pads after the one-byte flag. Buffer, bounds and pause record are run-time state
// and are not stored.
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
