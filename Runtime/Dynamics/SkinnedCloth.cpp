/*
 * Couples a kit cloth to the skinned mesh renderer of its game object, frame by frame.
 * SetSkinnedVertices takes the skinned output, feeds it to the kit as constraints and remembers
 * the buffers; WriteBackSkinnedVertices later rotates the simulated vertices by the inverse root
 * rotation and stores them in those buffers. The buffer pointers link the two: releasing or
 * disabling the cloth nulls them, and a null position pointer makes the write-back do nothing.
 * LateUpdate separately sends the root's motion as an acceleration and advances the fade that
 * scales the maximum distances.
 */
#include "Runtime/Dynamics/SkinnedCloth.h"

#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include <cstring>

namespace Orvex {

namespace {

ClothConstrainCoefficients DefaultCoefficients() {
    ClothConstrainCoefficients value;
    value.maxDistance = 0.05f;
    value.maxDistanceBias = 0;
    value.collisionSphereRadius = 0.5f;
    value.collisionSphereDistance = 0;
    return value;
}

// Copied bytewise because the renderer's stride decides the address, so the buffer need not be
// aligned or typed as Vector3f.
Vector3f ReadVector(const uint8_t* buffer) {
    Vector3f value;
    std::memcpy(&value, buffer, sizeof value);
    return value;
}

void WriteVector(uint8_t* buffer, const Vector3f& value) {
    std::memcpy(buffer, &value, sizeof value);
}

} // namespace

// The order of these four fields is the stored layout.
template <class TransferFunction>
void ClothConstrainCoefficients::Transfer(TransferFunction& transfer) {
    transfer.Transfer(maxDistance, "maxDistance");
    transfer.Transfer(maxDistanceBias, "maxDistanceBias");
    transfer.Transfer(collisionSphereRadius, "collisionSphereRadius");
    transfer.Transfer(collisionSphereDistance, "collisionSphereDistance");
}

SkinnedCloth::SkinnedCloth(MemLabelId label, ObjectCreationMode mode) : Cloth(label, mode), m_LateUpdateNode(this) {
    m_InverseRootRotation.SetIdentity();
}

// Deactivation, which comes before destruction, has let go of the renderer; its game object's other
// components may be gone by now.
SkinnedCloth::~SkinnedCloth() {
    // The qualified call skips this class's override, which would look up the renderer through the
    // game object.
    Cloth::ReleaseKitCloth();
    RemoveFromManager();
}

void SkinnedCloth::Reset() {
    Cloth::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1;
}

// Looked up on each use instead of cached, so a removed renderer shows up as null; the callers
// here all test for it.
SkinnedMeshRenderer* SkinnedCloth::GetSkinnedRenderer() const {
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr
               ? static_cast<SkinnedMeshRenderer*>(gameObject->QueryComponentDerivedFrom(SkinnedMeshRenderer::kClassID))
               : nullptr;
}

// Without a renderer the last known root comes back, so SendAcceleration sees no movement instead
// of a jump.
Vector3f SkinnedCloth::GetRootPosition() const {
    const SkinnedMeshRenderer* renderer = GetSkinnedRenderer();
    return renderer != nullptr ? renderer->GetRootBoneOrSelf().GetPosition() : m_PreviousRootPosition;
}

// The skinned cloth steps with the frame, after the scripts' late updates have moved its bones.
void SkinnedCloth::AddToManager() {
    if (BaseBehaviourManager* manager = GetLateBehaviourManager())
        manager->AddBehaviour(m_LateUpdateNode, -1);
}

void SkinnedCloth::RemoveFromManager() {
    BaseBehaviourManager::RemoveBehaviour(m_LateUpdateNode);
}

void SkinnedCloth::CreateKitCloth() {
    // Must precede SetCloth(this) below, since releasing sets the renderer's cloth to null. It
    // also means that a missing mesh leaves no cloth at all.
    ReleaseKitCloth();
    SkinnedMeshRenderer* renderer = GetSkinnedRenderer();
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr)
        return;
    // The motion history starts at the present root, so the first acceleration is not computed
    // from an outdated position.
    m_PreviousRootPosition = renderer->GetRootBoneOrSelf().GetPosition();
    m_PreviousReverseVelocity = Vector3f(0, 0, 0);
    renderer->SetCloth(this);
    m_Mesh = PPtr<Mesh>(mesh->GetInstanceID());
    if (!PrepareMeshBuffers(false, true, 1))
        return;
    Kit::ClothDesc desc;
    FillClothDescription(desc, false);
    // A skinned cloth does not collide with the scene's shapes.
    desc.flags |= Kit::kClothDisableCollision;
    m_KitScene = PhysicsManager::PickClothScene();
    m_KitCloth = m_KitScene != nullptr ? m_KitScene->createCloth(desc) : nullptr;
    if (m_KitCloth == nullptr) {
        // No cloth was made to use the mesh in the description, so it is released here.
        if (Kit::Sdk* sdk = GetPhysicsSDK())
            sdk->releaseClothMesh(desc.clothMesh);
        return;
    }
    ApplyCoefficients();
    m_SkinPositions = m_SkinNormals = m_SkinTangents = nullptr;
    m_SkinStride = 0;
}

// Besides the kit cloth this drops the remembered buffers, so a write-back that follows finds
// nothing to fill, and unhooks the renderer.
void SkinnedCloth::ReleaseKitCloth() {
    Cloth::ReleaseKitCloth();
    m_SkinPositions = m_SkinNormals = m_SkinTangents = nullptr;
    if (SkinnedMeshRenderer* renderer = GetSkinnedRenderer())
        renderer->SetCloth(nullptr);
}

void SkinnedCloth::ApplyCoefficients() {
    // Fits the list to the simulated vertices: extra entries are cut off and added ones get the
    // defaults. This happens even without a kit cloth.
    m_Coefficients.resize(m_SimVertexCount, DefaultCoefficients());
    if (m_KitCloth == nullptr)
        return;
    if (m_FadeWeight == 1) {
        m_KitCloth->setConstrainCoefficients(m_Coefficients.data(), sizeof(ClothConstrainCoefficients));
        return;
    }
    // The fade works on a copy so that the stored distances survive it. At weight 0.5 a maximum
    // distance of 0.05 reaches the kit as 0.025; at weight 0 each vertex is held to its skinned
    // position.
    std::vector<ClothConstrainCoefficients> faded = m_Coefficients;
    for (ClothConstrainCoefficients& value : faded)
        value.maxDistance *= m_FadeWeight;
    m_KitCloth->setConstrainCoefficients(faded.data(), sizeof(ClothConstrainCoefficients));
}

// The root's motion reversed as a drag, and its change as an inertia, on top of the random part.
void SkinnedCloth::SendAcceleration() {
    const TimeManager* time = GetTimeManager();
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0;
    const Vector3f root = GetRootPosition();
    // Points against the motion. If the root goes from rest to 0.1 along x in 0.02 s, this is -5,
    // the drag is -5 * 5 * 0.5 = -12.5 and the inertia (0 + 5) * 50 = 250, so -262.5 is added to
    // the random part. At steady speed the inertia is 0 and just the drag remains. Without a time
    // manager both are 0.
    const Vector3f velocity = (m_PreviousRootPosition - root) * inverseDelta;
    const Vector3f inertia = (m_PreviousReverseVelocity - velocity) * inverseDelta * m_WorldAccelerationScale;
    const Vector3f total =
        DrawAcceleration() + velocity * Magnitude(velocity) * m_WorldVelocityScale - inertia;
    m_KitCloth->setExternalAcceleration({total.x, total.y, total.z});
    m_PreviousRootPosition = root;
    m_PreviousReverseVelocity = velocity;
}

// Moves the weight by delta time over fade time: 0.02 s of a 0.1 s fade adds 0.2, so about five
// frames go from 0 to 1. The clamps land exactly on the target, which lets the equality test end
// the fade. A fade time of 0 jumps straight there and is kept out of the division.
void SkinnedCloth::StepFade() {
    if (m_FadeWeight == m_FadeTarget)
        return;
    const TimeManager* time = GetTimeManager();
    const float step = m_FadeTime != 0 && time != nullptr ? time->GetDeltaTime() / m_FadeTime : 0;
    if (m_FadeTime == 0)
        m_FadeWeight = m_FadeTarget;
    else if (m_FadeWeight < m_FadeTarget)
        m_FadeWeight = std::min(m_FadeWeight + step, m_FadeTarget);
    else
        m_FadeWeight = std::max(m_FadeWeight - step, m_FadeTarget);
    ApplyCoefficients();
}

void SkinnedCloth::LateUpdate() {
    // SendAcceleration uses the kit cloth unchecked, so the test belongs here; the fade runs on
    // without one.
    if (m_KitCloth != nullptr)
        SendAcceleration();
    StepFade();
}

void SkinnedCloth::SetEnabled(bool enabled) {
    if (enabled == GetEnabled())
        return;
    // The base switches first; what follows only resets this class's state and the renderer's
    // link.
    Cloth::SetEnabled(enabled);
    SkinnedMeshRenderer* renderer = GetSkinnedRenderer();
    if (!enabled) {
        // The renderer stops handing over; nothing is written into its output any more.
        m_SkinPositions = m_SkinNormals = m_SkinTangents = nullptr;
        if (renderer != nullptr)
            renderer->SetCloth(nullptr);
        return;
    }
    // Enabling starts at weight 0, pinned to the skinning, and loosens the cloth over 0.1 s. The
    // pending teleport makes the next hand-over place the vertices outright, so they don't swing
    // in from where they were before.
    m_FadeWeight = 0;
    m_FadeTarget = 1;
    m_FadeTime = 0.1f;
    m_TeleportPending = true;
    if (renderer != nullptr)
        renderer->SetCloth(this);
    // Motion made while disabled must not count as one frame's velocity.
    m_PreviousRootPosition = GetRootPosition();
    m_PreviousReverseVelocity = Vector3f(0, 0, 0);
}

// Rebuilds the cloth first if the renderer's mesh is no longer the one it was built from, or if
// the vertex count differs from the remap. The buffers must stay valid until
// WriteBackSkinnedVertices has run or the pointers are cleared.
void SkinnedCloth::SetSkinnedVertices(void* positions, void* normals, void* tangents, int32_t stride) {
    SkinnedMeshRenderer* renderer = GetSkinnedRenderer();
    const Mesh* own = PPtr<Mesh>::Resolve(m_Mesh.GetInstanceID());
    if (renderer == nullptr || renderer->GetMesh() != own || own == nullptr ||
        own->GetVertexCount() != m_WeldRemap.size())
        CreateKitCloth();
    if (m_KitCloth == nullptr || renderer == nullptr)
        return;
    // The conjugate of a unit quaternion is its inverse. It is taken at each hand-over so that the
    // write-back undoes the rotation of this same frame.
    QuaternionToMatrix3x3(Conjugate(renderer->GetRootBoneOrSelf().GetRotation()), m_InverseRootRotation);
    auto* skinPositions = static_cast<uint8_t*>(positions);
    auto* skinNormals = static_cast<uint8_t*>(normals);
    // The remap has one entry per mesh vertex and names its simulated vertex. Where several mesh
    // vertices share one, the last read wins.
    for (size_t i = 0; i < m_WeldRemap.size(); ++i) {
        m_SimPositions[m_WeldRemap[i]] = ReadVector(skinPositions + i * size_t(stride));
        if (skinNormals != nullptr)
            m_SimNormals[m_WeldRemap[i]] = ReadVector(skinNormals + i * size_t(stride));
    }
    if (m_TeleportPending) {
        m_TeleportPending = false;
        m_KitCloth->setPositions(m_SimPositions.data(), sizeof(Vector3f));
    }
    m_KitCloth->setConstrainPositions(m_SimPositions.data(), sizeof(Vector3f));
    if (skinNormals != nullptr)
        m_KitCloth->setConstrainNormals(m_SimNormals.data(), sizeof(Vector3f));
    m_SkinPositions = skinPositions;
    m_SkinNormals = skinNormals;
    m_SkinTangents = static_cast<uint8_t*>(tangents);
    m_SkinStride = stride;
}

void SkinnedCloth::WriteBackSkinnedVertices() {
    if (m_SkinPositions == nullptr)
        return;
    // Rotated per simulated vertex, before the copy below: in the copy loop a vertex shared by
    // three mesh vertices would be turned three times.
    for (uint32_t i = 0; i < m_SimVertexCount; ++i) {
        m_SimPositions[i] = m_InverseRootRotation.MultiplyVector3(m_SimPositions[i]);
        m_SimNormals[i] = m_InverseRootRotation.MultiplyVector3(m_SimNormals[i]);
    }
    const size_t stride = size_t(m_SkinStride);
    for (size_t i = 0; i < m_WeldRemap.size(); ++i) {
        WriteVector(m_SkinPositions + i * stride, m_SimPositions[m_WeldRemap[i]]);
        if (m_SkinNormals != nullptr)
            WriteVector(m_SkinNormals + i * stride, m_SimNormals[m_WeldRemap[i]]);
        // Tangents are not simulated: the skinned ones are turned in place. Only the leading
        // Vector3f is rewritten, so anything after it within the stride is kept.
        if (m_SkinTangents != nullptr)
            WriteVector(m_SkinTangents + i * stride,
                        m_InverseRootRotation.MultiplyVector3(ReadVector(m_SkinTangents + i * stride)));
    }
    // Letting go also keeps a second call from rotating the simulated buffers again.
    m_SkinPositions = m_SkinNormals = m_SkinTangents = nullptr;
}

template <class TransferFunction>
void SkinnedCloth::Transfer(TransferFunction& transfer) {
    // The base's fields come first, then these three; reading and writing share the order.
    Cloth::Transfer(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients");
}

void SkinnedCloth::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void SkinnedCloth::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void SkinnedCloth::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "SkinnedCloth", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(SkinnedCloth, SkinnedCloth::kClassID, Cloth::kClassID)

} // namespace Orvex
