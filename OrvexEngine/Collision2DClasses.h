// OrvexEngine/Collision2DClasses.h
// OrvexEngine.ContactPoint2D and Collision2D: the records a 2D collision message hands a script,
// fields the engine fills.
#pragma once

namespace Orvex {

class ManagedImage;

// After the 2D physics classes, which their fields name.
void DefineCollision2DClasses(ManagedImage& image);

} // namespace Orvex
