// Runtime/Renderers/SceneNode.h
#pragma once
#include <cstdint>

namespace Orvex {

class BaseRenderer;

// One renderer as culling reads it, in the renderer scene's table and in intermediate renderer lists.
struct SceneNode {
    // Null for a placeholder of the static section.
    BaseRenderer* renderer = nullptr;
    int32_t layer = 0;
    // Used only while the static section is rebuilt; -1 otherwise.
    int32_t occlusionIndex = -1;
    uint32_t lodGroupIndex = 0;
    // 0: the renderer is in no LOD group.
    uint32_t lodMask = 0;
    // The renderer's game object handles "OnWillRenderObject".
    uint8_t willRender = 0;
    // Queued in the dirty list.
    uint8_t dirty = 0;
    // Removal deferred while the scene was locked: culling and the walks leave the node alone, as
    // its renderer may already be gone.
    uint8_t pendingRemoval = 0;
};

} // namespace Orvex
