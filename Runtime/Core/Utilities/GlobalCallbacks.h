// Runtime/Core/Utilities/GlobalCallbacks.h
#pragma once
#include "Runtime/Core/Utilities/CallbackArray.h"

namespace Orvex {

// The engine's events, in their fixed order, each with the callbacks that classes and modules put
// there when they are initialised. The engine invokes them at fixed points of start-up and level
// loading.
struct GlobalCallbacks {
    // Event 0: end of a level load, after "OnLevelWasLoaded" was sent.
    CallbackArray levelLoaded;
    // Event 1: never raised.
    CallbackArray animationBindingsReset;
    // Event 2: during a level load, once the previous scene's objects are destroyed.
    CallbackArray sceneObjectsDestroyed;
    // Event 3: never raised.
    CallbackArray reserved3;
    // Event 4: never raised.
    CallbackArray reserved4;
    // Event 5: end of engine initialisation.
    CallbackArray engineInitialized;
    // Event 6: never raised.
    CallbackArray reserved6;
    // Event 7: never raised.
    CallbackArray reserved7;
};

// Empty before any static initialiser runs, so those may register into it.
GlobalCallbacks& GetGlobalCallbacks();

} // namespace Orvex
