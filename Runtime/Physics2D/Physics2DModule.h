// Runtime/Physics2D/Physics2DModule.h
#pragma once
#include "Runtime/Meshes/Vector2f.h"

class b2Body;
class b2World;

namespace Orvex {

class CollisionListener2D;
struct ModuleAreaDoors;
class Physics2DManager;

// The one 2D world of the process with its static ground body, contact listener and filter, and
// the manager that steps it from the player loop. Colliders without a rigid body sit on the ground
// body; joints without a connected body attach to it.
class Physics2DModule {
public:
    // Makes the manager and a world of gravity (0, -9.81) and fills the player-loop slots 9 and 10.
    static void Initialize();
    static void Shutdown();
    static void CreateWorld(const Vector2f& gravity);
    static void DestroyWorld();
    // After a scene unload: a world holding nothing but the bare ground body starts afresh, with
    // the settings' gravity.
    static void RecreateWorldIfEmpty();
    // The skin radius and restitution threshold of the solver record onto every shape and fixture.
    static void ApplySolverSettings();
};

// The module's doors for the start-up's report.
const ModuleAreaDoors& GetPhysics2DDoors();

b2World* GetPhysics2DWorld();
b2Body* GetPhysics2DGroundBody();
Physics2DManager* GetPhysics2DManager();
CollisionListener2D& GetCollisionListener2D();

} // namespace Orvex
