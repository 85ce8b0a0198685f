// Runtime/Dynamics/PhysicsModuleState.h
#pragma once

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

// True while the main scene steps; worker-thread ray services must not run then.
bool IsDynamicsSceneStepping();
void SetDynamicsSceneStepping(bool stepping);

} // namespace Orvex
