// Runtime/NavMesh/NavMeshLayers.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// One navigation layer: its name, the cost of walking on it, and which of the two may be edited.
struct NavMeshLayerData {
    static constexpr int32_t kNameEditable = 1;
    static constexpr int32_t kCostEditable = 2;

    EngineString name;
    float cost = 1.0f;
    int32_t editType = kNameEditable | kCostEditable;

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The project's 32 named navigation layers (the navmesh's areas) and their costs, which every
// agent's filter copies when it joins the crowd (manager-context slot 15).
class NavMeshLayers : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 126;
    static constexpr int32_t kLayerCount = 32;
    static constexpr int32_t kBuiltinLayerCount = 3;

    NavMeshLayers(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // The cost of a layer; an index outside 0..31 is logged and costs 0.
    float GetLayerCost(int32_t index) const;
    const NavMeshLayerData& GetLayer(int32_t index) const { return m_Layers[index]; }
    void SetLayerCost(int32_t index, float cost) { m_Layers[index].cost = cost; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

// The layers of manager-context slot 15, or null before the global managers load.
NavMeshLayers* GetNavMeshLayers();

ORVEX_DECLARE_CLASS(NavMeshLayers)

} // namespace Orvex
