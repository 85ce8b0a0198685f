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
        RegisterOwn(RuntimeAnimatorController::kClassID, &RegisterRuntimeAnimatorControllerClassCallbacks);
        RegisterOwn(AnimatorController::kClassID, &RegisterAnimatorControllerClassCallbacks);
    }

    // Where an earlier case's class list stands in for the class (a record of no size), the class's
    // own callbacks and record take its place.
    static void RegisterOwn(int32_t classID, void (*registerCallbacks)()) {
        const Object::RTTI* record = Object::ClassIDToRTTI(classID);
        const bool standIn = record != nullptr && record->size == 0;
        if (GetRegisteredClassCallback(classID) != nullptr && !standIn)
            return;
        registerCallbacks();
        if (standIn)
            GetRegisteredClassCallback(classID)();
    }
};

} // namespace Orvex
