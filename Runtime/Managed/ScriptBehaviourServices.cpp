/*
 * Forwards collision conversion to the physics module, giving null when there is none, and holds
 * the process-wide playing flag.
 */
#include "Runtime/Managed/ScriptBehaviourServices.h"

#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"

#include <atomic>

namespace Orvex {

namespace {

// Read by script binding on the loading thread too.
std::atomic<bool> g_WorldPlaying{false};

} // namespace

ScriptingObject* ScriptBehaviourServices::GetCollisionObject(const void* collision) {
    IPhysics* physics = GetIPhysics();
    return physics != nullptr ? physics->ConvertCollisionToScript(collision) : nullptr;
}

bool IsWorldPlaying() {
    // Relaxed order keeps only the flag itself consistent; it does not publish other data written
    // before the store.
    return g_WorldPlaying.load(std::memory_order_relaxed);
}

void SetWorldPlaying(bool playing) {
    g_WorldPlaying.store(playing, std::memory_order_relaxed);
}

} // namespace Orvex
