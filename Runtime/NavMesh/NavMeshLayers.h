// Runtime/NavMesh/NavMeshLayers.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// The project's named navigation layers and their costs (manager-context slot 15).
// Its place among the global managers only: the stored settings come with its area.
class NavMeshLayers : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 126;

    NavMeshLayers(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(NavMeshLayers)

} // namespace Orvex
