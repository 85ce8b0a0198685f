// The stored form of Mesh through the four serializer passes, raw or compressed, and the checks a
// file mesh's parts go through once read.
#include "Runtime/Meshes/Mesh.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <type_traits>

namespace Orvex {

// The order of these calls is the stored order of the fields, so reading and writing stay in step
// by sharing this one body.
template <class TransferFunction>
void SubMesh::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    transfer.Transfer(firstByte, "firstByte");
    transfer.Transfer(indexCount, "indexCount");
    transfer.Transfer(topology, "topology");
    transfer.Transfer(firstVertex, "firstVertex");
    transfer.Transfer(vertexCount, "vertexCount");
    transfer.Transfer(localAABB, "localAABB");
}

// One body serves the write, read and type tree passes, so each visits the same fields in the same
// order. The raw and the compressed form are both always transferred, and the one not in use is
// normally empty.
template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer) {
    constexpr bool kReading = std::is_same_v<TransferFunction, BinaryTransferReader>;
    NamedObject::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_SubMeshes, "m_SubMeshes");
    transfer.Transfer(m_Shapes, "m_Shapes");
    transfer.Transfer(m_BindPose, "m_BindPose");
    transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes");
    transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash");
    transfer.Transfer(m_MeshCompression, "m_MeshCompression");
    transfer.Transfer(m_StreamCompression, "m_StreamCompression");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_KeepVertices, "m_KeepVertices");
    transfer.Transfer(m_KeepIndices, "m_KeepIndices");
    // Padding is part of the stored form: a pass that skipped it would shift the fields after it.
    transfer.Align();
    // In-memory copies always carry the raw fields.
    const bool raw = m_MeshCompression == 0 || (transfer.GetFlags() & kTransferInMemoryCopy) != 0 ||
                     std::is_same_v<TransferFunction, TypeTreeTransfer>;
    // For a compressed mesh these empty locals take the place of the raw members, which keeps the
    // field sequence the same. When reading, whatever they receive is discarded and Decompress
    // fills the mesh instead.
    std::vector<uint8_t> unusedIndices;
    std::vector<StoredBoneInfluence> unusedSkin;
    VertexData unusedVertices;
    transfer.Transfer(raw ? m_IndexBuffer : unusedIndices, "m_IndexBuffer");
    transfer.Align();
    transfer.Transfer(raw ? m_Skin : unusedSkin, "m_Skin");
    VertexData& vertices = raw ? m_VertexData : unusedVertices;
    // Reading goes through VertexData::Read so that the layout can be checked against a vertex
    // limit. A failure is reported without returning, so the fields after it are still read.
    if constexpr (kReading) {
        if (!vertices.Read(transfer, kMaxVertexCount))
            ReportError(0, "The mesh's vertex data does not fit its layout; the mesh has no vertices",
                        GetInstanceID());
    } else {
        transfer.Transfer(vertices, "m_VertexData");
    }
    transfer.Align();
    CompressedMesh compressed;
    if (!raw && transfer.IsWriting())
        compressed.Compress(*this, m_MeshCompression);
    transfer.Transfer(compressed, "m_CompressedMesh");
    // Decompression comes before the last two fields are read, so the stored bounds and usage
    // flags replace anything it sets there.
    if (!raw && kReading)
        compressed.Decompress(*this);
    transfer.Transfer(m_LocalAABB, "m_LocalAABB");
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags");
}

void Mesh::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

// The transfer overwrites the skin and vertices in place, so the wait has to come before it. The
// skin caches are dropped after it because they belong to the replaced data.
void Mesh::TransferRead(BinaryTransferReader& transfer) {
    WaitForSkinningFence();
    Transfer(transfer);
    DropSkinCaches();
}

// Visits the base class's fields alone; an object reference added to Mesh itself would have to be
// passed on here too.
void Mesh::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::Transfer(transfer);
}

void Mesh::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Mesh", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// Checks indices, skin and blend shapes separately against the vertex count. A part that fails is
// dropped whole while the others stay. With no vertices, a single stored index is enough to fail
// the first check.
void Mesh::CheckLoadedData() {
    const uint64_t vertexCount = GetVertexCount();
    // Indices take two bytes each, so an odd byte count cannot be a whole number of them.
    bool indicesFit = m_IndexBuffer.size() % 2 == 0;
    for (size_t k = 0; k < m_SubMeshes.size() && indicesFit; ++k) {
        // A sub-mesh without indices needs no place in the buffer, so a null pointer is accepted
        // for it.
        const SubMesh& subMesh = m_SubMeshes[k];
        indicesFit = subMesh.topology >= 0 && subMesh.topology <= kLastTopology &&
                     (subMesh.indexCount == 0 || GetSubMeshIndexPointer(k) != nullptr);
    }
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    // Covers the whole buffer, including indices that no sub-mesh uses.
    for (size_t i = 0; i < m_IndexBuffer.size() / 2 && indicesFit; ++i)
        indicesFit = indices[i] < vertexCount;
    if (!indicesFit) {
        ReportError(0, "The mesh's sub-meshes or indices do not fit its vertices; they are dropped", GetInstanceID());
        m_IndexBuffer.clear();
        // One default sub-mesh is left, so the list is not empty after a failure.
        m_SubMeshes.assign(1, SubMesh());
    }

    // An empty skin is valid and means the mesh has none; otherwise the records must match the
    // vertices one to one.
    bool skinFits = m_Skin.empty() || m_Skin.size() == vertexCount;
    for (size_t v = 0; v < m_Skin.size() && skinFits; ++v)
        for (int32_t bone : m_Skin[v].boneIndex)
            skinFits = skinFits && bone >= 0;
    if (!skinFits) {
        ReportError(0, "The mesh's skin does not hold one record per vertex; it is dropped", GetInstanceID());
        m_Skin.clear();
    }

    bool shapesFit = m_Shapes.fullWeights.size() == m_Shapes.shapes.size();
    // The sum is taken in 64 bits: a first vertex of 4294967295 with a count of 2 would wrap to 1
    // in 32 bits and pass.
    for (const MeshBlendShape& shape : m_Shapes.shapes)
        shapesFit = shapesFit && uint64_t(shape.firstVertex) + shape.vertexCount <= m_Shapes.vertices.size();
    for (const BlendShapeVertex& moved : m_Shapes.vertices)
        shapesFit = shapesFit && moved.index < vertexCount;
    // A channel starting at frame 2 with 3 frames needs at least 5 entries in shapes.
    for (const MeshBlendShapeChannel& channel : m_Shapes.channels)
        shapesFit = shapesFit && channel.frameIndex >= 0 && channel.frameCount >= 0 &&
                    int64_t(channel.frameIndex) + channel.frameCount <= int64_t(m_Shapes.shapes.size());
    if (!shapesFit) {
        ReportError(0, "The mesh's blend shapes name vertices or frames it does not have; they are dropped",
                    GetInstanceID());
        m_Shapes.Clear();
    }
}

} // namespace Orvex
