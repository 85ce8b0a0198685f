/*
 * Constructor and destructor work as a pair around one script call: the removal count taken on
 * entry is compared on exit, so the active lights are swept only when objects were destroyed in
 * between, and the unlock comes last.
 */
#include "Runtime/Camera/RenderCallbacksScope.h"

#include "Runtime/Camera/CullResults.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Renderers/RendererScene.h"

namespace Orvex {

RenderCallbacksScope::RenderCallbacksScope(CullResults& results)
    : m_Results(results), m_Removals(GetObjectRemovalCount()) {
    GetRendererScene().SetLocked(true);
}

RenderCallbacksScope::~RenderCallbacksScope() {
    RendererScene& scene = GetRendererScene();
    if (scene.HasPendingRemovals())
        for (VisibleNode& node : m_Results.visibleNodes)
            if (node.renderer != nullptr && scene.IsPendingRemoval(node.renderer))
                node.renderer = nullptr;
    if (GetObjectRemovalCount() != m_Removals)
        m_Results.activeLights.DropDestroyedLights();
    scene.SetLocked(false);
}

} // namespace Orvex
