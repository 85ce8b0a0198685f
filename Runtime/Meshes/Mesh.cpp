#include "Runtime/Meshes/Mesh.h"

#include "Runtime/Meshes/MeshStoredRecords.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cstring>
#include <type_traits>

#include <algorithm>

namespace Orvex {

namespace {

size_t PrimitivesOf(const SubMesh& subMesh) {
    const size_t n = subMesh.indexCount;
    switch (subMesh.topology) {
    case kPrimitiveTriangles:
        return n / 3;
    case kPrimitiveTriangleStrip:
        return n > 2 ? n - 2 : 0;
    case kPrimitiveQuads:
        return n / 4 * 2;
    case kPrimitiveLines:
        return n / 2;
    case kPrimitiveLineStrip:
        return n > 1 ? n - 1 : 0;
    default:
        return n;
    }
}

constexpr uint8_t kFloatFormat = 0;
constexpr uint32_t kPositionChannel = 1;
// Stored blobs larger than this are refused rather than allocated.
constexpr int32_t kLargestVertexBlob = 64 * 1024 * 1024;

// The vertex data's stored form. Written with positions alone in stream 0; read back by laying the
// streams out from their channel masks as the vertex data does, then taking the float positions.
struct StoredVertexData {
    uint32_t currentChannels = 0;
    uint32_t vertexCount = 0;
    std::vector<ChannelInfo> channels = std::vector<ChannelInfo>(6);
    std::vector<StreamInfo> streams = std::vector<StreamInfo>(4);
    std::vector<uint8_t> blob;

    static const char* GetTypeString() { return "VertexData"; }

    template <class T>
    void Transfer(T& transfer) {
        transfer.Transfer(currentChannels, "m_CurrentChannels");
        transfer.Transfer(vertexCount, "m_VertexCount");
        transfer.Transfer(channels, "m_Channels");
        transfer.Transfer(streams, "m_Streams");
        int32_t length = int32_t(blob.size());
        transfer.TransferTypeless(&length, "m_DataSize");
        if constexpr (std::is_same_v<T, BinaryTransferReader>) {
            if (length > kLargestVertexBlob) {
                length = 0;
                vertexCount = 0;
            }
            blob.resize(size_t(length));
            transfer.TransferTypelessData(length, blob.data());
        } else {
            transfer.TransferTypelessData(length, blob.data());
        }
    }

    void From(const std::vector<Vector3f>& positions) {
        currentChannels = positions.empty() ? 0 : kPositionChannel;
        vertexCount = uint32_t(positions.size());
        if (!positions.empty()) {
            channels[0] = ChannelInfo{0, 0, kFloatFormat, 3};
            streams[0] = StreamInfo{kPositionChannel, 0, uint8_t(sizeof(Vector3f)), 0, 0};
        }
        blob.resize(positions.size() * sizeof(Vector3f));
        if (!blob.empty())
            std::memcpy(blob.data(), positions.data(), blob.size());
    }

    // False when the record holds no float positions inside its blob.
    bool To(std::vector<Vector3f>& positions) const {
        positions.clear();
        if (channels.size() != 6 || streams.size() != 4 || (currentChannels & kPositionChannel) == 0)
            return vertexCount == 0;
        const ChannelInfo& position = channels[0];
        if (position.format != kFloatFormat || position.dimension < 3 || position.stream >= 4)
            return false;
        static constexpr uint32_t kFormatSize[4] = {4, 2, 4, 1};
        uint64_t streamOffset = 0, positionStream = 0, stride = 0, channelOffset = 0;
        for (uint32_t s = 0; s < 4; ++s) {
            uint64_t streamStride = 0;
            for (uint32_t c = 0; c < 6; ++c) {
                if ((streams[s].channelMask & (1u << c)) == 0 || channels[c].dimension == 0)
                    continue;
                if (c == 0 && s == position.stream)
                    channelOffset = streamStride;
                streamStride += uint64_t(kFormatSize[channels[c].format & 3]) * channels[c].dimension;
            }
            if (s == position.stream) {
                positionStream = streamOffset;
                stride = streamStride;
            }
            streamOffset = (streamOffset + streamStride * vertexCount + 15) & ~uint64_t(15);
        }
        if (stride == 0 || positionStream + stride * vertexCount > blob.size())
            return false;
        positions.resize(vertexCount);
        for (uint32_t i = 0; i < vertexCount; ++i)
            std::memcpy(&positions[i], blob.data() + positionStream + stride * i + channelOffset,
                        sizeof(Vector3f));
        return true;
    }
};

} // namespace

template <class TransferFunction>
void SubMesh::Transfer(TransferFunction& transfer) {
    transfer.Transfer(firstByte, "firstByte");
    transfer.Transfer(indexCount, "indexCount");
    transfer.Transfer(topology, "topology");
    transfer.Transfer(firstVertex, "firstVertex");
    transfer.Transfer(vertexCount, "vertexCount");
    transfer.Transfer(localAABB, "localAABB");
}

// Blend shapes, bind poses, skin and the compressed form are carried empty: the least form of the
// mesh has none of them.
template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.SetVersion(kVersion);
    transfer.Transfer(m_SubMeshes, "m_SubMeshes");
    BlendShapeData shapes;
    transfer.Transfer(shapes, "m_Shapes");
    std::vector<StoredMatrix> bindPose;
    transfer.Transfer(bindPose, "m_BindPose");
    std::vector<uint32_t> boneNameHashes;
    transfer.Transfer(boneNameHashes, "m_BoneNameHashes");
    uint32_t rootBoneNameHash = 0;
    transfer.Transfer(rootBoneNameHash, "m_RootBoneNameHash");
    uint8_t meshCompression = 0, streamCompression = 0;
    transfer.Transfer(meshCompression, "m_MeshCompression");
    transfer.Transfer(streamCompression, "m_StreamCompression");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    bool keepVertices = false, keepIndices = false;
    transfer.Transfer(keepVertices, "m_KeepVertices");
    transfer.Transfer(keepIndices, "m_KeepIndices");
    transfer.Align();
    std::vector<uint8_t> indexBytes(m_IndexBuffer.size() * 2);
    if (!indexBytes.empty())
        std::memcpy(indexBytes.data(), m_IndexBuffer.data(), indexBytes.size());
    transfer.Transfer(indexBytes, "m_IndexBuffer");
    transfer.Align();
    std::vector<BoneInfluence> skin;
    transfer.Transfer(skin, "m_Skin");
    StoredVertexData vertexData;
    vertexData.From(m_Vertices);
    transfer.Transfer(vertexData, "m_VertexData");
    transfer.Align();
    CompressedMesh compressed;
    transfer.Transfer(compressed, "m_CompressedMesh");
    transfer.Transfer(m_LocalAABB, "m_LocalAABB");
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags");
    if (transfer.IsReading()) {
        m_IndexBuffer.resize(indexBytes.size() / 2);
        if (!m_IndexBuffer.empty())
            std::memcpy(m_IndexBuffer.data(), indexBytes.data(), m_IndexBuffer.size() * 2);
        if (!vertexData.To(m_Vertices))
            m_Vertices.clear();
        if (m_SubMeshes.empty())
            m_SubMeshes.resize(1);
    }
}

void Mesh::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Mesh::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Mesh::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::Transfer(transfer);
}

void Mesh::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Mesh", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

Mesh::Mesh(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_SubMeshes(1) {
    m_ObjectUsers.MakeHead();
}

Mesh::~Mesh() {
    MainThreadCleanup();
    while (m_ObjectUsers.GetNext() != &m_ObjectUsers)
        m_ObjectUsers.GetNext()->Unlink();
    m_ObjectUsers.Unlink();
}

bool Mesh::MainThreadCleanup() {
    NotifyUsers(kOnDidModifyMeshDelete);
    m_CollisionData.Release();
    return true;
}

void Mesh::OnLoadedThreaded() {
    m_CollisionData.PrepareThreaded(*this);
}

void Mesh::OnLoaded(int32_t awakeMode) {
    m_CollisionData.FinishLoading(awakeMode);
}

void Mesh::SetVertices(const std::vector<Vector3f>& vertices) {
    m_Vertices = vertices;
    SetChannelsDirty(true, false);
}

const uint16_t* Mesh::GetSubMeshIndexPointer(size_t index) const {
    const size_t first = m_SubMeshes[index].firstByte / 2;
    return m_IndexBuffer.empty() || first >= m_IndexBuffer.size() ? nullptr : m_IndexBuffer.data() + first;
}

void Mesh::SetSubMeshCount(size_t count) {
    m_SubMeshes.resize(std::max<size_t>(count, 1));
    std::vector<uint16_t> kept;
    for (SubMesh& subMesh : m_SubMeshes) {
        const size_t first = subMesh.firstByte / 2;
        const size_t end = std::min(m_IndexBuffer.size(), first + subMesh.indexCount);
        subMesh.firstByte = uint32_t(kept.size() * 2);
        if (first < end)
            kept.insert(kept.end(), m_IndexBuffer.begin() + ptrdiff_t(first),
                        m_IndexBuffer.begin() + ptrdiff_t(end));
        subMesh.indexCount = uint32_t(kept.size() * 2 - subMesh.firstByte) / 2;
    }
    m_IndexBuffer.swap(kept);
    SetChannelsDirty(false, true);
}

void Mesh::SetIndices(size_t subMeshIndex, const std::vector<uint16_t>& indices, TopologyKind topology) {
    if (subMeshIndex >= m_SubMeshes.size())
        return;
    SubMesh& target = m_SubMeshes[subMeshIndex];
    const auto first = m_IndexBuffer.begin() + ptrdiff_t(target.firstByte / 2);
    m_IndexBuffer.erase(first, first + ptrdiff_t(target.indexCount));
    m_IndexBuffer.insert(m_IndexBuffer.begin() + ptrdiff_t(target.firstByte / 2), indices.begin(),
                         indices.end());
    const int64_t growth = int64_t(indices.size()) - int64_t(target.indexCount);
    target.indexCount = uint32_t(indices.size());
    target.topology = topology;
    for (size_t later = subMeshIndex + 1; later < m_SubMeshes.size(); ++later)
        m_SubMeshes[later].firstByte = uint32_t(int64_t(m_SubMeshes[later].firstByte) + 2 * growth);
    if (!indices.empty()) {
        const auto [low, high] = std::minmax_element(indices.begin(), indices.end());
        target.firstVertex = *low;
        target.vertexCount = uint32_t(*high - *low + 1);
    }
    SetChannelsDirty(false, true);
}

size_t Mesh::GetPrimitiveCount() const {
    size_t count = 0;
    for (const SubMesh& subMesh : m_SubMeshes)
        count += PrimitivesOf(subMesh);
    return count;
}

void Mesh::SetChannelsDirty(bool positions, bool indices) {
    if (positions || indices)
        m_CollisionData.MarkDirty();
    NotifyUsers(kOnDidModifyMesh);
}

// The next node is read first: a user may unlink itself while it handles the message.
void Mesh::NotifyUsers(const MessageRecord& message) {
    const MessagePayload payload = MessagePayload::Address(kClassID, this);
    for (MeshUserNode* node = m_ObjectUsers.GetNext(); node != &m_ObjectUsers;) {
        MeshUserNode* next = node->GetNext();
        if (node->GetOwner() != nullptr)
            SendMessageToObject(*node->GetOwner(), message, payload);
        node = next;
    }
}

ORVEX_IMPLEMENT_CLASS(Mesh, Mesh::kClassID, NamedObject::kClassID)

} // namespace Orvex
