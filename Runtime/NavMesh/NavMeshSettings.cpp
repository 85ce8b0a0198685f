// Runtime/NavMesh/NavMeshSettings.cpp
#include "Runtime/NavMesh/NavMeshSettings.h"

#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

// Connects the scene's navmesh asset to the navigation manager. The settings hold just a reference
// to the asset, which is resolved again on each use; OnLoaded builds the runtime data and hands it
// to the manager, and the destructor unloads it. The off-mesh services go through the same lookup
// to the runtime navmesh and do nothing when there is none. Registering the class also ties the
// manager's creation and deletion to class start-up and clean-up.
NavMeshSettings* GetNavMeshSettings() {
    return static_cast<NavMeshSettings*>(GetManagerFromContext(kNavMeshSettingsSlot));
}

NavMeshSettings::~NavMeshSettings() {
    // The manager may already be gone, or not yet made, when settings are destroyed.
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnloadNavMesh();
}

void NavMeshSettings::OnLoaded(int32_t awakeMode) {
    LevelGameManager::OnLoaded(awakeMode);
    NavMeshManager* manager = GetNavMeshManager();
    NavMesh* asset = PPtr<NavMesh>::Resolve(m_NavMesh.GetInstanceID());
    if (asset != nullptr) {
        // Must come before GetNavMesh and GetHeightSource are read for the load below; it runs
        // even without a manager.
        asset->CreateRuntimeData();
        if (manager != nullptr)
            manager->LoadNavMesh(asset->GetNavMesh(), asset->GetHeightSource());
    } else if (manager != nullptr) {
        manager->UnloadNavMesh();
        // The unload above has already emptied the manager; this null load also makes sure that
        // the carving object exists.
        manager->LoadNavMesh(nullptr, nullptr);
    }
}

// Stores the reference and loads nothing; the manager keeps its present navmesh until OnLoaded
// runs. Null is stored as instance id 0.
void NavMeshSettings::SetNavMesh(const NavMesh* asset) {
    m_NavMesh = PPtr<NavMesh>(asset != nullptr ? asset->GetInstanceID() : 0);
}

NavMesh* NavMeshSettings::GetNavMeshAsset() const { return PPtr<NavMesh>::Resolve(m_NavMesh.GetInstanceID()); }

dtNavMesh* NavMeshSettings::GetNavMesh() const {
    const NavMesh* asset = GetNavMeshAsset();
    return asset != nullptr ? asset->GetNavMesh() : nullptr;
}

bool NavMeshSettings::SetOffMeshUserId(uint32_t connection, uint32_t id) {
    dtNavMesh* mesh = GetNavMesh();
    // Reduces the navmesh's status to a bool, so a missing navmesh and a refused connection look
    // the same to the caller.
    return mesh != nullptr && mesh->setConnectionUserId(connection, id) == kNavSuccess;
}

uint32_t NavMeshSettings::SetOffMeshCostOverride(uint32_t connection, float cost) {
    dtNavMesh* mesh = GetNavMesh();
    return mesh != nullptr ? mesh->setConnectionCostOverride(connection, cost) : 0;
}

uint32_t NavMeshSettings::SetOffMeshActive(uint32_t connection, int32_t on) {
    dtNavMesh* mesh = GetNavMesh();
    return mesh != nullptr ? mesh->setConnectionActive(connection, on) : 0;
}

template <class TransferFunction>
void NavMeshSettings::Transfer(TransferFunction& transfer) {
    LevelGameManager::Transfer(transfer);
    transfer.Transfer(m_NavMesh, "m_NavMesh");
}

void NavMeshSettings::TransferWrite(BinaryTransferWriter& transfer) { Transfer(transfer); }

void NavMeshSettings::TransferRead(BinaryTransferReader& transfer) { Transfer(transfer); }

// Uses the full field list, since m_NavMesh is an object reference that remapping has to reach.
void NavMeshSettings::TransferRemap(RemapPPtrTransfer& transfer) { Transfer(transfer); }

void NavMeshSettings::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "NavMeshSettings", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(NavMeshSettings, NavMeshSettings::kClassID, LevelGameManager::kClassID,
                      &InitializeNavMeshManager, nullptr, &CleanupNavMeshManager)

} // namespace Orvex
