// Runtime/Physics2D/SensorOverlaps2D.h
#pragma once
#include "Runtime/Physics2D/ColliderPair2D.h"

#include <vector>

class b2World;

namespace Orvex {

class CollisionListener2D;

// The world pairs nothing without a dynamic body, yet a sensor on a kinematic body must still see
// what it passes on the ground body: this pass finds the sensor overlaps among bodies none of
// which is dynamic (never two static ones) and tells the listener as the world tells its own.
class SensorOverlaps2D {
public:
    void Update(b2World& world, CollisionListener2D& listener);
    // A collider going away leaves the pairs it was in without an end report.
    void Forget(const Collider2D* collider);

private:
    std::vector<ColliderPair2D> m_Touching;
};

} // namespace Orvex
