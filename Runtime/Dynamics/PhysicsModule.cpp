#include "Runtime/Dynamics/PhysicsModule.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/CollisionScriptBuilder.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RecordedReports.h"
#include "Runtime/Dynamics/Rigidbody.h"

namespace Orvex {

void PhysicsModule::SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) {
    body.MovePosition(state.position);
    body.MoveRotation(state.rotation);
    body.SetVelocity(state.velocity);
    body.SetAngularVelocity(state.angularVelocity);
}

void PhysicsModule::GetRigidbodyState(const Rigidbody& body, RigidbodyState& state) {
    state =
        RigidbodyState{body.GetPosition(), body.GetRotation(), body.GetVelocity(), body.GetAngularVelocity()};
}

Vector3f PhysicsModule::GetRigidbodyVelocity(const Rigidbody& body) {
    return body.GetVelocity();
}

Vector3f PhysicsModule::GetGravity() {
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetGravity() : Vector3f();
}

void* PhysicsModule::CreateKitMesh(int, const void*) {
    return nullptr;
}

void PhysicsModule::ReleaseTriangleMesh(void*) {}

void PhysicsModule::ReleaseConvexMesh(void*) {}

void PhysicsModule::SetCapsuleHeight(CapsuleCollider& capsule, float height) {
    capsule.SetHeight(height);
}

// The record speaks for side 0 while swapped is clear: the receiver sees the other side, and the
// other side's velocity minus its own.
ScriptingObject* PhysicsModule::ConvertCollisionToScript(const void* collision) {
    if (collision == nullptr)
        return nullptr;
    const auto& record = *static_cast<const RecordedContact*>(collision);
    const int self = record.swapped ? 1 : 0;
    const int other = 1 - self;
    CollisionScriptBuilder::CollisionView view;
    view.otherBody = record.bodies[other];
    view.otherCollider = record.colliders[other];
    view.relativeVelocity = record.swapped ? record.relativeVelocity : -record.relativeVelocity;
    view.contacts.reserve(record.points.size());
    for (const RecordedContactPoint& point : record.points)
        view.contacts.push_back({point.point, record.swapped ? -point.normal : point.normal,
                                 point.colliders[self], point.colliders[other]});
    return GetModuleInterface<CollisionScriptBuilder>().Build(view);
}

PhysicMaterial* PhysicsModule::GetColliderMaterial(const Collider& collider) {
    return PPtr<PhysicMaterial>::Resolve(collider.GetMaterial().GetInstanceID());
}

Mesh* PhysicsModule::GetMeshColliderMesh(const Collider&) {
    return nullptr;
}

bool PhysicsModule::CookMesh(Mesh&, void*) {
    return false;
}

void* PhysicsModule::CookAndCreateKitMesh(Mesh&, int) {
    return nullptr;
}

void* PhysicsModule::CookMeshIntoNewStream(Mesh&, int) {
    return nullptr;
}

void PhysicsModule::ReleaseCookedStream(void*) {}

void PhysicsModule::ReleaseHeightField(void*) {}

void* PhysicsModule::CreateHeightField(const void*) {
    return nullptr;
}

void PhysicsModule::UpdateSkinnedCloth(void*) {}

} // namespace Orvex
