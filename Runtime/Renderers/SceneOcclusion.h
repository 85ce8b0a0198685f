// Runtime/Renderers/SceneOcclusion.h
#pragma once
#include "Runtime/Renderers/RendererScene.h"

namespace Orvex {

// The scene's occlusion data, which culling consults when a camera asks for it. No scene here
// carries any, so the default answers none and culling stays on the frustum path; a loader of
// occlusion data installs its own through the module interface registry.
class SceneOcclusion {
public:
    virtual ~SceneOcclusion() = default;
    virtual bool HasOcclusionData() const { return false; }
    // Fills the visible lists as frustum culling does, less the boxes the data hides.
    virtual void CullRendererSets(const SceneCullingParameters& parameters, VisibleIndexLists& visible) {
        CullRendererSetsFrustum(parameters, visible);
    }
};

} // namespace Orvex
