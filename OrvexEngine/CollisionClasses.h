// OrvexEngine/CollisionClasses.h
// OrvexEngine.ContactPoint and Collision: the records a collision message hands a script, read on
// the script side; only the other party's game object is asked of the engine.
#pragma once

namespace Orvex {

class ManagedImage;

// After the collider classes, which their fields name.
void DefineCollisionClasses(ManagedImage& image);

} // namespace Orvex
