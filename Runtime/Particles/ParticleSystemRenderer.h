// Runtime/Particles/ParticleSystemRenderer.h
#pragma once
// Draws the particles of the particle system on its game object, and of descendants' systems that
// have no renderer of their own: camera-facing, stretched, flat or upright quads written in camera
// space into the device's dynamic buffer, or copies of up to four meshes.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Meshes/MeshUserNode.h"
#include "Runtime/Particles/ParticleRenderMode.h"
#include "Runtime/Renderers/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Orvex {

struct Matrix4x4f;
class Mesh;
class ParticleBuffer;
class ParticleSystem;
struct BatchInstance;
struct ColorRGBA32;

enum ParticleSortMode : int32_t {
    kSortNone = 0,
    kSortByViewDepth = 1,
    kSortByAgeAscending = 2,
    kSortByAgeDescending = 3
};

// What a draw computes per particle just before it writes vertices.
struct ParticleRenderAttributes {
    ColorRGBA32* colors = nullptr;
    float* sizes = nullptr;
    // Texture-sheet values; null when the sheet is not animated.
    float* frames = nullptr;
};

class ParticleSystemRenderer : public Renderer {
public:
    static constexpr int32_t kClassID = 199;
    static constexpr int kMaxMeshes = 4;
    // One chunk of quads: 5,333 particles make 21,332 vertices.
    static constexpr size_t kMaxParticlesPerChunk = 5333;
    static constexpr size_t kVertexSize = 52;
    static constexpr uint32_t kQuadChannelMask = 47;

    ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;

    static void InitializeClass();

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateLocalAABB() override;
    void UpdateSceneMembership() override;
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;
    float GetSortingFudge() const override { return m_SortingFudge; }

    // The batch drawing of consecutive particle-system renderers.
    static void RenderMultiple(const BatchInstance* instances, size_t count,
                               const VertexChannelBindings& channels);

    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    AABB GetWorldAABB() const;
    // The particle system hands its bounds over at the end of each update.
    void SetLocalAABB(const AABB& box);
    // Resolves the meshes of mesh mode and caches their indices, packed to the front.
    void UpdateCachedMeshes();
    void OnMeshDeleted(const Mesh* mesh);
    int32_t GetCachedMeshCount() const;

    // The drawn systems' particles, counted over the unbroken chain of descendants without renderers.
    static size_t CountDrawnParticles(ParticleSystem& system);
    // The bounds of all drawn systems in the renderer's local space.
    static AABB ComputeRendererLocalAABB(ParticleSystem& system);
    // Sorts the particles, and the attributes when given, by the sort mode's key.
    static void SortParticles(const Matrix4x4f& matrix, ParticleBuffer& particles, int32_t sortMode,
                              ParticleRenderAttributes* attributes);

    int32_t m_RenderMode = kRenderModeBillboard;
    int32_t m_SortMode = kSortNone;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    float m_NormalDirection = 1.0f;
    PPtr<Mesh> m_Meshes[kMaxMeshes];

private:
    template <class TransferFunction>
    void TransferOwnFields(TransferFunction& transfer);

    // Writes all particles to target (batch drawing), or draws them in chunks when target is null.
    void DrawParticles(ParticleSystem& system, const VertexChannelBindings& channels, uint8_t* target,
                       size_t count);
    static void DrawGroup(ParticleSystemRenderer* const* renderers, const size_t* counts, size_t n,
                          const VertexChannelBindings& channels);
    void DrawMeshParticles(const ParticleBuffer& particles, const ParticleRenderAttributes& attributes,
                           const Matrix4x4f& objectMatrix, const VertexChannelBindings& channels);
    void ClearCachedMesh(int slot);

    Mesh* m_CachedMeshes[kMaxMeshes] = {};
    DynamicArray<uint16_t> m_CachedIndices[kMaxMeshes];
    MeshUserNode m_MeshUserNodes[kMaxMeshes];
    AABB m_LocalAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
};

ORVEX_DECLARE_CLASS(ParticleSystemRenderer)

// Visits the systems a renderer on root's game object draws, root first, depth first in child order.
void ForEachDrawnSystem(ParticleSystem& root, const std::function<void(ParticleSystem&)>& visit);
// EnableRotationAxes on every system drawn with root.
void EnableRotationAxesForRendering(ParticleSystem& root);

template <class TransferFunction>
void ParticleSystemRenderer::TransferOwnFields(TransferFunction& transfer) {
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    transfer.Transfer(m_SortMode, "m_SortMode");
    transfer.Transfer(m_Meshes[0], "m_Mesh");
    transfer.Transfer(m_Meshes[1], "m_Mesh1");
    transfer.Transfer(m_Meshes[2], "m_Mesh2");
    transfer.Transfer(m_Meshes[3], "m_Mesh3");
}

} // namespace Orvex
