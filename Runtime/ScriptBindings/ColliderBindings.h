// Runtime/ScriptBindings/ColliderBindings.h
#pragma once
// The native bodies of the internal calls of OrvexEngine.Collider (class 56), BoxCollider
// (class 65) and MeshCollider (class 64): each runs its class's raising self check and forwards to the collider; engine objects
// come back as their wrappers.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

bool Collider_get_enabled(EngineObjectLayout* self);
void Collider_set_enabled(EngineObjectLayout* self, bool value);
// Null without a shape or for a static collider.
EngineObjectLayout* Collider_get_attachedRigidbody(EngineObjectLayout* self);
void Collider_set_isTrigger(EngineObjectLayout* self, bool value);
// The collider's own copy of its material, made on first read and kept as its material.
EngineObjectLayout* Collider_get_material(EngineObjectLayout* self);
// Stores the material as it is, shared; null clears it.
void Collider_set_material(EngineObjectLayout* self, EngineObjectLayout* material);
void BoxCollider_INTERNAL_get_center(EngineObjectLayout* self, Vector3Layout* value);
void BoxCollider_INTERNAL_set_center(EngineObjectLayout* self, const Vector3Layout* value);
void BoxCollider_INTERNAL_get_size(EngineObjectLayout* self, Vector3Layout* value);
void BoxCollider_INTERNAL_set_size(EngineObjectLayout* self, const Vector3Layout* value);
// Null clears it; the shape is made again on an active object.
void MeshCollider_set_sharedMesh(EngineObjectLayout* self, EngineObjectLayout* mesh);

// The classes' calls, by their names without parameter lists.
void RegisterColliderInternalCalls();
void RegisterBoxColliderInternalCalls();
void RegisterMeshColliderInternalCalls();
// Makes the three the registrations of the classes Collider, BoxCollider and MeshCollider; before
// the runtime starts.
void InstallColliderInternalCalls();

} // namespace Orvex
