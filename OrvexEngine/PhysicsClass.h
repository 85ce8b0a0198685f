// OrvexEngine/PhysicsClass.h
// OrvexEngine.Physics and RaycastHit: the scene's gravity and its ray casts, which scripts call
// every fixed step, and the hit record they answer with.
#pragma once

namespace Orvex {

class ManagedImage;

// After the collider and body classes, which the hit record names.
void DefinePhysicsClass(ManagedImage& image);

} // namespace Orvex
