/*
 * Fills the callback table for the 2D physics classes with one call per class, in a fixed order
 * that callers cannot vary. A base goes in before the classes built on it, so the collider base
 * comes ahead of the shapes and the joint base ahead of the particular joints.
 */
#include "Runtime/Physics2D/Physics2DClasses.h"

#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/PolygonColliderBase2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"

namespace Orvex {

void RegisterPhysics2DClassCallbacks() {
    RegisterPhysicsMaterial2DClassCallbacks();
    RegisterRigidbody2DClassCallbacks();
    RegisterCollider2DClassCallbacks();
    RegisterBoxCollider2DClassCallbacks();
    RegisterCircleCollider2DClassCallbacks();
    RegisterEdgeCollider2DClassCallbacks();
    // The order matters within the shapes too: the polygon base has to be in the table before the
    // polygon collider.
    RegisterPolygonColliderBase2DClassCallbacks();
    RegisterPolygonCollider2DClassCallbacks();
    RegisterJoint2DClassCallbacks();
    RegisterAnchoredJoint2DClassCallbacks();
    RegisterDistanceJoint2DClassCallbacks();
    RegisterSpringJoint2DClassCallbacks();
    RegisterHingeJoint2DClassCallbacks();
    RegisterSliderJoint2DClassCallbacks();
    RegisterWheelJoint2DClassCallbacks();
}

} // namespace Orvex
