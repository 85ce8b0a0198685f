// Runtime/NavMesh/NavMeshLayers.cpp
#include "Runtime/NavMesh/NavMeshLayers.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/NavMesh/NavMeshFieldFlags.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {

namespace {

// Keeps the table of navigation layers, each with a name, a cost and bits that say which of the
// two may be edited. Reset fills it with the built-in layers first and user layers after them, and
// Transfer stores it under field names made from the index. Agents read the costs through
// GetLayerCost when they join the crowd. A field whose edit bit is missing is only marked as not
// editable in its transfer flags; its value is still transferred.
uint32_t lockedUnless(int32_t editType, int32_t bit) { return (editType & bit) != 0 ? 0 : kNavFieldNotEditable; }

} // namespace

template <class TransferFunction>
void NavMeshLayerData::Transfer(TransferFunction& transfer) {
    // The flags for name and cost come from the editType held before this transfer, since editType
    // itself comes last. On a read that is the value already in memory, not the one in the stream.
    transfer.Transfer(name, "name", lockedUnless(editType, kNameEditable));
    transfer.Transfer(cost, "cost", lockedUnless(editType, kCostEditable));
    transfer.Transfer(editType, "editType", kNavFieldNotEditable | kNavFieldHidden);
}

NavMeshLayers* GetNavMeshLayers() { return static_cast<NavMeshLayers*>(GetManagerFromContext(kNavMeshLayersSlot)); }

void NavMeshLayers::Reset() {
    GlobalGameManager::Reset();
    const struct {
        const char* name;
        float cost;
        int32_t editType;
    } builtin[kBuiltinLayerCount] = {{"Default", 1.0f, NavMeshLayerData::kCostEditable},
                                     {"Not Walkable", 1.0f, 0},
                                     {"Jump", 2.0f, NavMeshLayerData::kCostEditable}};
    for (int32_t i = 0; i < kLayerCount; ++i) {
        NavMeshLayerData& layer = m_Layers[i];
        if (i < kBuiltinLayerCount) {
            layer.name = builtin[i].name;
            layer.cost = builtin[i].cost;
            layer.editType = builtin[i].editType;
        } else {
            layer.cost = 1.0f;
            layer.editType = NavMeshLayerData::kNameEditable | NavMeshLayerData::kCostEditable;
        }
    }
}

float NavMeshLayers::GetLayerCost(int32_t index) const {
    // The unsigned cast lets one comparison catch both ends: -1 becomes 4294967295 and fails like
    // an index that is too large. Such an index logs an error and yields a cost of 0.
    if (uint32_t(index) >= uint32_t(kLayerCount)) {
        ReportLogMessage("Index out of bounds", 0, "", 0, kLogError, 0, 0);
        return 0.0f;
    }
    return m_Layers[index].cost;
}

template <class TransferFunction>
void NavMeshLayers::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    for (int32_t i = 0; i < kLayerCount; ++i) {
        // User layers are numbered from 0 again, so index kBuiltinLayerCount is stored as "User
        // Layer 0". These names are part of the type tree, so changing the format or the built-in
        // count renames stored fields.
        const std::string field = i < kBuiltinLayerCount ? Format("Built-in Layer %d", i)
                                                         : Format("User Layer %d", i - kBuiltinLayerCount);
        transfer.Transfer(m_Layers[i], field.c_str());
    }
}

void NavMeshLayers::TransferWrite(BinaryTransferWriter& transfer) { Transfer(transfer); }

void NavMeshLayers::TransferRead(BinaryTransferReader& transfer) { Transfer(transfer); }

void NavMeshLayers::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "NavMeshLayers", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(NavMeshLayers, NavMeshLayers::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
