/*
 * Turns a contact record into the collision as its current receiver sees it and hands that view to
 * the installed builder, whose null result is passed on as it is.
 */
#include "Runtime/Physics2D/Collision2DScriptBuilder.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Physics2D/ContactRecord2D.h"

namespace Orvex {

Collision2DScriptBuilder::CollisionView Collision2DScriptBuilder::ViewOf(const ContactRecord2D& record) {
    // Side A's targets get the record flipped: they are told of side B, with the normal turned.
    const bool flipped = record.flipped;
    const float sign = flipped ? -1.0f : 1.0f;
    CollisionView view;
    view.rigidbody = flipped ? record.rigidbodyB : record.rigidbodyA;
    view.collider = flipped ? record.colliderB : record.colliderA;
    // This is the receiver's own collider, while view.collider is the one it touched.
    Collider2D* other = flipped ? record.colliderA : record.colliderB;
    view.relativeVelocity = Vector2f{sign * record.relativeVelocity.x, sign * record.relativeVelocity.y};
    const Vector2f normal{sign * record.normal.x, sign * record.normal.y};
    // A record that PreSolve has not filled has no points, so its contact list stays empty.
    for (int32_t i = 0; i < record.pointCount && i < 2; ++i)
        view.contacts.push_back({record.points[i], normal, view.collider, other});
    return view;
}

ScriptingObject* CreateCollision2DObject(const ContactRecord2D& record) {
    return GetModuleInterface<Collision2DScriptBuilder>().Build(Collision2DScriptBuilder::ViewOf(record));
}

} // namespace Orvex
