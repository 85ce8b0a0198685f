#include "Runtime/ScriptBindings/EngineInternalCalls.h"

#include "Runtime/ScriptBindings/ApplicationBindings.h"
#include "Runtime/ScriptBindings/BoundsBindings.h"
#include "Runtime/ScriptBindings/ColliderBindings.h"
#include "Runtime/ScriptBindings/CollisionBindings.h"
#include "Runtime/ScriptBindings/GradientBindings.h"
#include "Runtime/ScriptBindings/InputBindings.h"
#include "Runtime/ScriptBindings/KeyboardBindings.h"
#include "Runtime/ScriptBindings/MathfBindings.h"
#include "Runtime/ScriptBindings/Matrix4x4Bindings.h"
#include "Runtime/ScriptBindings/ObjectBindings.h"
#include "Runtime/ScriptBindings/PhysicMaterialBindings.h"
#include "Runtime/ScriptBindings/QuaternionBindings.h"
#include "Runtime/ScriptBindings/RandomBindings.h"
#include "Runtime/ScriptBindings/RigidbodyBindings.h"
#include "Runtime/ScriptBindings/ScriptBehaviourBindings.h"
#include "Runtime/ScriptBindings/VectorBindings.h"

namespace Orvex {

void InstallEngineInternalCalls() {
    InstallApplicationInternalCalls();
    InstallInputInternalCalls();
    InstallTouchScreenKeyboardInternalCalls();
    InstallObjectInternalCalls();
    InstallScriptBehaviourInternalCalls();
    InstallMathfInternalCalls();
    InstallRandomInternalCalls();
    InstallGradientInternalCalls();
    InstallVector3InternalCalls();
    InstallQuaternionInternalCalls();
    InstallMatrix4x4InternalCalls();
    InstallBoundsInternalCalls();
    InstallRigidbodyInternalCalls();
    InstallColliderInternalCalls();
    InstallPhysicMaterialInternalCalls();
    // Collision objects carry no calls of their own; their builder is installed with the calls.
    InstallCollisionScriptBuilder();
}

} // namespace Orvex
