// Runtime/Renderers/IntermediateRendererList.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Renderers/SceneNode.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class IntermediateRenderer;

// The one-frame renderers one camera, or the renderer scene for every camera, draws: scene nodes
// with their world bounds for culling. The list owns its renderers; emptying it deletes them, and
// both arrays keep their capacity for the next frame.
class IntermediateRendererList {
public:
    IntermediateRendererList() = default;
    IntermediateRendererList(const IntermediateRendererList&) = delete;
    IntermediateRendererList& operator=(const IntermediateRendererList&) = delete;
    ~IntermediateRendererList() { Truncate(0); }

    void Add(IntermediateRenderer& renderer, int32_t layer);
    // Deletes the renderers from the index on.
    void Truncate(size_t count);

    size_t GetRendererCount() const { return m_Nodes.size(); }
    const std::vector<SceneNode>& GetSceneNodes() const { return m_Nodes; }
    const std::vector<AABB>& GetBoundingBoxes() const { return m_Bounds; }

private:
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
};

} // namespace Orvex
