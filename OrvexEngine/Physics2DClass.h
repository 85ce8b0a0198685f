// OrvexEngine/Physics2DClass.h
// OrvexEngine.Physics2D's ray queries against the 2D colliders, with their RaycastHit2D record, and
// the Collider2D and Rigidbody2D classes the record names; its static list of Rigidbody2D starts
// empty.
#pragma once
#include "OrvexEngine/Interop/BoundsCalls.h"
#include "OrvexEngine/Interop/Physics2DCalls.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedArray;

// Collider2D.attachedRigidbody; the receiver is checked as the member checks it.
EngineObjectLayout* Collider2DAttachedRigidbody(EngineObjectLayout* collider);
// RaycastHit2D.rigidbody: the body of the record's collider, null without a live collider.
EngineObjectLayout* RaycastHit2DRigidbody(const RaycastHit2DLayout& hit);
// RaycastHit2D.transform: the body's transform, else the collider's, else null.
EngineObjectLayout* RaycastHit2DTransform(const RaycastHit2DLayout& hit);

namespace Physics2DQueries {
// The scripts' default mask: every layer but "Ignore Raycast".
constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);
// The nearest 2D hit along the ray within the depth range; an empty record when nothing is hit.
RaycastHit2DLayout Raycast(Vector2Layout origin, Vector2Layout direction, float distance, int32_t layerMask,
                           float minDepth, float maxDepth);
// Over every depth.
RaycastHit2DLayout RaycastAnyDepth(Vector2Layout origin, Vector2Layout direction, float distance,
                                   int32_t layerMask);
// Every hit at any depth, nearest first, as an array of RaycastHit2D.
ManagedArray* RaycastAll(Vector2Layout origin, Vector2Layout direction, float distance, int32_t layerMask);
// Hits of the 3D ray with the 2D colliders on the mask's layers, written into the RaycastHit2D
// array from its start; answers how many, at most the array's length.
int32_t GetRayIntersectionNonAlloc(RayLayout ray, ManagedArray* results, float distance, int32_t layerMask);
} // namespace Physics2DQueries

// After the object hierarchy and the geometry classes (Ray).
void DefinePhysics2DClass(ManagedImage& image);

} // namespace Orvex
