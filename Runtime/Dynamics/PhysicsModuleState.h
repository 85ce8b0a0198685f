// Runtime/Dynamics/PhysicsModuleState.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

struct ModuleAreaDoors;

namespace Kit {
class Scene;
class Sdk;
} // namespace Kit

// The physics module's start-up and shut-down (the physics manager class's own) and the kit
// objects that live beside the manager: the SDK, the main scene, and the holding scene, which is
// never stepped and keeps the actors of inactive bodies. All null while physics is absent.
void InitializePhysics();
void CleanupPhysics();
// The doors InitializePhysics fills: the physics and ray-cast interfaces and the loop's physics steps.
const ModuleAreaDoors& GetPhysicsDoors();

Kit::Sdk* GetPhysicsSDK();
Kit::Scene* GetDynamicsScene();
Kit::Scene* GetHoldingScene();
void SetDynamicsScene(Kit::Scene* scene);
void SetHoldingScene(Kit::Scene* scene);
// The pool of cloth scenes, each stepped by a job of its own; a null slot holds no scene. It has
// one slot on a single processor, else min(4 x processors, 32), and none while physics is absent.
std::vector<Kit::Scene*>& GetClothScenes();
size_t GetClothScenePoolSize(uint32_t processorCount);

// True while the main scene steps; worker-thread ray services must not run then.
bool IsDynamicsSceneStepping();
void SetDynamicsSceneStepping(bool stepping);

} // namespace Orvex
