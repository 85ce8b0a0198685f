// Runtime/NavMesh/NavMesh.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/NavMesh/HeightmapData.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>

namespace Orvex {

class dtNavMesh;
class dtNavMeshQuery;
class HeightMeshQuery;

// The baked navigation mesh asset: a saved tile set and the terrain heightmaps under it. Loading
// builds its runtime navmesh, a query of 2048 nodes and, where the mesh needs one, a height source.
class NavMesh : public NamedObject {
public:
    static constexpr int32_t kClassID = 194;
    static constexpr int32_t kQueryNodes = 2048;

    NavMesh(MemLabelId label, ObjectCreationMode mode);
    ~NavMesh() override;

    void OnLoaded(int32_t awakeMode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Builds navmesh, query and height source afresh from the stored fields; a blob that is
    // refused logs "Creating NavMesh failed" and leaves no runtime data.
    void CreateRuntimeData();
    void ReleaseRuntimeData();

    void SetMeshData(const uint8_t* data, size_t size);
    void SetHeightmaps(const HeightmapData* heightmaps, size_t count);
    const DynamicArray<uint8_t>& GetMeshData() const { return m_MeshData; }
    const DynamicArray<HeightmapData>& GetHeightmaps() const { return m_Heightmaps; }
    dtNavMesh* GetNavMesh() const { return m_NavMesh; }
    dtNavMeshQuery* GetQuery() const { return m_Query; }
    const HeightMeshQuery* GetHeightSource() const { return m_HeightSource; }

private:
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);
    void ReadHeightmaps(BinaryTransferReader& transfer);
    void FailCreation();

    DynamicArray<uint8_t> m_MeshData;
    DynamicArray<HeightmapData> m_Heightmaps;
    dtNavMesh* m_NavMesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    HeightMeshQuery* m_HeightSource = nullptr;
};

ORVEX_DECLARE_CLASS(NavMesh)

} // namespace Orvex
