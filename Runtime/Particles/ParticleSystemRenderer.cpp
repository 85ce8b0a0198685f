/*
 * Keeps a particle renderer's settings, bounds and usable meshes in step with the particle system
 * on the same game object. Loading resolves the serialized mesh references into a packed cache of
 * pointers and triangle indices, and a mesh's deletion message closes the gap it leaves there. The
 * bounds arrive from outside through SetLocalAABB and are handed on later in UpdateLocalAABB. One
 * shared traversal decides which descendants' systems are drawn, and both the particle count and
 * the combined bounds are built on it.
 */
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Renderers/BatchRenderer.h"

#include <algorithm>
#include <functional>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(ParticleSystemRenderer, ParticleSystemRenderer::kClassID, Renderer::kClassID,
                      &ParticleSystemRenderer::InitializeClass)

namespace {

ParticleSystem* SystemOf(const GameObject* gameObject) {
    return gameObject != nullptr
               ? static_cast<ParticleSystem*>(gameObject->QueryComponentDerivedFrom(ParticleSystem::kClassID))
               : nullptr;
}

bool HasParticleRenderer(const GameObject& gameObject) {
    return gameObject.QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID) != nullptr;
}

} // namespace

// The drawn systems, depth first in child order: the root, then the children that have a particle
// system and no renderer of their own, and theirs in turn.
void ForEachDrawnSystem(ParticleSystem& root, const std::function<void(ParticleSystem&)>& visit) {
    visit(root);
    const GameObject* gameObject = root.GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (transform == nullptr)
        return;
    for (size_t i = 0; i < transform->GetChildrenCount(); ++i) {
        const Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        ParticleSystem* system = SystemOf(childObject);
        // A child that fails the test ends its whole branch: with root > plain object > system,
        // the lower system is never reached.
        if (system == nullptr || HasParticleRenderer(*childObject))
            continue;
        ForEachDrawnSystem(*system, visit);
    }
}

ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererParticleSystem), m_CachedIndices{DynamicArray<uint16_t>(kMemParticles),
                                                                      DynamicArray<uint16_t>(kMemParticles),
                                                                      DynamicArray<uint16_t>(kMemParticles),
                                                                      DynamicArray<uint16_t>(kMemParticles)},
      m_MeshUserNodes{MeshUserNode(this), MeshUserNode(this), MeshUserNode(this), MeshUserNode(this)} {}

// Unlinks every mesh user node, so no mesh keeps a link to a renderer that is gone.
ParticleSystemRenderer::~ParticleSystemRenderer() {
    for (int i = 0; i < kMaxMeshes; ++i)
        ClearCachedMesh(i);
}

void ParticleSystemRenderer::InitializeClass() {
    // The message carries the address of the mesh being deleted, which OnMeshDeleted only compares
    // with the cached pointers.
    RegisterMessageHandler(
        kClassID, kOnDidModifyMeshDelete,
        [](Object* receiver, int32_t, const MessagePayload& payload) {
            static_cast<ParticleSystemRenderer*>(receiver)->OnMeshDeleted(payload.GetAddress<Mesh>());
        },
        Mesh::kClassID);
    BatchRenderer::SetBatchFunction(kRendererParticleSystem, &ParticleSystemRenderer::RenderMultiple);
}

// Restores the same values as the field initialisers. The mesh cache is not rebuilt here;
// UpdateCachedMeshes does that.
void ParticleSystemRenderer::Reset() {
    Renderer::Reset();
    m_RenderMode = kRenderModeBillboard;
    m_SortMode = kSortNone;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    for (PPtr<Mesh>& mesh : m_Meshes)
        mesh = PPtr<Mesh>();
    m_LocalAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void ParticleSystemRenderer::CheckConsistency() {
    Renderer::CheckConsistency();
    // Also turns NaN into 0.
    if (!(m_MaxParticleSize > 0.0f))
        m_MaxParticleSize = 0.0f;
    // Keeps the value in 0 to 1, which the draw code turns into an angle of 0 to 90 degrees: 1.7
    // becomes 1, and -0.2 or NaN becomes 0.
    m_NormalDirection = m_NormalDirection >= 0.0f ? std::min(m_NormalDirection, 1.0f) : 0.0f;
}

void ParticleSystemRenderer::TransferWrite(BinaryTransferWriter& transfer) {
    Renderer::TransferWrite(transfer);
    TransferOwnFields(transfer);
}

void ParticleSystemRenderer::TransferRead(BinaryTransferReader& transfer) {
    Renderer::TransferRead(transfer);
    TransferOwnFields(transfer);
}

// Only the mesh references take part, under the same names as in TransferOwnFields, because the
// other fields hold no object references.
void ParticleSystemRenderer::TransferRemap(RemapPPtrTransfer& transfer) {
    Renderer::TransferRemap(transfer);
    transfer.Transfer(m_Meshes[0], "m_Mesh");
    transfer.Transfer(m_Meshes[1], "m_Mesh1");
    transfer.Transfer(m_Meshes[2], "m_Mesh2");
    transfer.Transfer(m_Meshes[3], "m_Mesh3");
}

void ParticleSystemRenderer::TransferTypeTree(TypeTreeTransfer& transfer) {
    // Reading, writing and the type tree all run TransferOwnFields, so the field order cannot
    // differ between them.
    transfer.BeginField("Base", "ParticleSystemRenderer", this, kMetaNone);
    Renderer::TransferTypeTree(transfer);
    TransferOwnFields(transfer);
    transfer.EndField();
}

void ParticleSystemRenderer::OnLoaded(int32_t awakeMode) {
    Renderer::OnLoaded(awakeMode);
    UpdateCachedMeshes();
}

void ParticleSystemRenderer::ClearCachedMesh(int slot) {
    m_CachedMeshes[slot] = nullptr;
    m_CachedIndices[slot].clear();
    m_MeshUserNodes[slot].Unlink();
}

void ParticleSystemRenderer::UpdateCachedMeshes() {
    // All slots are emptied first, because fewer meshes may qualify than last time and the slots
    // past them must not keep old pointers.
    for (int j = 0; j < kMaxMeshes; ++j)
        ClearCachedMesh(j);
    int next = 0;
    for (int j = 0; j < kMaxMeshes; ++j) {
        Mesh* mesh = PPtr<Mesh>::Resolve(m_Meshes[j].GetInstanceID());
        // Only meshes with exactly one submesh qualify. Skipped references leave no gap: {none, A,
        // none, B} puts A in slot 0 and B in slot 1.
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
            continue;
        const int slot = next++;
        m_CachedMeshes[slot] = mesh;
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        const std::vector<uint8_t>& buffer = mesh->GetIndexBuffer();
        const size_t available = buffer.size() / 2;
        const size_t first = subMesh.firstByte / 2;
        // Clips the submesh to the 16-bit indices the buffer really holds. With 20 bytes,
        // firstByte 12 and indexCount 9, available is 10, first is 6 and count is 4.
        const size_t count = first <= available ? std::min<size_t>(subMesh.indexCount, available - first) : 0;
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(buffer.data()) + first;
        DynamicArray<uint16_t>& cache = m_CachedIndices[slot];
        if (subMesh.topology == kPrimitiveTriangles) {
            if (cache.resize_uninitialized(count))
                std::copy(indices, indices + count, cache.data());
        } else if (subMesh.topology == kPrimitiveTriangleStrip && count >= 3) {
            // A strip of n indices makes at most n - 2 triangles, so 5 indices reserve 9 entries;
            // the cache then shrinks to what was written.
            if (cache.resize_uninitialized((count - 2) * 3)) {
                const uint16_t* end = StripToTriangleList(indices, count, cache.data());
                cache.resize_uninitialized(static_cast<size_t>(end - cache.data()));
            }
        }
        // Triangles naming a vertex the mesh does not have are dropped, as is a trailing partial one.
        const size_t vertexCount = mesh->GetVertexCount();
        size_t kept = 0;
        // Compacts in place: kept never passes t, and the three indices are read before anything
        // is overwritten.
        for (size_t t = 0; t + 3 <= cache.size(); t += 3) {
            const uint16_t a = cache[t], b = cache[t + 1], c = cache[t + 2];
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
                continue;
            cache[kept++] = a;
            cache[kept++] = b;
            cache[kept++] = c;
        }
        cache.resize_uninitialized(kept);
        // One node per slot, so a mesh named twice is told to this renderer through the first.
        bool listed = false;
        for (int i = 0; i < slot; ++i)
            listed = listed || m_CachedMeshes[i] == mesh;
        if (!listed)
            mesh->AddObjectUser(m_MeshUserNodes[slot]);
    }
}

// A slot emptied in the middle would end the run of usable meshes at it, so the remaining slots
// move up: the meshes that stay are still drawn.
void ParticleSystemRenderer::OnMeshDeleted(const Mesh* mesh) {
    bool changed = false;
    for (int i = 0; i < kMaxMeshes; ++i) {
        // The null test matters because empty slots are null too and would match a null argument.
        if (m_CachedMeshes[i] == mesh && mesh != nullptr) {
            ClearCachedMesh(i);
            changed = true;
        }
    }
    if (!changed)
        return;
    // Nodes cannot move between slots while linked: all are unlinked, the slots packed, then linked.
    for (MeshUserNode& node : m_MeshUserNodes)
        node.Unlink();
    int kept = 0;
    for (int i = 0; i < kMaxMeshes; ++i) {
        if (m_CachedMeshes[i] == nullptr)
            continue;
        // With {A, none, C, none}, C moves from slot 2 to slot 1. Its pointer and its indices must
        // move together.
        if (kept != i) {
            m_CachedMeshes[kept] = m_CachedMeshes[i];
            DynamicArray<uint16_t>& to = m_CachedIndices[kept];
            const DynamicArray<uint16_t>& from = m_CachedIndices[i];
            // If the copy cannot be allocated, the slot keeps its mesh but no indices, and
            // DrawMeshParticles stops there.
            if (to.resize_uninitialized(from.size()))
                std::copy(from.begin(), from.end(), to.begin());
            else
                to.clear();
            m_CachedMeshes[i] = nullptr;
            m_CachedIndices[i].clear();
        }
        ++kept;
    }
    // Relinks one node per distinct mesh, by the same rule as UpdateCachedMeshes: the lowest slot
    // holding it.
    for (int i = 0; i < kept; ++i) {
        bool listed = false;
        for (int k = 0; k < i; ++k)
            listed = listed || m_CachedMeshes[k] == m_CachedMeshes[i];
        if (!listed)
            m_CachedMeshes[i]->AddObjectUser(m_MeshUserNodes[i]);
    }
}

// Counts up to the first empty slot, which is the full number because UpdateCachedMeshes and
// OnMeshDeleted keep the slots packed.
int32_t ParticleSystemRenderer::GetCachedMeshCount() const {
    int32_t count = 0;
    while (count < kMaxMeshes && m_CachedMeshes[count] != nullptr)
        ++count;
    return count;
}

void ParticleSystemRenderer::BecameVisible() {
    Renderer::BecameVisible();
    if (ParticleSystem* system = SystemOf(GetGameObject()))
        system->BecameVisible();
}

void ParticleSystemRenderer::BecameInvisible() {
    Renderer::BecameInvisible();
    if (ParticleSystem* system = SystemOf(GetGameObject()))
        system->BecameInvisible();
}

// Without a particle system there is nothing to draw, so the renderer leaves the update list. The
// base runs last, after this state is set.
void ParticleSystemRenderer::UpdateSceneMembership() {
    if (SystemOf(GetGameObject()) != nullptr) {
        SetVisible(true);
        BoundsChanged();
    } else {
        SetInUpdateList(false);
    }
    Renderer::UpdateSceneMembership();
}

void ParticleSystemRenderer::UpdateLocalAABB() {
    GetTransformInfoForUpdate().localAABB = m_LocalAABB;
}

// Uses position and rotation but no scale, in line with the scale-free pose matrix the drawing
// applies.
AABB ParticleSystemRenderer::GetWorldAABB() const {
    const Transform& transform = GetTransform();
    AABB world;
    TransformAABBByPose(m_LocalAABB, transform.GetPosition(), transform.GetRotation(), world);
    return world;
}

void ParticleSystemRenderer::SetLocalAABB(const AABB& box) {
    m_LocalAABB = box;
    SetInUpdateList(true);
}

size_t ParticleSystemRenderer::CountDrawnParticles(ParticleSystem& system) {
    size_t count = 0;
    // Uses the same traversal as DrawParticles, which compares this count with the system's own to
    // learn whether children contribute.
    ForEachDrawnSystem(system, [&](ParticleSystem& drawn) { count += drawn.GetParticles().GetCount(); });
    return count;
}

AABB ParticleSystemRenderer::ComputeRendererLocalAABB(ParticleSystem& system) {
    const Transform* rendererTransform =
        system.GetGameObject() != nullptr ? system.GetGameObject()->GetTransformComponent() : nullptr;
    Vector3f minimum(0, 0, 0), maximum(0, 0, 0);
    bool first = true;
    ForEachDrawnSystem(system, [&](ParticleSystem& drawn) {
        const ParticleSystemRuntimeState& state = drawn.GetState();
        // The box is built from centre and half size: bounds of -1 and 3 give centre 1 and extent
        // 2.
        AABB box((state.minBounds + state.maxBounds) * 0.5f, (state.maxBounds - state.minBounds) * 0.5f);

        // Systems that do not move with their transform simulate in world space, so their box is
        // brought into the renderer's local space by the inverse pose.
        if (!drawn.GetSettings().moveWithTransform && rendererTransform != nullptr) {
            AABB local;
            InverseTransformAABBByPose(box, rendererTransform->GetPosition(),
                                       rendererTransform->GetRotation(), local);
            box = local;
        }
        const Vector3f low = box.GetMin(), high = box.GetMax();
        // The first box replaces the zero start values; merging it with them would pull the origin
        // into the bounds.
        if (first) {
            minimum = low;
            maximum = high;
            first = false;
            return;
        }
        for (int a = 0; a < 3; ++a) {
            minimum[a] = std::min(minimum[a], low[a]);
            maximum[a] = std::max(maximum[a], high[a]);
        }
    });
    return AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
}

} // namespace Orvex
