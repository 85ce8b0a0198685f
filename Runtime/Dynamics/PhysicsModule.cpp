/*
 * Carries out physics requests from callers that know physics objects only through references,
 * plain ints and void pointers. Most methods forward to a body, a collider, the cooking functions
 * or the kit's SDK, and the module keeps no state of its own. Cooked data takes one of two paths:
 * into a stream that CreateKitMesh later turns into a kit mesh, or straight to a kit mesh in one
 * call. Void pointers are cast back without a check, so each must point to exactly the type its
 * method expects.
 */
#include "Runtime/Dynamics/PhysicsModule.h"

#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/CollisionMeshCooking.h"
#include "Runtime/Dynamics/CollisionScriptBuilder.h"
#include "Runtime/Dynamics/MemoryStream.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/RecordedReports.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Transform.h"

namespace Orvex {

namespace {

// Only 1 selects convex; every other kind value, such as 0 or 2, is handled as a triangle mesh.
constexpr int kKindConvex = 1;

} // namespace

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

// With no manager the result is a default-constructed vector, so callers get no sign that physics
// is absent.
Vector3f PhysicsModule::GetGravity() {
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetGravity() : Vector3f();
}

void* PhysicsModule::CreateKitMesh(int kind, const void* cookedStream) {
    if (cookedStream == nullptr)
        return nullptr;
    // The const_cast is needed because the stream is passed on as a mutable MemoryStream, so it
    // must not be an object that was defined const.
    auto& stream = *static_cast<MemoryStream*>(const_cast<void*>(cookedStream));
    return CreateKitMeshFromStream(kind == kKindConvex, stream);
}

// The flag tells ReleaseKitMesh which kind it gets, so a mesh created as convex has to go through
// ReleaseConvexMesh instead.
void PhysicsModule::ReleaseTriangleMesh(void* mesh) {
    ReleaseKitMesh(false, mesh);
}

void PhysicsModule::ReleaseConvexMesh(void* mesh) {
    ReleaseKitMesh(true, mesh);
}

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
    // The record holds side 0's velocity minus side 1's. If side 0 falls at (0,-5,0) onto a
    // resting side 1, side 0 receives (0,5,0) and side 1 receives (0,-5,0).
    view.relativeVelocity = record.swapped ? record.relativeVelocity : -record.relativeVelocity;
    view.contacts.reserve(record.points.size());
    // Normals flip when swapped is set, the opposite condition to the velocity above. The
    // colliders are reordered too, so the receiver's own comes first in each contact.
    for (const RecordedContactPoint& point : record.points)
        view.contacts.push_back({point.point, record.swapped ? -point.normal : point.normal,
                                 point.colliders[self], point.colliders[other]});
    return GetModuleInterface<CollisionScriptBuilder>().Build(view);
}

PhysicMaterial* PhysicsModule::GetColliderMaterial(const Collider& collider) {
    return PPtr<PhysicMaterial>::Resolve(collider.GetMaterial().GetInstanceID());
}

Mesh* PhysicsModule::GetMeshColliderMesh(const Collider& collider) {
    // Any other collider type fails the cast and yields null.
    const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider);
    return meshCollider != nullptr ? PPtr<Mesh>::Resolve(meshCollider->GetSharedMesh().GetInstanceID())
                                   : nullptr;
}

bool PhysicsModule::CookMesh(Mesh& mesh, int kind, void* stream) {
    Matrix3x3f identity;
    identity.SetIdentity();
    // The null test comes first, so without a stream nothing is cooked and the result is false.
    return stream != nullptr && CookCollisionMesh(mesh, kind == kKindConvex, identity, kScaleNone,
                                                  *static_cast<MemoryStream*>(stream));
}

void* PhysicsModule::CookAndCreateKitMesh(Mesh& mesh, int kind) {
    Matrix3x3f identity;
    identity.SetIdentity();
    return CreateKitCollisionMesh(mesh, kind == kKindConvex, identity, kScaleNone);
}

void* PhysicsModule::CookMeshIntoNewStream(Mesh& mesh, int kind) {
    return CookCollisionMeshToStream(mesh, kind == kKindConvex);
}

void PhysicsModule::ReleaseCookedStream(void* stream) {
    // Deleting needs the real type, since a void pointer carries no destructor to run.
    ORVEX_DELETE(static_cast<MemoryStream*>(stream), kMemPhysics);
}

void PhysicsModule::ReleaseHeightField(void* heightField) {
    Kit::Sdk* sdk = GetPhysicsSDK();
    if (sdk != nullptr && heightField != nullptr)
        sdk->releaseHeightField(*static_cast<Kit::HeightField*>(heightField));
}

void* PhysicsModule::CreateHeightField(const void* description) {
    Kit::Sdk* sdk = GetPhysicsSDK();
    if (sdk == nullptr || description == nullptr)
        return nullptr;
    return sdk->createHeightField(*static_cast<const Kit::HeightFieldDesc*>(description));
}

// Without a cloth or positions the call does nothing, while normals and tangents are passed on
// unchecked, null included.
void PhysicsModule::UpdateSkinnedCloth(void* cloth, void* positions, void* normals, void* tangents, int32_t stride) {
    if (cloth != nullptr && positions != nullptr)
        static_cast<SkinnedCloth*>(cloth)->SetSkinnedVertices(positions, normals, tangents, stride);
}

} // namespace Orvex
