// Runtime/Animation/Tests/ControllerClassRegistration.h
#pragma once
// For test programs that load controllers without the animation module's whole class set: the
// controller classes, which the engine's class list of such a program knows without a factory,
// go in the table before it runs.
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

namespace Orvex {

struct AnimatorControllerClassRegistration {
    AnimatorControllerClassRegistration() {
        if (GetRegisteredClassCallback(RuntimeAnimatorController::kClassID) == nullptr)
            RegisterRuntimeAnimatorControllerClassCallbacks();
        if (GetRegisteredClassCallback(AnimatorController::kClassID) == nullptr)
            RegisterAnimatorControllerClassCallbacks();
    }
};

} // namespace Orvex
