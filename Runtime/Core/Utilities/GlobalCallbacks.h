// Runtime/Core/Utilities/GlobalCallbacks.h
#pragma once
#include "Runtime/Core/Utilities/CallbackArray.h"

namespace Orvex {

// The engine's events, in their fixed order, each with the callbacks that classes and modules put
// there when they are initialised. The engine invokes them at fixed points of start-up and level
// loading; events 3, 4, 6 and 7 are never raised.
struct GlobalCallbacks {
    // Event 0: end of a level load, after "OnLevelWasLoaded" was sent.
    CallbackArray levelLoaded;
    // Event 1: never raised.
    CallbackArray animationBindingsReset;
    // Event 2: during a level load, once the previous scene's objects are destroyed.
    CallbackArray sceneObjectsDestroyed;
    CallbackArray reserved3;
    CallbackArray reserved4;
    // Event 5: end of engine initialisation.
    CallbackArray engineInitialized;
    CallbackArray reserved6;
    CallbackArray reserved7;
};

// Empty before any static initialiser runs, so those may register into it.
GlobalCallbacks& GetGlobalCallbacks();

} // namespace Orvex
