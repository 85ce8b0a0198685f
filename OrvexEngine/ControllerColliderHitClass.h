// OrvexEngine/ControllerColliderHitClass.h
// OrvexEngine.ControllerColliderHit: what a character controller's move touched, as the message
// "OnControllerColliderHit" hands it to a script; read on the script side.
#pragma once

namespace Orvex {

class ManagedImage;

// After the collider classes, which its fields name.
void DefineControllerColliderHitClass(ManagedImage& image);

} // namespace Orvex
