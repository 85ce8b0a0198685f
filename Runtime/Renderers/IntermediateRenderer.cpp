/*
 * Creates short-lived renderers for single mesh draws and hands them to a list that owns them. An
 * Add function allocates from the pool of its class, and Submit then initialises the renderer and
 * puts it in the camera's list or the scene's. The pools are made and destroyed by runtime
 * callbacks, so renderers can be created only between the two. A refused allocation travels
 * through as null and nothing is submitted.
 */
#include "Runtime/Renderers/IntermediateRenderer.h"

#include "Runtime/Core/Math/TransformType.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/BlockPool.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Graphics/DrawMeshSubset.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Renderers/RendererScene.h"

namespace Orvex {

namespace {

constexpr size_t kPoolBubbleSize = 65536;
constexpr float kTransformTypeTolerance = 0.00001f;
constexpr uint32_t kLayerCount = 32;

// Hundreds of these are made and dropped every frame: each class takes fixed blocks from its own pool.
BlockPool* g_MeshPool = nullptr;
// The sorted class carries an extra field, so it needs its own pool with its own block size, and
// its own operator new and delete; the inherited ones would use the pool of the smaller class.
BlockPool* g_SortedMeshPool = nullptr;

void CreatePools() {
    g_MeshPool = ORVEX_NEW(BlockPool, kMemRenderer, false, "MeshIntermediateRenderer",
                           sizeof(MeshIntermediateRenderer), kPoolBubbleSize, kMemRenderer);
    g_SortedMeshPool =
        ORVEX_NEW(BlockPool, kMemRenderer, false, "MeshIntermediateRendererWithDistanceSortingOrder",
                  sizeof(MeshIntermediateRendererWithDistanceSortingOrder), kPoolBubbleSize, kMemRenderer);
}

// The scene's renderers would otherwise outlive the bubbles they live in.
void DestroyPools() {
    GetRendererScene().ClearIntermediateRenderers();
    ORVEX_DELETE(g_MeshPool, kMemRenderer);
    ORVEX_DELETE(g_SortedMeshPool, kMemRenderer);
    // With the pointers null, a later allocation returns null instead of reaching a deleted pool.
    g_MeshPool = g_SortedMeshPool = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_PoolCallbacks(CreatePools, DestroyPools);

// A null pool, as before CreatePools has run, counts as a refusal.
void* AllocateFrom(BlockPool* pool, size_t size) {
    return pool != nullptr ? pool->Allocate(size) : nullptr;
}

IntermediateRendererList& ListOrScene(IntermediateRendererList* cameraList) {
    return cameraList != nullptr ? *cameraList : GetRendererScene().GetIntermediateRenderers();
}

AABB MeshBounds(const Mesh* mesh) {
    return mesh != nullptr ? mesh->GetLocalAABB() : AABB::zero;
}

// Nothing for a renderer the pool refused.
void Submit(MeshIntermediateRenderer* renderer, const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
            PPtr<Material> material, int32_t layer, bool castShadows, bool receiveShadows,
            int32_t subMeshIndex, IntermediateRendererList* cameraList) {
    if (renderer == nullptr)
        return;
    // Initialisation must come before Add, because the list copies the world bounds at that moment
    // and culls with the copy.
    renderer->Initialize(matrix, mesh, localBounds, material, layer, castShadows, receiveShadows,
                         subMeshIndex);
    // The renderer's layer is passed, not the argument, since SetLayer may have replaced it: a
    // requested layer 40 is listed under 0.
    ListOrScene(cameraList).Add(*renderer, renderer->GetLayer());
}

} // namespace

void IntermediateRenderer::SetLayer(int32_t layer) {
    // The unsigned cast covers both ends with one comparison: -1 becomes 4,294,967,295, fails the
    // test and gives layer 0.
    m_Layer = static_cast<uint32_t>(layer) < kLayerCount ? layer : 0;
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds,
                                      PPtr<Material> material, int32_t layer, bool castShadows,
                                      bool receiveShadows) {
    m_Material = material;
    SetLayer(layer);
    SetCastShadows(castShadows);
    SetReceiveShadows(receiveShadows);
    // The record is written directly because UpdateTransformInfo is empty for these renderers;
    // whatever is left out here is not filled in later.
    TransformInfo& info = GetTransformInfoForUpdate();
    info.worldMatrix = matrix;
    float scale = 1.0f;
    info.transformType = ComputeTransformType(matrix, scale, kTransformTypeTolerance);
    info.invScale = 1.0f / scale;
    info.localAABB = localBounds;
    // World bounds come from the local bounds and the matrix once, so a later change of the mesh's
    // bounds does not reach this renderer.
    TransformAABB(localBounds, matrix, info.worldAABB);
    RendererBecameVisible();
    // Clears the dirty flags; the update itself does nothing.
    GetUpdatedTransformInfo();
}

// Being noexcept, a null result makes the new expression skip the constructor and yield null,
// which the Add functions rely on.
void* MeshIntermediateRenderer::operator new(size_t size) noexcept {
    return AllocateFrom(g_MeshPool, size);
}

void MeshIntermediateRenderer::operator delete(void* block) {
    g_MeshPool->Deallocate(block);
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                          PPtr<Material> material, int32_t layer, bool castShadows,
                                          bool receiveShadows, int32_t subMeshIndex) {
    m_Mesh = mesh;
    if (mesh != nullptr) {
        // Registering as a user is how the renderer hears of the mesh's deletion; OnMeshDeleted
        // then clears the raw pointer that Render tests.
        mesh->AddRendererUser(*this);
        // With three sub-meshes, indices -1 and 3 both become 0. Without a mesh the index stays
        // unchecked, which does no harm because Render returns before using it.
        if (subMeshIndex < 0 || static_cast<size_t>(subMeshIndex) >= mesh->GetSubMeshCount())
            subMeshIndex = 0;
    }
    m_SubMeshIndex = subMeshIndex;
    IntermediateRenderer::Initialize(matrix, localBounds, material, layer, castShadows, receiveShadows);
}

// The subset argument is ignored; the sub-mesh was fixed at initialisation. Custom properties go
// first because the device applies them to the next draw.
void MeshIntermediateRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    if (m_Mesh == nullptr)
        return;
    ApplyCustomPropertiesToDevice();
    DrawMeshSubset(channels, *m_Mesh, static_cast<uint32_t>(m_SubMeshIndex));
}

void* MeshIntermediateRendererWithDistanceSortingOrder::operator new(size_t size) noexcept {
    return AllocateFrom(g_SortedMeshPool, size);
}

void MeshIntermediateRendererWithDistanceSortingOrder::operator delete(void* block) {
    g_SortedMeshPool->Deallocate(block);
}

// The returned renderer already belongs to the list, so the caller may adjust it but must not
// delete it or keep it past the list's next emptying.
MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh,
                                                      PPtr<Material> material, int32_t layer,
                                                      bool castShadows, bool receiveShadows,
                                                      int32_t subMeshIndex,
                                                      IntermediateRendererList* cameraList) {
    auto* renderer = new MeshIntermediateRenderer();
    Submit(renderer, matrix, mesh, MeshBounds(mesh), material, layer, castShadows, receiveShadows,
           subMeshIndex, cameraList);
    return renderer;
}

MeshIntermediateRendererWithDistanceSortingOrder*
AddMeshIntermediateRendererWithSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, int32_t sortingOrder,
                                            const AABB& localBounds, PPtr<Material> material, int32_t layer,
                                            bool castShadows, bool receiveShadows, int32_t subMeshIndex,
                                            IntermediateRendererList* cameraList) {
    // The sorting order is set by the constructor, so it is in place before Submit adds the
    // renderer. The bounds are the caller's and may differ from the mesh's.
    auto* renderer = new MeshIntermediateRendererWithDistanceSortingOrder(sortingOrder);
    Submit(renderer, matrix, mesh, localBounds, material, layer, castShadows, receiveShadows, subMeshIndex,
           cameraList);
    return renderer;
}

} // namespace Orvex
