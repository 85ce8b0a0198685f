// Runtime/Renderers/IntermediateRenderer.h
#pragma once
// Renderers without a game object, made for one frame: one sub-mesh of a mesh with one material at
// a fixed matrix, submitted from code (meshes drawn from scripts, terrain patches, canvas batches).
// Everything is fixed at creation; the list they are added to owns and deletes them.
#include "Runtime/Meshes/MeshRendererUser.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Shaders/PropertyBlock.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class IntermediateRendererList;
class Mesh;

class IntermediateRenderer : public BaseRenderer, public MeshRendererUser {
public:
    // A layer of 32 or more (or below 0) becomes 0. Bounds are computed here, once.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material, int32_t layer,
                    bool castShadows, bool receiveShadows);

    // The transform record is final from creation.
    void UpdateTransformInfo() override {}
    int32_t GetLayer() const override { return m_Layer; }
    // For renderers kept over frames; the same rule as at creation.
    void SetLayer(int32_t layer);
    int32_t GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int32_t) const override { return m_Material; }
    void OnMeshBoundsChanged() override {}

    // Empty; a creator may fill it and make it the renderer's custom properties.
    PropertyBlock& GetEmbeddedProperties() { return m_Properties; }

protected:
    IntermediateRenderer() : BaseRenderer(kRendererIntermediate) {}

private:
    PPtr<Material> m_Material;
    PropertyBlock m_Properties;
    int32_t m_Layer = 0;
};

// Draws one sub-mesh; draws nothing once its mesh is gone. Blocks come from their own pool.
class MeshIntermediateRenderer : public IntermediateRenderer {
public:
    // Null when the pool refuses.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block);

    MeshIntermediateRenderer() = default;

    // A sub-mesh index outside the mesh's sub-meshes becomes 0.
    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, PPtr<Material> material,
                    int32_t layer, bool castShadows, bool receiveShadows, int32_t subMeshIndex);

    // The caller has set the world matrix.
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;
    int32_t GetSubsetIndex(int32_t) const override { return m_SubMeshIndex; }
    void OnMeshDeleted() override { m_Mesh = nullptr; }

    Mesh* GetMesh() const { return m_Mesh; }

private:
    Mesh* m_Mesh = nullptr;
    int32_t m_SubMeshIndex = 0;
};

// A mesh draw with its own place among draws sorted by distance.
class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer {
public:
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block);

    explicit MeshIntermediateRendererWithDistanceSortingOrder(int32_t sortingOrder)
        : m_SortingOrder(sortingOrder) {}

    int32_t GetDistanceSortingOrder() const override { return m_SortingOrder; }

private:
    int32_t m_SortingOrder;
};

// Adds the draw to the camera's list when one is given, else to the renderer scene's, drawn by every
// camera of the frame. The bounds are the mesh's (zero without a mesh). Null when the pool refuses.
MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh,
                                                      PPtr<Material> material, int32_t layer,
                                                      bool castShadows, bool receiveShadows,
                                                      int32_t subMeshIndex,
                                                      IntermediateRendererList* cameraList);
// The same with the given local bounds and sorting order.
MeshIntermediateRendererWithDistanceSortingOrder*
AddMeshIntermediateRendererWithSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, int32_t sortingOrder,
                                            const AABB& localBounds, PPtr<Material> material, int32_t layer,
                                            bool castShadows, bool receiveShadows, int32_t subMeshIndex,
                                            IntermediateRendererList* cameraList);

} // namespace Orvex
