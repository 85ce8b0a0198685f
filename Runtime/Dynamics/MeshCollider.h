// Runtime/Dynamics/MeshCollider.h
#pragma once
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Meshes/MeshUserNode.h"

namespace Orvex {

class Mesh;

// Collides with a mesh's triangles or its convex hull. Unscaled and on unchanged geometry it uses
// the mesh's shared kit mesh; otherwise it cooks a private one with the scale baked in.
class MeshCollider : public Collider {
public:
    static constexpr int32_t kClassID = 64;
    static constexpr int32_t kVersion = 2;

    MeshCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode), m_UserNode(this) {}
    ~MeshCollider() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Ignores the enabled flag: a mesh set on an active game object makes the shape.
    void SetSharedMesh(const PPtr<Mesh>& mesh);
    bool GetConvex() const { return m_Convex; }
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    // Store the flags as loading does, for the content builder; the next awake applies them.
    void SetConvexForLoading(bool convex) { m_Convex = convex; }
    void SetSmoothSphereCollisionsForLoading(bool smooth) { m_SmoothSphereCollisions = smooth; }
    bool UsesSharedKitMesh() const { return m_UsesSharedKitMesh; }

    void Create(const Rigidbody* ignore) override;
    void Cleanup() override;
    void Recreate() override;
    void TransformChanged(uint32_t mask) override;
    void ScaleChanged() override;
    static void InitializeClass();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    Kit::Mat34 GetWorldPose() const override;

private:
    void* MakeKitMesh(Mesh& mesh);
    void CreateWithKitMesh(void* kitMesh, const Rigidbody* ignore);

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    bool m_UsesSharedKitMesh = false;
    PPtr<Mesh> m_Mesh;
    int32_t m_MeshInUse = 0;
    MeshUserNode m_UserNode;
};

ORVEX_DECLARE_CLASS(MeshCollider)

} // namespace Orvex
