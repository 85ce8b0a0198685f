// Platform/PhysicsKit/KitControllerTypes.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <cstdint>

namespace Orvex::Kit {

class CapsuleController;
class Shape;

// What the character controllers speak in: positions in double precision, the capsule's
// descriptor, the flags a move returns and the report of what a move touched.

struct ExtendedVec3 {
    double x = 0, y = 0, z = 0;
};

enum ControllerCollisionFlag : uint32_t {
    kControllerCollisionSides = 1,
    kControllerCollisionUp = 2,
    // The capsule touched something below it.
    kControllerCollisionDown = 4,
};

// One shape a move touched.
struct ControllerShapeHit {
    CapsuleController* controller = nullptr;
    Shape* shape = nullptr;
    ExtendedVec3 worldPos;
    Vec3 worldNormal;
    // The direction and length of the part of the move that touched it.
    Vec3 dir;
    float length = 0;
};

struct ControllersHit {
    CapsuleController* controller = nullptr;
    CapsuleController* other = nullptr;
};

// The answers are the kit's actions on what was touched; 0 asks for none.
class UserControllerHitReport {
public:
    virtual ~UserControllerHitReport() = default;
    virtual uint32_t onShapeHit(const ControllerShapeHit& hit) = 0;
    virtual uint32_t onControllerHit(const ControllersHit& hit) = 0;
};

// An upright capsule: height is the straight part between the two half spheres. The slope limit
// is the cosine of the steepest walkable slope.
struct CapsuleControllerDesc {
    ExtendedVec3 position;
    int32_t upDirection = 1;
    float slopeLimit = 0.707f;
    float skinWidth = 0.1f;
    float stepOffset = 0.5f;
    UserControllerHitReport* callback = nullptr;
    uint32_t interactionFlag = 0;
    void* userData = nullptr;
    float radius = 0;
    float height = 0;
    int32_t climbingMode = 0;

    bool isValid() const {
        return slopeLimit >= 0 && skinWidth >= 0 && stepOffset >= 0 && radius > 0 && height > 0;
    }
};

} // namespace Orvex::Kit
