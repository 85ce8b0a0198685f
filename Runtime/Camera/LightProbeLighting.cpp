/*
 * Answers whether light probes apply to the scene and to a given renderer, and adds their
 * interpolated light to the renderer's spherical harmonics. A caller gets the probes and the
 * renderer component from the two lookups, either of which may be null, before it can add
 * anything.
 */
#include "Runtime/Camera/LightProbeLighting.h"

#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Renderers/Renderer.h"

namespace Orvex {

const LightProbes* GetLightProbesInUse() {
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && probes->GetProbeCount() > 0 ? probes : nullptr;
}

bool UsesDualLightmaps() {
    const LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr && settings->GetLightmapsMode() == LightmapSettings::kDualLightmaps;
}

Renderer* GetLightProbeLitRenderer(BaseRenderer& renderer) {
    if (renderer.GetRendererType() == kRendererIntermediate)
        return nullptr;
    Component* owner = renderer.GetOwnerComponent();
    // The class check is what makes the downcast below valid.
    if (owner == nullptr || !Object::IsDerivedFrom(owner->GetClassID(), Renderer::kClassID))
        return nullptr;
    auto* component = static_cast<Renderer*>(owner);
    return component->GetUseLightProbes() ? component : nullptr;
}

// Accumulates into sh, so the caller must have initialised it.
void AddInterpolatedLightProbes(const LightProbes& probes, Renderer& renderer, const Vector3f& boundsCentre,
                                float sh[27]) {
    float coefficients[kLightProbeCoefficientCount];
    int32_t cell = -1;
    float weights[4];
    float parameter = 0.0f;
    // The tetrahedron hint is passed by address and belongs to the renderer, so it carries over
    // between calls; cell, weights and parameter are discarded.
    probes.GetInterpolatedLightProbe(renderer.GetLightProbeInterpolationPosition(boundsCentre),
                                     &renderer.GetLightProbeTetrahedronHint(), coefficients, cell, weights,
                                     parameter);
    for (int32_t i = 0; i < kLightProbeCoefficientCount; ++i)
        sh[i] += coefficients[i];
}

} // namespace Orvex
