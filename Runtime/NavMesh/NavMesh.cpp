// Runtime/NavMesh/NavMesh.cpp
#include "Runtime/NavMesh/NavMesh.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/NavMesh/Core/NavAlloc.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <climits>
#include <cstring>
#include <new>

namespace Orvex {

namespace {
// Turns the stored bytes of a baked navigation mesh into a navmesh, a query on it and, where
// needed, a height source, and takes them down again. Reading fills m_MeshData and m_Heightmaps;
// OnLoaded then has CreateRuntimeData build the runtime objects from them. ReleaseRuntimeData is
// the counterpart, run before a rebuild, after a failed one and on destruction. It first has the
// manager let go of the mesh, because the manager is handed the same pointers that this asset
// frees.
constexpr int32_t kCreateFailedLine = 194;
constexpr float kProbeOffsetOfClimb = 1.05f;
} // namespace

NavMesh::NavMesh(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_MeshData(kMemNavigation), m_Heightmaps(kMemNavigation) {}

NavMesh::~NavMesh() { ReleaseRuntimeData(); }

// The order of the calls is the stored layout, shared by the writer and the type tree.
// TransferRead repeats it by hand up to the heightmaps, so a field added here must be added there
// at the same place.
template <class TransferFunction>
void NavMesh::TransferFields(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_MeshData, "m_MeshData");
    transfer.Align();
    transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}

void NavMesh::TransferWrite(BinaryTransferWriter& transfer) { TransferFields(transfer); }

void NavMesh::TransferRead(BinaryTransferReader& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_MeshData, "m_MeshData");
    transfer.Align();
    ReadHeightmaps(transfer);
}

// A file that keeps the heightmaps in its resource image leaves their count and offset here; the
// array then points into the image in place, which it does not own.
void NavMesh::ReadHeightmaps(BinaryTransferReader& transfer) {
    CachedReader& cache = transfer.GetCachedReader();
    if (!cache.HasActiveResourceImage()) {
        transfer.Transfer(m_Heightmaps, "m_Heightmaps");
        return;
    }
    int32_t count = 0, offset = 0;
    transfer.Transfer(count, "size");
    transfer.Transfer(offset, "offset");
    m_Heightmaps.clear();
    const uint8_t* image = nullptr;
    // Negative values are refused before the casts, since -1 as a size_t would be a huge number. A
    // count of 3 asks for 3 * 16 = 48 bytes.
    if (count >= 0 && offset >= 0 && !transfer.HasFailed())
        image = cache.FetchResourceImageData(size_t(offset), size_t(count) * sizeof(HeightmapData));
    cache.SetActiveResourceImage(-1);
    if (image == nullptr) {
        // A count of 0 without data is no error: the mesh simply has no heightmaps.
        if (count != 0)
            ReportError(kCreateFailedLine, "NavMesh heightmaps lie outside the resource image; the mesh has none",
                        GetInstanceID());
        return;
    }
    // The image is read-only to the asset; the array only borrows it.
    auto* first = reinterpret_cast<HeightmapData*>(const_cast<uint8_t*>(image));
    m_Heightmaps.assign_external(first, first + count);
}

void NavMesh::TransferRemap(RemapPPtrTransfer& transfer) {
    for (HeightmapData& heightmap : m_Heightmaps)
        transfer.Transfer(heightmap.terrainData, "terrainData");
}

void NavMesh::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", GetClassName(), this, kMetaNone);
    TransferFields(transfer);
    transfer.EndField();
}

void NavMesh::OnLoaded(int32_t /*awakeMode*/) {
    // Managers wake before assets: when the scene's settings already loaded this asset into the
    // manager, rebuilding it unloads the crowd, so the rebuilt mesh is loaded again.
    NavMeshManager* manager = GetNavMeshManager();
    // Must be worked out before CreateRuntimeData, which frees m_NavMesh and replaces the pointer.
    // The null test keeps an unbuilt asset from matching a manager that has no mesh either.
    const bool inUse = manager != nullptr && m_NavMesh != nullptr && manager->GetNavMesh() == m_NavMesh;
    CreateRuntimeData();
    if (inUse)
        manager->LoadNavMesh(m_NavMesh, m_HeightSource);
}

// Replaces the stored bytes only; the runtime objects change when CreateRuntimeData next runs. The
// source must not lie inside m_MeshData, which is cleared before the copy.
void NavMesh::SetMeshData(const uint8_t* data, size_t size) {
    m_MeshData.clear();
    if (m_MeshData.resize_uninitialized(size) && size > 0)
        std::memcpy(m_MeshData.data(), data, size);
}

void NavMesh::SetHeightmaps(const HeightmapData* heightmaps, size_t count) {
    m_Heightmaps.clear();
    for (size_t i = 0; i < count; ++i)
        m_Heightmaps.push_back(heightmaps[i]);
}

void NavMesh::FailCreation() {
    ReportError(kCreateFailedLine, "Creating NavMesh failed", GetInstanceID());
    ReleaseRuntimeData();
}

void NavMesh::CreateRuntimeData() {
    ReleaseRuntimeData();
    if (m_MeshData.empty())
        return;
    m_NavMesh = newNavMesh();
    if (m_NavMesh == nullptr || m_MeshData.size() > size_t(INT32_MAX) ||
        navFailed(m_NavMesh->loadMeshSet(m_MeshData.data(), int32_t(m_MeshData.size()))))
        return FailCreation();
    // A set without tiles ends with no runtime data and no error. Past this point tile 0 exists,
    // which the header lookup below relies on.
    if (m_NavMesh->loadedTileCount() == 0)
        return ReleaseRuntimeData();
    m_Query = newNavMeshQuery(m_NavMesh, kQueryNodes);
    if (m_Query == nullptr)
        return FailCreation();
    const TileHeader* header = m_NavMesh->tileAtIndex(0)->header;
    if (header == nullptr)
        return;
    // Tile 0 speaks for the whole set. A height source is skipped only when that tile lacks the
    // no-detail flag and there are no heightmaps; either one alone is enough to need it.
    if ((header->tileFlags & kTileFlagNoDetail) == 0 && m_Heightmaps.empty()) {
        m_Query->setHeightSource(nullptr);
        return;
    }
    void* memory = navAlloc(sizeof(HeightMeshQuery));
    if (memory == nullptr)
        return FailCreation();
    m_HeightSource = new (memory) HeightMeshQuery();
    // With a climb height of 0.4 the probe offset is 0.42, a little more than the climb.
    m_HeightSource->SetData(&m_Heightmaps, kProbeOffsetOfClimb * header->climbHeight);
    m_Query->setHeightSource(m_HeightSource);
}

void NavMesh::ReleaseRuntimeData() {
    // The crowd must not outlive the navmesh it walks on.
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnloadIfCurrent(m_NavMesh);
    deleteNavMesh(m_NavMesh);
    deleteNavMeshQuery(m_Query);
    // Built by placement new in memory from navAlloc, so it takes an explicit destructor call and
    // navFree instead of delete.
    if (m_HeightSource != nullptr) {
        m_HeightSource->~HeightMeshQuery();
        navFree(m_HeightSource);
    }
    // Cleared so that a second release, such as the destructor's after a failed build, does not
    // free the same objects again.
    m_NavMesh = nullptr;
    m_Query = nullptr;
    m_HeightSource = nullptr;
}

ORVEX_IMPLEMENT_CLASS(NavMesh, NavMesh::kClassID, NamedObject::kClassID)

} // namespace Orvex
