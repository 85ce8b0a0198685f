// Runtime/Physics2D/Collision2DScriptBuilder.h
#pragma once
// The contact listener decides what a 2D collision looks like from the receiving side, but the
// script object that carries it belongs to the script bindings above; they install the builder
// through the module-interface registry. The default builds nothing.
#include "Runtime/Meshes/Vector2f.h"

#include <vector>

namespace Orvex {

class Collider2D;
class Rigidbody2D;
struct ContactRecord2D;
struct ScriptingObject;

class Collision2DScriptBuilder {
public:
    struct ContactView {
        Vector2f point;
        Vector2f normal;
        Collider2D* collider;
        Collider2D* otherCollider;
    };
    // The other side's body and collider, its velocity less the receiver's, and the contact points.
    struct CollisionView {
        Rigidbody2D* rigidbody = nullptr;
        Collider2D* collider = nullptr;
        Vector2f relativeVelocity;
        std::vector<ContactView> contacts;
    };

    Collision2DScriptBuilder() = default;
    Collision2DScriptBuilder(const Collision2DScriptBuilder&) = delete;
    Collision2DScriptBuilder& operator=(const Collision2DScriptBuilder&) = delete;
    virtual ~Collision2DScriptBuilder() = default;

    virtual ScriptingObject* Build(const CollisionView& /*view*/) { return nullptr; }

    // A queued record as the side now receiving it sees it.
    static CollisionView ViewOf(const ContactRecord2D& record);
};

// The argument of a 2D collision message for a script, through the installed builder.
ScriptingObject* CreateCollision2DObject(const ContactRecord2D& record);

} // namespace Orvex
