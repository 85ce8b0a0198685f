// Runtime/Core/Utilities/ModuleInterfaces.h
#pragma once
#include "Runtime/Core/Threads/Thread.h"

#include <cstdint>

namespace Orvex {

class IAnimation;
class IAnimationStateNetworkProvider;
class IPhysics;
class IPhysics2D;
class IRaycast;
class ITerrainManager;

// Optional modules are reached only through their interfaces, registered here by the module at
// start-up; a getter answers null while the module is absent. The registry does not own them. The
// audio slot is declared with its interface, in Runtime/Audio/IAudio.h. Slots are written during
// single-threaded start-up and clean-up and read from any thread afterwards.
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);
IRaycast* GetIRaycast();
void SetIRaycast(IRaycast* raycast);
ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* terrainManager);
// Only written: the 2D physics module sets it at start-up and clears it at clean-up.
void SetIPhysics2D(IPhysics2D* physics2D);
IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);

// The managed runtime's attach of the calling thread and detach of an attached thread, installed by
// the script host. Without them threads are still counted, with no runtime handle.
struct ScriptingThreadHooks {
    void* (*attachCurrentThread)() = nullptr;
    void (*detachThread)(void* runtimeThread) = nullptr;
};
// The table is copied; an empty table removes the hooks.
void SetScriptingThreadHooks(const ScriptingThreadHooks& hooks);

// Threads other than the main thread bracket calls into scripts with these. Attaches nest per
// thread: the runtime attach happens at the first and the detach at the last. At most four threads
// are attached at once; a fifth gets 0 and nothing is attached.
ThreadID AttachCurrentThreadToScripting();
// False when the calling thread is not attached.
bool DetachCurrentThreadFromScripting();

// The method-search flags of the scripting manager's method look-up.
enum MethodSearchFlags : uint32_t {
    kMethodSearchStatic = 0x1,
    kMethodSearchInstance = 0x2,
    kMethodSearchNoParameters = 0x4,
};
// Whether the flags ask for any of the three properties.
bool MethodFlagsSelectAny(uint32_t flags);
bool MethodMatchesFlags(uint32_t flags, bool isStatic, int32_t parameterCount);

} // namespace Orvex
