// Runtime/Dynamics/ControllerHitScriptBuilder.h
#pragma once
// A controller hands scripts each shape its move touched as a ControllerColliderHit, but that
// script object belongs to the script bindings above; they install the builder through the
// module-interface registry. The default builds nothing.
#include "Runtime/Core/Math/Vector3.h"

namespace Orvex {

class CharacterController;
class Collider;
struct ScriptingObject;

class ControllerHitScriptBuilder {
public:
    struct HitView {
        CharacterController* controller = nullptr;
        Collider* collider = nullptr;
        Vector3f point;
        Vector3f normal;
        Vector3f moveDirection;
        float moveLength = 0;
    };

    ControllerHitScriptBuilder() = default;
    ControllerHitScriptBuilder(const ControllerHitScriptBuilder&) = delete;
    ControllerHitScriptBuilder& operator=(const ControllerHitScriptBuilder&) = delete;
    virtual ~ControllerHitScriptBuilder() = default;

    virtual ScriptingObject* Build(const HitView& /*view*/) { return nullptr; }
};

} // namespace Orvex
