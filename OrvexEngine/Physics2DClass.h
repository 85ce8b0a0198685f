// OrvexEngine/Physics2DClass.h
// OrvexEngine.Physics2D's ray query against the 2D colliders, with its RaycastHit2D record, and the
// Collider2D and Rigidbody2D classes the record names.
#pragma once
#include "OrvexEngine/Interop/BoundsCalls.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedArray;
struct RaycastHit2DLayout;

// Collider2D.attachedRigidbody; the receiver is checked as the member checks it.
EngineObjectLayout* Collider2DAttachedRigidbody(EngineObjectLayout* collider);
// RaycastHit2D.rigidbody: the body of the record's collider, null without a live collider.
EngineObjectLayout* RaycastHit2DRigidbody(const RaycastHit2DLayout& hit);

namespace Physics2DQueries {
// Hits of the 3D ray with the 2D colliders on the mask's layers, written into the RaycastHit2D
// array from its start; answers how many, at most the array's length.
int32_t GetRayIntersectionNonAlloc(RayLayout ray, ManagedArray* results, float distance, int32_t layerMask);
} // namespace Physics2DQueries

// After the object hierarchy and the geometry classes (Ray).
void DefinePhysics2DClass(ManagedImage& image);

} // namespace Orvex
