/*
 * Gives a game object a collision shape built from a mesh, either its triangles or a convex form.
 * Create drives the work: it drops the old shape, resolves the mesh, obtains a kit mesh shared
 * with the mesh or cooked privately, then makes the shape from it. Setting a mesh, loading and
 * scale changes go through Create, while Recreate keeps the kit mesh and replaces only the shape.
 * m_UsesSharedKitMesh decides whether this collider releases the kit mesh, so it must describe the
 * current one until cleanup is done.
 */
#include "Runtime/Dynamics/MeshCollider.h"

#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/CollisionMeshCooking.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <type_traits>

namespace Orvex {

namespace {

constexpr uint32_t kSmoothSphereCollisions = 1;

void HandleMeshDelete(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<MeshCollider*>(receiver)->Cleanup();
}

bool IsConvexShape(const Kit::Shape& shape) {
    return shape.getType() == Kit::kShapeConvex;
}

// The collider keeps no kit mesh pointer of its own, so the shape is where Cleanup and Recreate
// get it back. A shape that is not convex is taken to hold a triangle mesh.
void* KitMeshOf(const Kit::Shape& shape) {
    return IsConvexShape(shape) ? static_cast<void*>(shape.getConvexMesh()) : shape.getTriangleMesh();
}

} // namespace

MeshCollider::~MeshCollider() {
    m_UserNode.Unlink();
    Collider::Cleanup();
}

void MeshCollider::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete, &HandleMeshDelete);
}

Kit::Mat34 MeshCollider::GetWorldPose() const {
    return WorldPoseAt(Vector3f(0, 0, 0));
}

// A collider without a mesh, added beside a mesh filter, collides with the mesh the filter shows.
void MeshCollider::Reset() {
    const GameObject* gameObject = GetGameObject();
    PPtr<Mesh> filterMesh;
    if (gameObject != nullptr && m_Mesh.GetInstanceID() == 0 &&
        GetModuleInterface<LocalBoundsServices>().GetMeshFilterSharedMesh(*gameObject, filterMesh))
        SetSharedMesh(filterMesh);
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

// Compares with the mesh last given to Create, not with m_Mesh, because loading writes m_Mesh
// directly; OnLoaded can therefore pass m_Mesh itself and still have a change noticed.
void MeshCollider::SetSharedMesh(const PPtr<Mesh>& mesh) {
    if (mesh.GetInstanceID() == m_MeshInUse)
        return;
    m_Mesh = mesh;
    if (const GameObject* gameObject = GetGameObject(); gameObject != nullptr && gameObject->IsActive())
        Create(nullptr);
}

// Needs an attached game object. A scale of (2, 1, 1) fails the kScaleNone test, for instance, so
// a private mesh is cooked with the scale matrix.
void* MeshCollider::MakeKitMesh(Mesh& mesh) {
    Transform& transform = *GetGameObject()->GetTransformComponent();
    Vector3f position;
    Quaternionf rotation;
    const int scaleType = transform.GetPositionRotationAndScaleType(position, rotation);
    m_UsesSharedKitMesh = scaleType == kScaleNone && !mesh.HasGeometryChangedSinceCollisionMesh();
    if (m_UsesSharedKitMesh)
        return m_Convex ? mesh.GetSharedConvexCollisionMesh() : mesh.GetSharedTriangleCollisionMesh();
    return CreateKitCollisionMesh(mesh, m_Convex, transform.GetWorldScaleMatrix3x3(), scaleType);
}

void MeshCollider::Create(const Rigidbody* ignore) {
    // Must come before MakeKitMesh, which overwrites the m_UsesSharedKitMesh that Cleanup reads to
    // decide on releasing the old kit mesh.
    if (m_Shape != nullptr)
        Cleanup();
    Mesh* mesh = PPtr<Mesh>::Resolve(m_Mesh.GetInstanceID());
    // Recorded before the early returns, so an empty mesh also counts as in use; a reference that
    // does not resolve counts as 0.
    m_MeshInUse = mesh != nullptr ? mesh->GetInstanceID() : 0;
    if (mesh == nullptr || mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;
    void* kitMesh = MakeKitMesh(*mesh);
    if (kitMesh == nullptr)
        return;
    mesh->AddObjectUser(m_UserNode);
    CreateWithKitMesh(kitMesh, ignore);
    // A private kit mesh that no shape took is referenced by nothing else.
    if (m_Shape == nullptr && !m_UsesSharedKitMesh)
        ReleaseKitMesh(m_Convex, kitMesh);
}

void MeshCollider::CreateWithKitMesh(void* kitMesh, const Rigidbody* ignore) {
    Kit::ShapeDesc desc = m_Convex ? Kit::ShapeDesc::convex() : Kit::ShapeDesc::mesh();
    if (m_Convex)
        desc.convexMesh = static_cast<Kit::ConvexMesh*>(kitMesh);
    else
        desc.triangleMesh = static_cast<Kit::TriangleMesh*>(kitMesh);
    desc.meshFlags = m_SmoothSphereCollisions ? kSmoothSphereCollisions : 0;
    CreateShapeFromDesc(desc, true, ignore);
}

void MeshCollider::Cleanup() {
    m_UserNode.Unlink();
    // The kind comes from the shape, since loading may already have changed m_Convex. Both it and
    // the kit mesh are read before the base cleanup lets the shape go.
    const bool convex = m_Shape != nullptr && IsConvexShape(*m_Shape);
    void* kitMesh = m_Shape != nullptr ? KitMeshOf(*m_Shape) : nullptr;
    Collider::Cleanup();
    if (!m_UsesSharedKitMesh)
        ReleaseKitMesh(convex, kitMesh);
}

// The new shape takes the kit mesh the old one used, so nothing is cooked again.
void MeshCollider::Recreate() {
    if (m_Shape == nullptr)
        return;
    void* kitMesh = KitMeshOf(*m_Shape);
    // The base version is called on purpose: this class's own Cleanup would release a private kit
    // mesh and unlink the user node.
    Collider::Cleanup();
    CreateWithKitMesh(kitMesh, nullptr);
    if (m_Shape == nullptr && !m_UsesSharedKitMesh)
        ReleaseKitMesh(m_Convex, kitMesh);
}

void MeshCollider::TransformChanged(uint32_t mask) {
    if (m_Shape == nullptr) {
        CreateIfActive();
        return;
    }
    Collider::TransformChanged(mask);
}

// A private kit mesh has the old scale baked in and a shared one fits only an unscaled transform,
// so the choice is made afresh.
void MeshCollider::ScaleChanged() {
    Create(nullptr);
}

void MeshCollider::OnLoaded(int32_t awakeMode) {
    // Each check reads the shape as the previous step left it, so a rebuild for convexity already
    // carries the new smooth flag and normally is not repeated.
    if (m_Shape != nullptr && IsConvexShape(*m_Shape) != m_Convex)
        Create(nullptr);
    if (m_Shape != nullptr &&
        ((m_Shape->getMeshFlags() & kSmoothSphereCollisions) != 0) != m_SmoothSphereCollisions)
        Create(nullptr);
    if (m_Shape != nullptr)
        SetSharedMesh(m_Mesh);
    Collider::OnLoaded(awakeMode);
}

template <class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer) {
    Collider::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.SetVersion(kVersion);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

void MeshCollider::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void MeshCollider::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void MeshCollider::TransferRemap(RemapPPtrTransfer& transfer) {
    Collider::TransferRemap(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
}

void MeshCollider::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "MeshCollider", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(MeshCollider, MeshCollider::kClassID, Collider::kClassID,
                      &MeshCollider::InitializeClass)

} // namespace Orvex
