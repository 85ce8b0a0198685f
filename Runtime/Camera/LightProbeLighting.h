// Runtime/Camera/LightProbeLighting.h
#pragma once
// Which renderers the scene's light probes light, and their lighting there: the per-object light
// lists leave the probes' baked lights out for them, and the forward loop adds the probes to their
// spherical harmonics.
#include <cstdint>

namespace Orvex {

class BaseRenderer;
class LightProbes;
class Renderer;
struct Vector3f;

// The scene's light probes once they hold a probe; null otherwise.
const LightProbes* GetLightProbesInUse();
// Whether the scene's lightmaps are dual lightmaps.
bool UsesDualLightmaps();
// The renderer component behind the renderer when it asks for light probes; null for the others,
// intermediate renderers among them.
Renderer* GetLightProbeLitRenderer(BaseRenderer& renderer);
// Adds the probes blended at the renderer's anchor, or at its bounds centre without one, to the 27
// spherical-harmonics floats; the renderer keeps the cell found as the next lookup's start.
void AddInterpolatedLightProbes(const LightProbes& probes, Renderer& renderer, const Vector3f& boundsCentre,
                                float sh[27]);

} // namespace Orvex
