// Runtime/ScriptBindings/Physics2DBindings.h
#pragma once
// The native bodies of OrvexEngine.Physics2D's ray query and Collider2D's body. The engine has no 2D
// colliders yet, so the query finds nothing and writes nothing, and no collider has a body.

namespace Orvex {

// The classes' calls, by their names without parameter lists.
void RegisterPhysics2DInternalCalls();
void RegisterCollider2DInternalCalls();
// Makes them the registrations of the classes Physics2D and Collider2D; before the runtime starts.
void InstallPhysics2DInternalCalls();

} // namespace Orvex
