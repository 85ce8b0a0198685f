// Runtime/Core/Utilities/IPhysics.h
#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

namespace Orvex {

class CapsuleCollider;
class Collider;
class Mesh;
class PhysicMaterial;
class Rigidbody;
struct ScriptingObject;

// The 3D physics operations other modules call without linking to physics, reached through
// GetIPhysics(); all on the main thread. Slots whose feature is not built answer null or false.
class IPhysics {
public:
    struct RigidbodyState {
        Vector3f position;
        Quaternionf rotation;
        Vector3f velocity;
        Vector3f angularVelocity;
    };

    IPhysics() = default;
    IPhysics(const IPhysics&) = delete;
    IPhysics& operator=(const IPhysics&) = delete;
    virtual ~IPhysics() = default;

    virtual void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) = 0; // 0
    virtual void GetRigidbodyState(const Rigidbody& body, RigidbodyState& state) = 0; // 1
    virtual Vector3f GetRigidbodyVelocity(const Rigidbody& body) = 0;                 // 2
    virtual Vector3f GetGravity() = 0;                                                // 3
    // Kind 1 a convex mesh, any other a triangle mesh, from a cooked stream.
    virtual void* CreateKitMesh(int kind, const void* cookedStream) = 0;       // 4
    virtual void ReleaseTriangleMesh(void* mesh) = 0;                          // 5
    virtual void ReleaseConvexMesh(void* mesh) = 0;                            // 6
    virtual void SetCapsuleHeight(CapsuleCollider& capsule, float height) = 0; // 7
    // The script's Collision object for a recorded collision.
    virtual ScriptingObject* ConvertCollisionToScript(const void* collision) = 0; // 8
    virtual PhysicMaterial* GetColliderMaterial(const Collider& collider) = 0;    // 9
    virtual Mesh* GetMeshColliderMesh(const Collider& collider) = 0;              // 10
    // Kind 1 a hull, any other the triangles, cooked unscaled into the stream.
    virtual bool CookMesh(Mesh& mesh, int kind, void* stream) = 0;                // 11
    virtual void* CookAndCreateKitMesh(Mesh& mesh, int kind) = 0;                 // 12
    virtual void* CookMeshIntoNewStream(Mesh& mesh, int kind) = 0;                // 13
    virtual void ReleaseCookedStream(void* stream) = 0;                           // 14
    virtual void ReleaseHeightField(void* heightField) = 0;                       // 15
    virtual void* CreateHeightField(const void* description) = 0;                 // 16
    // A skinned cloth's hand-over of one frame's CPU skinning output; normals and tangents may be
    // null. The cloth writes its results back into the same buffers after its scene steps.
    virtual void UpdateSkinnedCloth(void* cloth, void* positions, void* normals, void* tangents,
                                    int32_t stride) = 0; // 17
};

} // namespace Orvex
