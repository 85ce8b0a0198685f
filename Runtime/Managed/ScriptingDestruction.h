// Runtime/Managed/ScriptingDestruction.h
#pragma once
// Destruction and unloading of engine objects on a script's request.
#include <cstdint>

namespace Orvex {

class Object;

// Queues the destruction after the delay through the delayed calls; never destroys during the call.
// Without a delay a behaviour, or the behaviours of a game object and of its direct children, are
// disabled at once. Refused with a logged error while the world is not playing; a missing object
// does nothing.
void DestroyObjectFromScripting(int32_t instanceID, float delaySeconds);
// The high-level destroy, with its refusals; allowDestroyingAssets is accepted and has no effect.
void DestroyImmediateFromScripting(Object* object, bool allowDestroyingAssets);
// Deletes an asset at once, without the high-level destroy; a persistent one loads again through its
// reference. Game objects and components on one are refused with a logged error: deleting them raw
// would leave the component list and the transform hierarchy pointing at freed memory.
void UnloadAssetFromScripting(Object* object);

} // namespace Orvex
