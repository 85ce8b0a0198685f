// Runtime/Renderers/MeshRenderer.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Meshes/MeshUserNode.h"
#include "Runtime/Renderers/Renderer.h"

namespace Orvex {

class Mesh;
struct BatchInstance;

// Draws its mesh filter's mesh, one sub-mesh per material slot. Under a non-uniform scale it draws
// a hidden copy with the scale baked into the vertices; statically batched, it draws its own
// sub-meshes of the combined mesh.
class MeshRenderer : public Renderer {
public:
    static constexpr int32_t kClassID = 23;

    MeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass();

    void OnLoaded(int32_t awakeMode) override;
    int32_t GetClassID() const override { return kClassID; }
    void Deactivate(int32_t deactivateMode) override;
    void UpdateLocalAABB() override;
    void SetSubsetIndex(int32_t materialIndex, int32_t subset) override;
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;
    int32_t GetStaticBatchIndex() const override;
    uint32_t GetMeshID() const override;

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void UpdateCachedMesh();
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    // The mesh the renderer draws: the cached one, or its scaled copy; null for none.
    Mesh* GetMeshUsedForRendering();
    void FreeScaledMesh();

    // Draws a run of mesh renderers queued with one pass: static batches, dynamic batches of small
    // meshes, and one by one what neither takes.
    static void RenderBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& channels);

    // Message handling.
    void TransformChanged(uint32_t changeMask);
    void MeshBoundsChanged();
    void MeshDeleted() { m_CachedMesh = nullptr; }
    void MeshModified();

private:
    struct ScaledMesh {
        Matrix4x4f matrix;
        Mesh* mesh = nullptr;
    };

    Mesh* RefillScaledMesh(Mesh& source, const Matrix4x4f& scale);

    MeshUserNode m_MeshNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_Mesh;
    ScaledMesh* m_ScaledMesh = nullptr;
    bool m_ScaledMeshDirty = true;
    bool m_MeshModified = false;
};

ORVEX_DECLARE_CLASS(MeshRenderer)

} // namespace Orvex
