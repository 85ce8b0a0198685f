#include "Runtime/Renderers/RendererServices.h"

#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

namespace Orvex {

// Out of line, so the class's virtual table is emitted here once.
RendererServices::~RendererServices() = default;

void RendererServices::UpdateAllSkinnedMeshes(int32_t pass, int32_t /*list*/) {
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(pass, nullptr);
}

void RendererServices::TruncateIntermediateRenderers(int32_t count) {
    GetRendererScene().GetIntermediateRenderers().Truncate(count > 0 ? static_cast<size_t>(count) : 0);
}

} // namespace Orvex
