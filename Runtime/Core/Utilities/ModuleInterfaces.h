// Runtime/Core/Utilities/ModuleInterfaces.h
#pragma once
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/MethodSearchFlags.h"

#include <cstdint>

namespace Orvex {

class IAnimation;
class IAnimationStateNetworkProvider;
class IPhysics;
class IRaycast;
class ITerrainManager;

// The 2D physics module's interface: its manager, installed when the module starts.
class IPhysics2D {
public:
    virtual ~IPhysics2D() = default;
};

// Optional modules are reached only through their interfaces, installed by the module at start-up
// in the module-interface registry; these are that registry's slots under the names the rest of the
// engine calls. A getter answers null while the module is absent. The audio slot is declared with
// its interface, in Runtime/Audio/IAudio.h.

// Read by network views, once they are built.
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);
// Read by flares, particles and wheel colliders, once they are built.
IRaycast* GetIRaycast();
void SetIRaycast(IRaycast* raycast);
// Read by cameras and the terrain code, once the terrain area is built.
ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* terrainManager);
// Only written: the 2D physics module sets it at start-up and clears it at clean-up.
void SetIPhysics2D(IPhysics2D* physics2D);
// Read by skinned meshes and animator controllers, once they are built.
IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);

// The managed runtime's attach of the calling thread and detach of an attached thread, installed by
// the script host through the module-interface registry. The default attaches nothing: threads are
// still counted, with no runtime handle.
class ScriptingThreadServices {
public:
    ScriptingThreadServices() = default;
    ScriptingThreadServices(const ScriptingThreadServices&) = delete;
    ScriptingThreadServices& operator=(const ScriptingThreadServices&) = delete;
    virtual ~ScriptingThreadServices() = default;

    // The runtime's handle for the calling thread, handed back to DetachThread.
    virtual void* AttachCurrentThread() { return nullptr; }
    virtual void DetachThread(void* /*runtimeThread*/) {}
};

// Threads other than the main thread bracket calls into scripts with these. Attaches nest per
// thread: the runtime attach happens at the first and the detach at the last. At most four threads
// are attached at once; a fifth gets 0 and nothing is attached.
ThreadID AttachCurrentThreadToScripting();
// False when the calling thread is not attached.
bool DetachCurrentThreadFromScripting();

// The scripting manager's method look-up filters by the flags of MethodSearchFlags.h.
// Whether the flags ask for any of the three properties.
bool MethodFlagsSelectAny(uint32_t flags);
bool MethodMatchesFlags(uint32_t flags, bool isStatic, int32_t parameterCount);

} // namespace Orvex
