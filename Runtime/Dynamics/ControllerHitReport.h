// Runtime/Dynamics/ControllerHitReport.h
#pragma once
#include "Platform/PhysicsKit/KitControllerTypes.h"
#include "Runtime/Core/Math/Vector3.h"

#include <vector>

namespace Orvex {

class Collider;

// One shape a controller's move touched.
struct ControllerHitRecord {
    Collider* collider = nullptr;
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength = 0;
};

// The one callback of every controller: during a move it records each touched shape whose
// controller's game object has a receiver for "OnControllerColliderHit". The running move takes
// the records over before it sends anything, so a move started by a receiver collects its own.
class ControllerHitReport : public Kit::UserControllerHitReport {
public:
    uint32_t onShapeHit(const Kit::ControllerShapeHit& hit) override;
    // Touches between two controllers are not reported.
    uint32_t onControllerHit(const Kit::ControllersHit&) override { return 0; }

    std::vector<ControllerHitRecord> TakeRecords();

private:
    std::vector<ControllerHitRecord> m_Records;
};

ControllerHitReport& GetControllerHitReport();

} // namespace Orvex
