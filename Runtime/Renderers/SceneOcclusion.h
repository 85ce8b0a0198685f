// Runtime/Renderers/SceneOcclusion.h
#pragma once
#include "Runtime/Renderers/SceneCulling.h"

namespace Orvex {

class OcclusionTome;

// The current scene's occlusion data, which the renderer scene lays its static section out from
// and culling consults when a camera asks for it. The default has none, so the table keeps no
// static section and culling stays on the frustum path; the scene's settings, which load the data,
// install their own through the module interface registry.
class SceneOcclusion {
public:
    virtual ~SceneOcclusion() = default;
    virtual bool HasOcclusionData() const { return false; }
    // Fills the visible lists as frustum culling does, less the boxes the data hides: through the
    // scene's occlusion query when the parameters hold one.
    virtual void CullRendererSets(SceneCullingParameters& parameters, VisibleIndexLists& visible) {
        if (parameters.occlusionQuery != nullptr)
            CullSceneWithOcclusion(parameters, visible);
        else
            CullRendererSetsFrustum(parameters, visible);
    }

    // The data, null without; it outlives the renderer scene's use of it.
    virtual const OcclusionTome* GetOcclusionData() const { return nullptr; }
    // The instance IDs of the renderers the data's objects stand for ("m_PVSObjectsArray"): entry u
    // for the objects of user ID u.
    virtual uint32_t GetRendererEntryCount() const { return 0; }
    virtual int32_t GetRendererEntry(uint32_t /*entry*/) const { return 0; }
    // The instance IDs of the portals the data's gates stand for ("m_PVSPortalsArray"): entry u for
    // the gate of user ID u plus the renderer entry count.
    virtual uint32_t GetPortalEntryCount() const { return 0; }
    virtual int32_t GetPortalEntry(uint32_t /*entry*/) const { return 0; }
};

} // namespace Orvex
