// OrvexEngine/ColliderClasses.h
// OrvexEngine.Collider, BoxCollider and MeshCollider: the shapes scripts switch, resize, make triggers and give
// materials, every member one internal call.
#pragma once

namespace Orvex {

class ManagedImage;
struct EngineObjectLayout;

// After Rigidbody and PhysicMaterial, which its members answer.
void DefineColliderClasses(ManagedImage& image);
// After the colliders and the mesh class, whose type its one member takes.
void DefineMeshColliderClass(ManagedImage& image);

// Collider.attachedRigidbody, for the script side of the classes that hold colliders; the receiver
// is checked as the member checks it.
EngineObjectLayout* ColliderAttachedRigidbody(EngineObjectLayout* collider);

} // namespace Orvex
