// Runtime/Terrain/QuadTreeNodeRenderer.h
#pragma once
#include "Runtime/Renderers/IntermediateRenderer.h"

#include <cstddef>

namespace Orvex {

class Camera;
class TerrainRenderer;
struct QuadTreeNode;

// Draws one terrain patch with one material for one frame; the camera's intermediate renderer
// list owns it. The patch's buffer is filled here, when the patch is first drawn.
class QuadTreeNodeRenderer : public MeshIntermediateRenderer {
public:
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block);

    // Added to the camera's list, or the renderer scene's without a camera; null when the pool refuses.
    static QuadTreeNodeRenderer* Create(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material,
                                        int32_t layer, bool castShadows, bool receiveShadows, Camera* camera);
    void SetNode(TerrainRenderer* terrain, QuadTreeNode* node) {
        m_Terrain = terrain;
        m_Node = node;
    }
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;

private:
    QuadTreeNodeRenderer() = default;

    TerrainRenderer* m_Terrain = nullptr;
    QuadTreeNode* m_Node = nullptr;
};

} // namespace Orvex
