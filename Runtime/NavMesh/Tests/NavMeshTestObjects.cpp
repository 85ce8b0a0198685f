// Runtime/NavMesh/Tests/NavMeshTestObjects.cpp
#include "Runtime/NavMesh/Tests/NavMeshTestObjects.h"

#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"

#include <mutex>

namespace Orvex {

// Prepares the object system for the navmesh tests and supplies a navmesh asset and a flat
// terrain. The setup runs once per process, however many tests ask for it, and its order matters:
// classes are registered before they are initialised, and the message table exists before the
// class callbacks enter handlers and is finalised after them.
void EnsureNavMeshTestClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterAllClasses();
        RegisterNavMeshLayersClassCallbacks();
        RegisterNavMeshClassCallbacks();
        RegisterNavMeshAgentClassCallbacks();
        RegisterNavMeshSettingsClassCallbacks();
        RegisterOffMeshLinkClassCallbacks();
        RegisterNavMeshObstacleClassCallbacks();
        Object::InitializeAllClasses();
        EnsureMessageHandlerTable();
        // Starts the navigation manager and enters the agent's message handler.
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

// The caller owns the asset and destroys it. Only the bytes are set; runtime data has to be
// created separately, and an empty vector gives an asset without mesh data.
NavMesh* NewNavMeshAsset(const std::vector<uint8_t>& meshData) {
    EnsureNavMeshTestClasses();
    auto* mesh = static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->SetMeshData(meshData.data(), meshData.size());
    return mesh;
}

bool FixedHeightTerrain::GetInterpolatedHeight(const Object* terrainData, const Vector3f& heightmapPosition,
                                               const Vector3f& point, float& height) {
    if (terrainData == nullptr || terrainData->GetInstanceID() != m_TerrainDataID)
        return false;
    // Both borders count as inside, so x = 100 is answered and x = 100.5 is not. On a refusal the
    // height is left untouched.
    if (point.x < 0.0f || point.x > 100.0f || point.z < 0.0f || point.z > 100.0f)
        return false;
    height = m_Height + heightmapPosition.y;
    return true;
}

} // namespace Orvex
