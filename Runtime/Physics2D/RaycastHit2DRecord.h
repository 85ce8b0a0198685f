// Runtime/Physics2D/RaycastHit2DRecord.h
#pragma once
#include "Runtime/Meshes/Vector2f.h"

namespace Orvex {

class Collider2D;

// One 2D query hit, laid out as the scripts' RaycastHit2D with the collider as a native pointer.
struct RaycastHit2DRecord {
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
};

// A depth range as every query takes it: infinite bounds made finite, a reversed range swapped.
struct DepthRange2D {
    float minimum;
    float maximum;

    static DepthRange2D Normalised(float minimum, float maximum);
    bool Contains(float z) const { return z >= minimum && z <= maximum; }
};

} // namespace Orvex
