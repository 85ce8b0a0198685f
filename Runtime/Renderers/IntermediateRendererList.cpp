#include "Runtime/Renderers/IntermediateRendererList.h"

#include "Runtime/Renderers/IntermediateRenderer.h"

namespace Orvex {

void IntermediateRendererList::Add(IntermediateRenderer& renderer, int32_t layer) {
    SceneNode node;
    node.renderer = &renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer.GetWorldAABB());
}

void IntermediateRendererList::Truncate(size_t count) {
    if (count >= m_Nodes.size())
        return;
    // Each block goes back to the pool of its class through the deleting destructor.
    for (size_t i = count; i < m_Nodes.size(); ++i)
        delete m_Nodes[i].renderer;
    m_Nodes.resize(count);
    m_Bounds.resize(count);
}

} // namespace Orvex
