/*
 * Brings the physics kit up and down and keeps its SDK, scenes and cloth-scene pool in one
 * file-scope record that the getters and setters expose. InitializePhysics installs the module
 * interfaces first, then creates the SDK, and goes on to the scene, the cloth pool, the character
 * controllers and the loop hooks only if that succeeds. CleanupPhysics takes the same things away,
 * and a null SDK pointer tells it how far start-up got. The hooks look the physics manager up on
 * each call, so they do nothing while there is none.
 */
#include "Runtime/Dynamics/PhysicsModuleState.h"

#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/CharacterControllerManager.h"
#include "Runtime/Dynamics/ErrorStream.h"
#include "Runtime/Dynamics/NovodexAllocator.h"
#include "Runtime/Dynamics/PhysXRaycast.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModule.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace Orvex {

namespace {

// Plain pointers without a destructor: the SDK must be released before this record is overwritten,
// or the kit objects are lost.
struct PhysicsKitObjects {
    Kit::Sdk* sdk = nullptr;
    Kit::Scene* mainScene = nullptr;
    Kit::Scene* holdingScene = nullptr;
    std::vector<Kit::Scene*> clothScenes;
};

PhysicsKitObjects g_Physics;
std::atomic<bool> g_SceneStepping{false};
std::unique_ptr<PhysXRaycast> g_Raycast;
std::unique_ptr<PhysicsModule> g_Module;

// The kit may free memory it took from here after shut-down, so both live for the whole process.
ErrorStream& GetErrorStream() {
    static ErrorStream* const stream = new ErrorStream();
    return *stream;
}

NovodexAllocator& GetNovodexAllocator() {
    static NovodexAllocator* const allocator = new NovodexAllocator();
    return *allocator;
}

Kit::SdkDesc MakeSdkDesc() {
    Kit::SdkDesc desc;
    desc.pageSize = 65536;
    desc.pageMax = 256;
    desc.convexMax = 2048;
    desc.cookerThreadMask = 0;
    desc.flags = 0x80000000;
    desc.heapSize = 128;
    desc.meshCacheSize = -1;
    return desc;
}

// The member function is a template argument, so each use becomes a plain function without
// parameters or captured state that fits a hook's function pointer.
template <void (PhysicsManager::*Work)()>
void RunOnPhysicsManager() {
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        (manager->*Work)();
}

void StepClothScenes() {
    if (PhysicsManager* manager = GetPhysicsManagerPtr()) {
        manager->BeginClothScenes();
        manager->EndClothScenes();
    }
}

// Sets or clears the five hooks together, which lets one of them stand for all when
// GetPhysicsDoors checks them.
void SetPhysicsHooks(bool installed) {
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.physicsFixedStep = installed ? &RunOnPhysicsManager<&PhysicsManager::Simulate> : nullptr;
    hooks.physicsInterpolate = installed ? &RunOnPhysicsManager<&PhysicsManager::InterpolateBodies> : nullptr;
    hooks.physicsZeroTimeStep = installed ? &RunOnPhysicsManager<&PhysicsManager::SimulateZeroTime> : nullptr;
    hooks.physicsClothStep = installed ? &StepClothScenes : nullptr;
    hooks.physicsRestorePoses =
        installed ? &RunOnPhysicsManager<&PhysicsManager::RestoreInterpolatedPoses> : nullptr;
}

} // namespace

Kit::Sdk* GetPhysicsSDK() {
    return g_Physics.sdk;
}

Kit::Scene* GetDynamicsScene() {
    return g_Physics.mainScene;
}

Kit::Scene* GetHoldingScene() {
    return g_Physics.holdingScene;
}

void SetDynamicsScene(Kit::Scene* scene) {
    g_Physics.mainScene = scene;
}

void SetHoldingScene(Kit::Scene* scene) {
    g_Physics.holdingScene = scene;
}

std::vector<Kit::Scene*>& GetClothScenes() {
    return g_Physics.clothScenes;
}

// For example 2 processors give 8 slots, 8 give 32, and 16 would give 64 but are held to 32. A
// count of 0, which hardware_concurrency returns when it cannot tell, gives 1. Widening before the
// multiplication keeps a large count from wrapping.
size_t GetClothScenePoolSize(uint32_t processorCount) {
    return processorCount <= 1 ? 1 : std::min<size_t>(4 * size_t(processorCount), 32);
}

bool IsDynamicsSceneStepping() {
    return g_SceneStepping.load(std::memory_order_acquire);
}

// The release store pairs with the acquire load above: a thread that reads the new value also sees
// what the stepping thread wrote before setting it.
void SetDynamicsSceneStepping(bool stepping) {
    g_SceneStepping.store(stepping, std::memory_order_release);
}

const ModuleAreaDoors& GetPhysicsDoors() {
    static const ModuleDoor doors[] = {
        {"IPhysics", &IsModuleInterfaceInstalled<IPhysics>},
        {"IRaycast", &IsModuleInterfaceInstalled<IRaycast>},
        {"PlayerLoopHooks physics steps", [] { return GetPlayerLoopHooks().physicsFixedStep != nullptr; }},
    };
    static const ModuleAreaDoors area{"3D physics", doors};
    return area;
}

void InitializePhysics() {
    RegisterFieldRename("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    g_Raycast = std::make_unique<PhysXRaycast>();
    g_Module = std::make_unique<PhysicsModule>();
    SetIRaycast(g_Raycast.get());
    SetIPhysics(g_Module.get());
    g_Physics.sdk =
        Kit::Sdk::create(Kit::kSdkVersion, &GetNovodexAllocator(), &GetErrorStream(), MakeSdkDesc());
    // The two interfaces stay installed after this failure, while the SDK and scene getters return
    // null and no hook is set.
    if (g_Physics.sdk == nullptr) {
        ReportLogMessage("Couldn't load physics", 0, "", 0, kLogError, 0, 0);
        return;
    }
    // A cooking failure is only logged; start-up carries on with the SDK it has.
    if (!Kit::Sdk::initCooking(&GetErrorStream()))
        ReportLogMessage("Couldn't load physics ", 0, "", 0, kLogError, 0, 0);
    g_Physics.sdk->setParameter(98, 0.0f);
    PhysicsManager::CreateScene();
    g_Physics.clothScenes.assign(GetClothScenePoolSize(std::thread::hardware_concurrency()), nullptr);
    CreateCharacterControllerManager();
    SetPhysicsHooks(true);
    GetGlobalCallbacks().sceneObjectsDestroyed.Register(&PhysicsManager::ResetSceneIfEmpty);
}

void CleanupPhysics() {
    // The published pointers are cleared before their objects are destroyed, so no caller can
    // fetch a dangling interface.
    SetIRaycast(nullptr);
    SetIPhysics(nullptr);
    g_Raycast.reset();
    g_Module.reset();
    // Without an SDK start-up stopped before the callback, the hooks and the controller manager,
    // so there is nothing more to undo.
    if (g_Physics.sdk == nullptr)
        return;
    GetGlobalCallbacks().sceneObjectsDestroyed.Unregister(&PhysicsManager::ResetSceneIfEmpty);
    SetPhysicsHooks(false);
    ReleaseCharacterControllerManager();
    // Releasing the SDK releases its scenes.
    g_Physics.sdk->release();
    // Puts every getter back to null and empties the cloth pool, so no released scene stays
    // reachable from here.
    g_Physics = PhysicsKitObjects{};
}

} // namespace Orvex
