// Runtime/Dynamics/PhysicsModule.h
#pragma once
#include "Runtime/Core/Utilities/IPhysics.h"

namespace Orvex {

// The physics operations other modules reach through IPhysics. The cloth slot hands a skinned
// renderer's output to its skinned cloth; the height-field slots take a kit height-field description and field; slot 8 hands the receiver's view of a
// collision to the installed CollisionScriptBuilder.
class PhysicsModule : public IPhysics {
public:
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override;
    void GetRigidbodyState(const Rigidbody& body, RigidbodyState& state) override;
    Vector3f GetRigidbodyVelocity(const Rigidbody& body) override;
    Vector3f GetGravity() override;
    void* CreateKitMesh(int kind, const void* cookedStream) override;
    void ReleaseTriangleMesh(void* mesh) override;
    void ReleaseConvexMesh(void* mesh) override;
    void SetCapsuleHeight(CapsuleCollider& capsule, float height) override;
    ScriptingObject* ConvertCollisionToScript(const void* collision) override;
    PhysicMaterial* GetColliderMaterial(const Collider& collider) override;
    Mesh* GetMeshColliderMesh(const Collider& collider) override;
    bool CookMesh(Mesh& mesh, int kind, void* stream) override;
    void* CookAndCreateKitMesh(Mesh& mesh, int kind) override;
    void* CookMeshIntoNewStream(Mesh& mesh, int kind) override;
    void ReleaseCookedStream(void* stream) override;
    void ReleaseHeightField(void* heightField) override;
    void* CreateHeightField(const void* description) override;
    void UpdateSkinnedCloth(void* cloth, void* positions, void* normals, void* tangents, int32_t stride) override;
};

} // namespace Orvex
