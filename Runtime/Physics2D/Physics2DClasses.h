// Runtime/Physics2D/Physics2DClasses.h
#pragma once

namespace Orvex {

// Puts every 2D physics class's record in the per-class callback table, bases first: for programs
// that register classes themselves rather than through the engine's module table.
void RegisterPhysics2DClassCallbacks();

} // namespace Orvex
