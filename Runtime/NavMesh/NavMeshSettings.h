// Runtime/NavMesh/NavMeshSettings.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class NavMesh;
class dtNavMesh;

// The scene's navigation settings (manager-context slot 21): the navmesh asset the scene walks on.
// Loading them builds the asset's runtime data and loads it into the navigation manager;
// destroying them (the scene is replaced) unloads it.
class NavMeshSettings : public LevelGameManager {
public:
    static constexpr int32_t kClassID = 196;

    NavMeshSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    ~NavMeshSettings() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void SetNavMesh(const NavMesh* asset);
    NavMesh* GetNavMeshAsset() const;
    // The asset's runtime navmesh; null without an asset or runtime data.
    dtNavMesh* GetNavMesh() const;
    // Services of the off-mesh link component on the baked connections; false, 0 or nothing
    // without a navmesh.
    bool SetOffMeshUserId(uint32_t connection, uint32_t id);
    uint32_t SetOffMeshCostOverride(uint32_t connection, float cost);
    uint32_t SetOffMeshActive(uint32_t connection, int32_t on);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    PPtr<NavMesh> m_NavMesh;
};

// The settings of manager-context slot 21, or null while no scene has any.
NavMeshSettings* GetNavMeshSettings();

ORVEX_DECLARE_CLASS(NavMeshSettings)

} // namespace Orvex
