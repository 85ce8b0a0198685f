/*
 * Box2D asks this callback about a fixture pair, and the tests run from body kinds and sensor
 * flags, through the colliders' own state, to the layer and ignored-pair lookups. A missing
 * settings object or manager skips its own test and lets the pair pass.
 */
#include "Runtime/Physics2D/ContactFilter2D.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace Orvex {

bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const bool anyDynamic =
        fixtureA->GetBody()->GetType() == b2_dynamicBody || fixtureB->GetBody()->GetType() == b2_dynamicBody;
    // Two bodies that are static or kinematic are refused unless at least one of the fixtures is a
    // sensor.
    if (!anyDynamic && !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    auto* colliderA = reinterpret_cast<Collider2D*>(fixtureA->GetUserData().pointer);
    auto* colliderB = reinterpret_cast<Collider2D*>(fixtureB->GetUserData().pointer);
    // Must precede the layer lookup, which dereferences both colliders.
    if (colliderA == nullptr || colliderB == nullptr || !colliderA->GetEnabled() || !colliderB->GetEnabled())
        return false;
    if (const Physics2DSettings* settings = GetPhysics2DSettings())
        if (settings->GetIgnoreLayerCollision(colliderA->GetGameObject()->GetLayer(),
                                              colliderB->GetGameObject()->GetLayer()))
            return false;
    const Physics2DManager* manager = GetPhysics2DManager();
    return manager == nullptr || !manager->IsCollisionIgnored(colliderA, colliderB);
}

} // namespace Orvex
