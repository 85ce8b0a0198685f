/*
 * Owns the 2D world, its ground body and the manager, and connects them to the player loop. All of
 * them live in one function-local state that the accessors read, so they give null before start-up
 * and after shutdown. Start-up makes the manager, then the world, then sets the loop hooks;
 * shutdown clears the hooks before it takes the rest down. The world can be replaced in between
 * while the manager stays.
 */
#include "Runtime/Physics2D/Physics2DModule.h"

#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DSolverSettings.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace Orvex {

namespace {

struct ModuleState {
    Physics2DManager* manager = nullptr;
    b2World* world = nullptr;
    b2Body* groundBody = nullptr;
    // Held by value here because the world keeps only a pointer to it; it outlives each world
    // made.
    ContactFilter2D filter;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

void Physics2DStepHook() {
    if (Physics2DManager* manager = State().manager)
        manager->Step();
}

void Physics2DInterpolateHook() {
    if (Physics2DManager* manager = State().manager)
        manager->Interpolate();
}

} // namespace

CollisionListener2D& GetCollisionListener2D() {
    static CollisionListener2D listener;
    return listener;
}

// Each door pairs a name with a check that is run on demand, so the answer follows the hooks and
// interfaces as they stand at that moment.
const ModuleAreaDoors& GetPhysics2DDoors() {
    static const ModuleDoor doors[] = {
        {"IPhysics2D", &IsModuleInterfaceInstalled<IPhysics2D>},
        {"PlayerLoopHooks 2D physics steps", [] { return GetPlayerLoopHooks().physics2DFixedStep != nullptr; }},
    };
    static const ModuleAreaDoors area{"2D physics", doors};
    return area;
}

b2World* GetPhysics2DWorld() {
    return State().world;
}

b2Body* GetPhysics2DGroundBody() {
    return State().groundBody;
}

Physics2DManager* GetPhysics2DManager() {
    return State().manager;
}

void Physics2DModule::Initialize() {
    ModuleState& state = State();
    state.manager = new Physics2DManager();
    SetIPhysics2D(state.manager);
    CreateWorld(Vector2f{0.0f, -9.81f});
    GetPlayerLoopHooks().physics2DInterpolate = &Physics2DInterpolateHook;
    GetPlayerLoopHooks().physics2DFixedStep = &Physics2DStepHook;
}

void Physics2DModule::Shutdown() {
    ModuleState& state = State();
    GetPlayerLoopHooks().physics2DInterpolate = nullptr;
    GetPlayerLoopHooks().physics2DFixedStep = nullptr;
    DestroyWorld();
    delete state.manager;
    state.manager = nullptr;
    SetIPhysics2D(nullptr);
}

// Overwrites the stored world and ground body without freeing them, so an existing world has to go
// through DestroyWorld first.
void Physics2DModule::CreateWorld(const Vector2f& gravity) {
    ModuleState& state = State();
    state.world = new b2World(b2Vec2(gravity.x, gravity.y));
    state.world->SetContactListener(&GetCollisionListener2D());
    state.world->SetContactFilter(&state.filter);
    b2BodyDef ground;
    ground.type = b2_staticBody;
    state.groundBody = state.world->CreateBody(&ground);
}

void Physics2DModule::DestroyWorld() {
    ModuleState& state = State();
    if (state.world == nullptr)
        return;
    // Destroying the ground body explicitly ends its touching contacts through the listener;
    // b2World's destructor makes no such calls.
    state.world->DestroyBody(state.groundBody);
    delete state.world;
    state.world = nullptr;
    state.groundBody = nullptr;
}

void Physics2DModule::RecreateWorldIfEmpty() {
    const ModuleState& state = State();
    // The ground body is itself counted, so a count of 1 means no other bodies. Fixtures and
    // joints on the ground body belong to colliders and joints still in use, and they too keep the
    // world.
    if (state.world == nullptr || state.world->GetBodyCount() > 1 || state.world->GetJointCount() > 0 ||
        state.groundBody->GetFixtureList() != nullptr || state.groundBody->GetJointList() != nullptr)
        return;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    const Vector2f gravity = settings != nullptr ? settings->GetGravity() : Vector2f{0.0f, -9.81f};
    DestroyWorld();
    // The ground body is a new object after this, so a pointer fetched earlier from
    // GetPhysics2DGroundBody is dead.
    CreateWorld(gravity);
}

void Physics2DModule::ApplySolverSettings() {
    const b2World* world = State().world;
    if (world == nullptr)
        return;
    const Physics2DSolverSettings& solver = GetPhysics2DSolverSettings();
    for (const b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        for (b2Fixture* fixture = const_cast<b2Body*>(body)->GetFixtureList(); fixture != nullptr;
             fixture = fixture->GetNext()) {
            // Box2D keeps this threshold in each fixture, so a changed setting reaches existing
            // fixtures only through this walk.
            fixture->SetRestitutionThreshold(solver.restitutionVelocityThreshold);
            // For a circle m_radius is the real size of the shape; for the other shapes it is the
            // skin around them, which is what the setting controls.
            if (fixture->GetType() != b2Shape::e_circle)
                fixture->GetShape()->m_radius = solver.polygonSkinRadius;
        }
}

} // namespace Orvex
