// Runtime/Meshes/CompressedMesh.h
#pragma once
// A mesh's vertices, indices and skin packed into bit vectors at a compression level (1 to 3), the
// form compressed meshes take in files.
#include "Runtime/Meshes/PackedBitVector.h"

#include <cstdint>

namespace Orvex {

class Mesh;

class CompressedMesh {
public:
    // Stored meshes are refused past this many vertices, as indices cannot address them.
    static constexpr uint32_t kMaxVertices = 65536;

    void Compress(const Mesh& mesh, int32_t level);
    // Replaces the mesh's indices, vertices, bind poses (when stored) and skin. False, leaving the
    // mesh empty, when a vector is malformed: a bit size past 32, data shorter than its items, or
    // more items than a mesh of kMaxVertices vertices holds.
    bool Decompress(Mesh& mesh) const;
    bool IsEmpty() const;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_BindPoses, "m_BindPoses");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_Colors, "m_Colors");
    }

    PackedBitVector m_Vertices{PackedBitVector::kFloatForm};
    PackedBitVector m_UV{PackedBitVector::kFloatForm};
    PackedBitVector m_BindPoses{PackedBitVector::kFloatForm};
    PackedBitVector m_Normals{PackedBitVector::kFloatForm};
    PackedBitVector m_Tangents{PackedBitVector::kFloatForm};
    PackedBitVector m_Weights{PackedBitVector::kIntForm};
    PackedBitVector m_NormalSigns{PackedBitVector::kIntForm};
    PackedBitVector m_TangentSigns{PackedBitVector::kIntForm};
    PackedBitVector m_BoneIndices{PackedBitVector::kIntForm};
    PackedBitVector m_Triangles{PackedBitVector::kIntForm};
    PackedBitVector m_Colors{PackedBitVector::kIntForm};

private:
    bool IsWellFormed() const;
    void CompressSkin(const Mesh& mesh);
    void DecompressSkin(Mesh& mesh, uint32_t vertexCount) const;
};

} // namespace Orvex
