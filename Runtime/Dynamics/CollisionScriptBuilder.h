// Runtime/Dynamics/CollisionScriptBuilder.h
#pragma once
// Physics decides what a collision looks like from the receiving side, but the script object that
// carries it belongs to the script bindings above; they install the builder through the
// module-interface registry. The default builds nothing.
#include "Runtime/Core/Math/Vector3.h"

#include <vector>

namespace Orvex {

class Collider;
class Rigidbody;
struct ScriptingObject;

class CollisionScriptBuilder {
public:
    struct ContactView {
        Vector3f point;
        Vector3f normal;
        Collider* thisCollider;
        Collider* otherCollider;
    };
    // The other party's body and collider, and its velocity minus the receiver's.
    struct CollisionView {
        Rigidbody* otherBody = nullptr;
        Collider* otherCollider = nullptr;
        Vector3f relativeVelocity;
        std::vector<ContactView> contacts;
    };

    CollisionScriptBuilder() = default;
    CollisionScriptBuilder(const CollisionScriptBuilder&) = delete;
    CollisionScriptBuilder& operator=(const CollisionScriptBuilder&) = delete;
    virtual ~CollisionScriptBuilder() = default;

    virtual ScriptingObject* Build(const CollisionView& /*view*/) { return nullptr; }
};

} // namespace Orvex
