// OrvexEngine/ColliderClasses.h
// OrvexEngine.Collider and BoxCollider: the shapes scripts switch, resize, make triggers and give
// materials, every member one internal call.
#pragma once

namespace Orvex {

class ManagedImage;

// After Rigidbody and PhysicMaterial, which its members answer.
void DefineColliderClasses(ManagedImage& image);

} // namespace Orvex
