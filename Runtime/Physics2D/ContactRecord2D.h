// Runtime/Physics2D/ContactRecord2D.h
#pragma once
#include "Runtime/Meshes/Vector2f.h"

#include <cstdint>

namespace Orvex {

class Collider2D;
class Rigidbody2D;

// One touching collider pair as the listener keeps it between steps; a queued copy is what the
// message targets receive.
struct ContactRecord2D {
    enum State : int32_t { kDropped, kEntered, kExited, kStaying, kChangeExit };

    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t pointCount = 0;
    int32_t touchCount = 0;
    Vector2f normal;
    Vector2f points[2];
    float separations[2] = {0.0f, 0.0f};
    Vector2f relativeVelocity;
    int32_t state = kDropped;
    bool flipped = false;
    bool isTrigger = false;
    bool reported = false;

    bool Names(const Collider2D* collider) const { return colliderA == collider || colliderB == collider; }
    bool Names(const Rigidbody2D* body) const { return rigidbodyA == body || rigidbodyB == body; }
};

} // namespace Orvex
