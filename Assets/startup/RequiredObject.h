// Assets/startup/RequiredObject.h
#pragma once
// An object the start-up relies on the scene for: without it the step fails as a script's null
// dereference does, with the managed runtime's exception, which ends that coroutine or call.
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"

namespace Game {

template <typename T>
T& RequiredObject(T* found) {
    if (found == nullptr)
        Orvex::RaiseManagedException(Orvex::ManagedException::NewCore(
            Orvex::kCoreNullReferenceException, "Object reference not set to an instance of an object"));
    return *found;
}

} // namespace Game
