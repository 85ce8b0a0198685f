// Runtime/Dynamics/RecordedReports.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class Collider;
class Rigidbody;

// What the kit reported during a step, kept until the dispatch after it turns each into messages.

struct RecordedTrigger {
    // 1 entered, 2 left, 4 stays.
    int32_t status;
    Collider* trigger;
    Collider* other;
};

struct RecordedContactPoint {
    // Null where the shape was released since it touched.
    Collider* colliders[2];
    Vector3f point;
    Vector3f normal;
};

// One pair of actors, seen from side 0 while swapped is clear and from side 1 while it is set.
struct RecordedContact {
    uint32_t events = 0;
    bool swapped = false;
    Rigidbody* bodies[2] = {nullptr, nullptr};
    // Each actor's first shape's collider.
    Collider* colliders[2] = {nullptr, nullptr};
    Vector3f normalForce;
    Vector3f frictionForce;
    // Actor 0's velocity minus actor 1's; an actor that does not move counts as still.
    Vector3f relativeVelocity;
    std::vector<RecordedContactPoint> points;
};

struct RecordedJointBreak {
    // The force (or torque) the joint had to hold when it broke.
    float force;
    int32_t jointInstanceID;
};

} // namespace Orvex
