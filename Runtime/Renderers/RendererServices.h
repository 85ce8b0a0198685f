// Runtime/Renderers/RendererServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

// What the player loop asks of meshes and renderers: skinning for the frame and dropping the
// renderers submitted for one frame only. This base skins the visible skinned meshes and drops the
// renderer scene's intermediate renderers.
class RendererServices {
public:
    RendererServices() = default;
    RendererServices(const RendererServices&) = delete;
    RendererServices& operator=(const RendererServices&) = delete;
    virtual ~RendererServices();

    // Skins every visible skinned mesh for the frame (pass 1) or for the cloth step (pass 0).
    virtual void UpdateAllSkinnedMeshes(int32_t pass, int32_t list);
    // Deletes the renderer scene's intermediate renderers from the given index on.
    virtual void TruncateIntermediateRenderers(int32_t count);
};

} // namespace Orvex
