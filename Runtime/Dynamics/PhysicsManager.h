// Runtime/Dynamics/PhysicsManager.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// The project's 3D physics settings and the owner of the physics scene (manager-context slot 9).
// Its place among the global managers only: the stored settings come with its area.
class PhysicsManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 55;

    PhysicsManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(PhysicsManager)

} // namespace Orvex
