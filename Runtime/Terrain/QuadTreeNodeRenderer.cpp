#include "Runtime/Terrain/QuadTreeNodeRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/BlockPool.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/QuadTreeNode.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"

namespace Orvex {

namespace {

constexpr size_t kPoolBubbleSize = 65536;

// Every drawn patch makes one of these per material and frame.
BlockPool* g_QuadTreeNodeRendererPool = nullptr;

void CreateQuadTreeNodeRendererPool() {
    g_QuadTreeNodeRendererPool = ORVEX_NEW(BlockPool, kMemRenderer, false, "QuadTreeNodeRenderer",
                                           sizeof(QuadTreeNodeRenderer), kPoolBubbleSize, kMemRenderer);
}

void DestroyQuadTreeNodeRendererPool() {
    GetRendererScene().ClearIntermediateRenderers();
    ORVEX_DELETE(g_QuadTreeNodeRendererPool, kMemRenderer);
    g_QuadTreeNodeRendererPool = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_PoolCallbacks(CreateQuadTreeNodeRendererPool, DestroyQuadTreeNodeRendererPool);

} // namespace

void* QuadTreeNodeRenderer::operator new(size_t size) noexcept {
    return g_QuadTreeNodeRendererPool != nullptr ? g_QuadTreeNodeRendererPool->Allocate(size) : nullptr;
}

void QuadTreeNodeRenderer::operator delete(void* block) {
    g_QuadTreeNodeRendererPool->Deallocate(block);
}

QuadTreeNodeRenderer* QuadTreeNodeRenderer::Create(const Matrix4x4f& matrix, const AABB& localBounds,
                                                   PPtr<Material> material, int32_t layer, bool castShadows,
                                                   bool receiveShadows, Camera* camera) {
    auto* renderer = new QuadTreeNodeRenderer();
    if (renderer == nullptr)
        return nullptr;
    renderer->Initialize(matrix, nullptr, localBounds, material, layer, castShadows, receiveShadows, 0);
    IntermediateRendererList& list = camera != nullptr ? camera->GetIntermediateRenderers()
                                                       : GetRendererScene().GetIntermediateRenderers();
    list.Add(*renderer, renderer->GetLayer());
    return renderer;
}

void QuadTreeNodeRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    if (m_Terrain == nullptr || m_Node == nullptr)
        return;
    TerrainData* data = m_Terrain->GetTerrainData();
    if (m_Node->vbo == nullptr)
        m_Node->vbo = m_Terrain->GetFreeVBO();
    if (data == nullptr || m_Node->vbo == nullptr)
        return;
    if (m_Node->flags & QuadTreeNode::kVerticesDirty) {
        data->GetHeightmap().UpdatePatchMesh(*m_Node->vbo, *m_Node, m_Terrain);
        m_Node->flags &= uint8_t(~QuadTreeNode::kVerticesDirty);
    }
    if (m_Node->flags & QuadTreeNode::kIndicesDirty) {
        data->GetHeightmap().UpdatePatchIndices(*m_Node->vbo, *m_Node);
        m_Node->flags &= uint8_t(~QuadTreeNode::kIndicesDirty);
    }
    ApplyCustomPropertiesToDevice();
    m_Node->vbo->DrawVBO(channels, m_Node->firstIndex, m_Node->indexCount, m_Node->topology, m_Node->firstVertex,
                         m_Node->vertexCount);
}

} // namespace Orvex
