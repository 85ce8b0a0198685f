// Runtime/NavMesh/OffMeshLink.h
#pragma once
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class Transform;

// Joins two places the navmesh does not connect, so that searches route agents across: either a
// runtime link between two transforms, rebuilt when asked or when an end moved by the link's
// radius, or the settings of a connection baked into the tiles. Its instance id is the link's user
// id, by which the manager finds it again after tiles were rebuilt.
class OffMeshLink : public Behaviour {
public:
    static constexpr int32_t kClassID = 191;
    static constexpr int32_t kVersion = 2;
    // Layer 1 is "Not Walkable".
    static constexpr uint32_t kNotWalkableLayer = 1;

    OffMeshLink(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~OffMeshLink() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override {}
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The manager's calls.
    void Update() override;
    void InvalidateRuntimeLink();
    void ForgetRuntimeLink() { m_RuntimeLink = 0; }
    uint32_t GetRuntimeLink() const { return m_RuntimeLink; }

    void SetEnds(const Transform* start, const Transform* end);
    void SetNavMeshLayer(uint32_t layer) { m_NavMeshLayer = layer; }
    void SetAutoUpdatePositions(bool on) { m_AutoUpdatePositions = on; }
    void SetBakedConnection(uint32_t handle) { m_DtPolyRef = handle; }
    void SetActivated(bool on) { m_Activated = on; }
    void SetCostOverride(float cost) { m_CostOverride = cost; }
    bool IsDirty() const { return m_Dirty; }
    bool IsRegistered() const { return m_ManagerIndex >= 0; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    bool EndsMoved() const;
    void Rebuild();
    void CreateRuntimeLink();
    void ClearRuntimeLink(bool unregister);
    void Register();

    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    uint32_t m_NavMeshLayer = 0;
    bool m_AutoUpdatePositions = false;
    bool m_Dirty = false;
    uint32_t m_DtPolyRef = 0;
    uint32_t m_RuntimeLink = 0;
    int32_t m_ManagerIndex = -1;
    float m_CostOverride = -1.0f;
    bool m_BiDirectional = true;
    bool m_Activated = true;
};

ORVEX_DECLARE_CLASS(OffMeshLink)

} // namespace Orvex
